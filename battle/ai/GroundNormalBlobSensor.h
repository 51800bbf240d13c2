#pragma once
// The slope under the casting unit: degrees between up and the terrain's normal straight below.
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct GroundNormalBlobSensorConfig : BaseSensorConfig {
    float MinAngle = 0;
    float MaxAngle = 1;

    float RefMin() const { return MinAngle; }
    float RefMax() const { return MaxAngle; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class GroundNormalBlobSensor : public ValuedSensor<GroundNormalBlobSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
