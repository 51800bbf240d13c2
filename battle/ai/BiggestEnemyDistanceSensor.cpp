/*
 * Scores how much larger or smaller the casting unit is than the biggest enemy unit.
 */
#include "battle/ai/BiggestEnemyDistanceSensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"
#include "battle/units/Quog.h"

namespace Tarvik {

void BiggestEnemyDistanceSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinEnemySizeDiff", "MaxEnemySizeDiff", MinEnemySizeDiff, MaxEnemySizeDiff, context);
}

float BiggestEnemyDistanceSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    const std::shared_ptr<Blob> biggest = GetBiggestEnemyQuog(agent);
    const Quog* own = decision.GetQuogFromCastingSide();
    if (!config || !biggest || !biggest->BiggestQuog || !own) return 0.0f;
    // The result is negative when the enemy is larger: 1.0 against 1.5 gives -0.5, which the
    // default references 0 and 1 place at -0.5 on the curve.
    return Lerp(*config, own->sizeFactor() - biggest->BiggestQuog->sizeFactor());
}

} // namespace Tarvik
