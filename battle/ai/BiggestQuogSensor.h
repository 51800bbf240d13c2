#pragma once
// The size level of the decision blob's biggest unit (the reference names say "Enemy"; it is our own).
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct BiggestQuogSensorConfig : BaseSensorConfig {
    float MinEnemySizeLevel = 0;
    float MaxEnemySizeLevel = 1;

    float RefMin() const { return MinEnemySizeLevel; }
    float RefMax() const { return MaxEnemySizeLevel; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class BiggestQuogSensor : public ValuedSensor<BiggestQuogSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
