/*
 * Scores a decision by the distance in x between its casting unit and the nearest leaf, mapped by
 * the agent's config.
 */
#include "battle/ai/LeafNearbySensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"

namespace Tarvik {

void LeafNearbySensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinLeafDistance", "MaxLeafDistance", MinLeafDistance, MaxLeafDistance, context);
}

float LeafNearbySensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    if (!config) return 0.0f;
    const std::optional<float> distance = agent.NearestLeafDistance(decision.GetCastingX());
    // No leaf gives a plain 0, unlike a leaf at distance 0, which still goes through Lerp.
    return distance ? Lerp(*config, *distance) : 0.0f;
}

} // namespace Tarvik
