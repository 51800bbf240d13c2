/*
 * Scores the size factor of the casting unit minus that of the enemy unit nearest to it in x.
 */
#include "battle/ai/ClosestEnemySizeSensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"
#include "battle/units/Quog.h"

namespace Tarvik {

void ClosestEnemySizeSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinEnemySizeDiff", "MaxEnemySizeDiff", MinEnemySizeDiff, MaxEnemySizeDiff, context);
    CheckOnlyDecisionDirection = ReadSensorFlag(json, "CheckOnlyDecisionDirection", CheckOnlyDecisionDirection, context);
}

float ClosestEnemySizeSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    const Quog* own = decision.GetQuogFromCastingSide();
    if (!config || !own) return 0.0f;
    float distance = 0;
    const Quog* enemy = GetNearestEnemyQuog(agent, decision, config->CheckOnlyDecisionDirection, distance);
    // Without an enemy there is no size to compare, so nothing is added to BasePoints; the
    // infinite distance is not scored.
    if (!enemy) return 0.0f;
    // Positive when our unit is larger: 2.0 against 1.5 gives 0.5, halfway between the default
    // references.
    return Lerp(*config, own->sizeFactor() - enemy->sizeFactor());
}

} // namespace Tarvik
