#pragma once
// The casting unit's size factor minus that of the nearest enemy unit.
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct ClosestEnemySizeSensorConfig : BaseSensorConfig {
    float MinEnemySizeDiff = 0;
    float MaxEnemySizeDiff = 1;
    bool CheckOnlyDecisionDirection = false;

    float RefMin() const { return MinEnemySizeDiff; }
    float RefMax() const { return MaxEnemySizeDiff; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class ClosestEnemySizeSensor : public ValuedSensor<ClosestEnemySizeSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
