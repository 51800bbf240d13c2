/*
 * Scores the x distance from the decision's casting position to the nearest enemy end unit.
 */
#include "battle/ai/ClosestEnemyDistanceSensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"

namespace Tarvik {

void ClosestEnemyDistanceSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinEnemyDistance", "MaxEnemyDistance", MinEnemyDistance, MaxEnemyDistance, context);
    // Must follow the defaults: an absent key leaves the flag false, and both ends of each enemy
    // blob are then tried.
    CheckOnlyDecisionDirection = ReadSensorFlag(json, "CheckOnlyDecisionDirection", CheckOnlyDecisionDirection, context);
}

float ClosestEnemyDistanceSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    if (!config) return 0.0f;
    float distance = 0;
    // The returned unit is ignored because the distance alone is scored; 5 between references 0
    // and 20 reads the curve at 0.25.
    GetNearestEnemyQuog(agent, decision, config->CheckOnlyDecisionDirection, distance);
    // Without enemies the distance is infinite and reads the curve's far end.
    return Lerp(*config, distance);
}

} // namespace Tarvik
