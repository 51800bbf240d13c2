#pragma once
// A unit whose maximum health multiplies on every grow step instead of rising by the fixed
// step, so it fills ever more slowly the bigger it gets. Shrinking still takes the fixed step.
#include "battle/units/Quog.h"

namespace Tarvik {

struct BalloonQuogSettings {
    // Factor on maximumHP per grow step; must be positive, or the meter could never empty.
    float sizeHpMultiplier = 0;
};

class BalloonQuog : public Quog {
public:
    // A factor that is not positive is logged and replaced by 1.
    void SetSettings(const BalloonQuogSettings& settings);
    const BalloonQuogSettings& settings() const { return m_settings; }

    void UpgradeSize(bool playVFX) override;

private:
    BalloonQuogSettings m_settings{1};
};

} // namespace Tarvik
