#pragma once
// How far, in x, the nearest leaf (an object tagged "Leaf") is from the casting unit.
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct LeafNearbySensorConfig : BaseSensorConfig {
    float MinLeafDistance = 0;
    float MaxLeafDistance = 1;

    float RefMin() const { return MinLeafDistance; }
    float RefMax() const { return MaxLeafDistance; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class LeafNearbySensor : public ValuedSensor<LeafNearbySensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
