#pragma once
// A unit that feeds on its victims: every victim fills its meter by a fixed bite, its blood
// upgrade and the victim's size. It is never poisoned, and a victim already killed in the
// same step by someone else is left alone.
#include "battle/units/Quog.h"

namespace Tarvik {

struct CarnivorousQuogSettings {
    float baseValue = 0;
    float bloodUpgradeFactor = 0;
    float quogSizeFactor = 0;
};

class CarnivorousQuog : public Quog {
public:
    void SetSettings(const CarnivorousQuogSettings& settings) { m_settings = settings; }
    const CarnivorousQuogSettings& settings() const { return m_settings; }
    void SetBloodUpgrade(float bloodUpgrade) { m_bloodUpgrade = bloodUpgrade; }
    float bloodUpgrade() const { return m_bloodUpgrade; }

    // baseValue + bloodUpgrade × bloodUpgradeFactor + quogSizeFactor × (victim's size level + 1).
    float HealthFrom(const Quog& victim) const;

    void ConsumeOtherQuog(Quog* other) override;

private:
    CarnivorousQuogSettings m_settings;
    float m_bloodUpgrade = 0;
};

} // namespace Tarvik
