#pragma once
// How far, in x, the nearest enemy unit is from the casting unit (infinite without enemies).
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct ClosestEnemyDistanceSensorConfig : BaseSensorConfig {
    float MinEnemyDistance = 0;
    float MaxEnemyDistance = 1;
    bool CheckOnlyDecisionDirection = false;

    float RefMin() const { return MinEnemyDistance; }
    float RefMax() const { return MaxEnemyDistance; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class ClosestEnemyDistanceSensor : public ValuedSensor<ClosestEnemyDistanceSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
