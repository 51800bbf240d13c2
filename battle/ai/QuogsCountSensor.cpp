/*
 * Scores a decision by how many units its blob holds, mapped by the agent's config.
 */
#include "battle/ai/QuogsCountSensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"

namespace Tarvik {

void QuogsCountSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinQuogsCount", "MaxQuogsCount", MinQuogsCount, MaxQuogsCount, context);
}

float QuogsCountSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    // Without a blob the answer is a plain 0, not the mapped value of a count of 0.
    if (!config || !decision.blob) return 0.0f;
    return Lerp(*config, static_cast<float>(decision.blob->NumQuogs()));
}

} // namespace Tarvik
