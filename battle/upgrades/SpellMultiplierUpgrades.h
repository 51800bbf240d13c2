#pragma once
// The upgrades that carry one multiplier: the Grow, Jump and Shrink strengths and the cast
// radius of every held spell (floats), and the Subdivide piece count (an integer).
#include <cstdint>

#include "battle/upgrades/Upgrade.h"

namespace Tarvik {

// Base of the float multipliers: writes upgrade.U.multiplier as a Float.
class FloatMultiplierUpgrade : public Upgrade {
public:
    float m_multiplier = 1;

    void ApplyToLocalSettings() const override;
    static KeyInfo GetMultiplierKey(UpgradeID id);

protected:
    void ReadFields(const AssetJson::Json& json, std::string_view asset) override;
};

class GrowSpellMultiplierUpgrade : public FloatMultiplierUpgrade {
public:
    std::string_view ClassName() const override { return "GrowSpellMultiplierUpgrade"; }
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);
};

class JumpSpellMultiplierUpgrade : public FloatMultiplierUpgrade {
public:
    std::string_view ClassName() const override { return "JumpSpellMultiplierUpgrade"; }
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);
};

// Its value goes to the Grow spell: the configuration has no Shrink setter, and the Shrink
// strength stays what its spell data starts with.
class ShrinkSpellMultiplierUpgrade : public FloatMultiplierUpgrade {
public:
    std::string_view ClassName() const override { return "ShrinkSpellMultiplierUpgrade"; }
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);
};

// Scales the cast radius of the spells held at that moment; later unlocks are not affected.
class IncreaseCastRadiusUpgrade : public FloatMultiplierUpgrade {
public:
    std::string_view ClassName() const override { return "IncreaseCastRadiusUpgrade"; }
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);
};

// Writes upgrade.U.multiplier as an Int.
class SubdivideSpellMultiplierUpgrade : public Upgrade {
public:
    int32_t m_multiplier = 1;

    std::string_view ClassName() const override { return "SubdivideSpellMultiplierUpgrade"; }
    void ApplyToLocalSettings() const override;
    static KeyInfo GetMultiplierKey(UpgradeID id);
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);

protected:
    void ReadFields(const AssetJson::Json& json, std::string_view asset) override;
};

} // namespace Tarvik
