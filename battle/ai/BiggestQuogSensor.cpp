/*
 * Scores the size level of the biggest unit in the decision's own blob.
 */
#include "battle/ai/BiggestQuogSensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"
#include "battle/units/Quog.h"

namespace Tarvik {

void BiggestQuogSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinEnemySizeLevel", "MaxEnemySizeLevel", MinEnemySizeLevel, MaxEnemySizeLevel, context);
}

float BiggestQuogSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    const Quog* biggest = decision.blob ? decision.blob->BiggestQuog.Get() : nullptr;
    // With no biggest unit the sensor adds nothing, and BasePoints still count in ComputePoints.
    if (!config || !biggest) return 0.0f;
    // Level 3 between references 1 and 5 reads the curve at 0.5.
    return Lerp(*config, static_cast<float>(biggest->sizeLevel()));
}

} // namespace Tarvik
