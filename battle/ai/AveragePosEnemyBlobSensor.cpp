/*
 * Scores the height gap between the decision's blob and the enemy blob that BlobCalculator picks
 * for its casting side.
 */
#include "battle/ai/AveragePosEnemyBlobSensor.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/BlobCalculator.h"
#include "battle/ai/Decision.h"

namespace Tarvik {

void AveragePosEnemyBlobSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinY", "MaxY", MinY, MaxY, context);
}

float AveragePosEnemyBlobSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    // The -1 is a score, not a distance: ComputePoints adds it to BasePoints, so having no enemy
    // blob costs one point.
    if (!config || !decision.blob) return -1.0f;
    const std::shared_ptr<Blob> nearest =
        BlobCalculator::GetNearestEnemyBlob(agent.playerIndex, *decision.blob, decision.castingSide == CastingSide::Left);
    if (!nearest) return -1.0f;
    return Lerp(*config, std::fabs(decision.blob->Center().y - nearest->Center().y));
}

} // namespace Tarvik
