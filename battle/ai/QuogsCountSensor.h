/*
 * Ties the unit-count sensor to its config: Read fills the two reference counts from JSON, and
 * RefMin and RefMax hand them out as the range's ends.
 */
#pragma once
// The number of units in the decision's blob.
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct QuogsCountSensorConfig : BaseSensorConfig {
    float MinQuogsCount = 0;
    float MaxQuogsCount = 1;

    float RefMin() const { return MinQuogsCount; }
    float RefMax() const { return MaxQuogsCount; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class QuogsCountSensor : public ValuedSensor<QuogsCountSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
