#pragma once
// How far up or down the nearest enemy blob lies from the decision's blob, on the side the decision faces.
#include "battle/ai/BaseValuedSensor.h"

namespace Tarvik {

struct AveragePosEnemyBlobSensorConfig : BaseSensorConfig {
    float MinY = 0;
    float MaxY = 1;

    float RefMin() const { return MinY; }
    float RefMax() const { return MaxY; }
    void Read(const nlohmann::json& json, std::string_view context);
};

class AveragePosEnemyBlobSensor : public ValuedSensor<AveragePosEnemyBlobSensorConfig> {
public:
    float Compute(const AIAgent& agent, const Decision& decision) const override;
};

} // namespace Tarvik
