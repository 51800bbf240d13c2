/*
 * Scores a decision by the slope under its casting unit: the agent measures the angle, and Lerp
 * maps it with the config chosen for that agent. Without a config the score is 0.
 */
#include "battle/ai/GroundNormalBlobSensor.h"

#include <nlohmann/json.hpp>
#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"

namespace Tarvik {

void GroundNormalBlobSensorConfig::Read(const nlohmann::json& json, std::string_view context) {
    ReadBase(json, context);
    ReadSensorReferences(json, "MinAngle", "MaxAngle", MinAngle, MaxAngle, context);
}

float GroundNormalBlobSensor::Compute(const AIAgent& agent, const Decision& decision) const {
    const Config* config = GetConfigForAgent(agent);
    if (!config) return 0.0f;
    return Lerp(*config, agent.GroundAngleBelow(decision.GetQuogFromCastingSide()));
}

} // namespace Tarvik
