#pragma once
// Despite the name, a size gap: the casting unit's size factor minus the biggest enemy unit's.
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct BiggestEnemyDistanceSensorConfig : BaseSensorConfig {
    float MinEnemySizeDiff = 0;
    float MaxEnemySizeDiff = 1;

    float RefMin() const { return MinEnemySizeDiff; }
    float RefMax() const { return MaxEnemySizeDiff; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class BiggestEnemyDistanceSensor : public ValuedSensor<BiggestEnemyDistanceSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
