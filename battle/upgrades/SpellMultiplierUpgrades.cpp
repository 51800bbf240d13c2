/*
 * Moves spell multipliers from upgrade assets through the local settings into the player
 * configuration. The float upgrades share one key builder and one way of storing the value, and
 * differ in what ApplyUpgrade does with it. The subdivide upgrade has its own versions of these
 * steps because its multiplier is a whole number.
 */
#include "battle/upgrades/SpellMultiplierUpgrades.h"

#include "core/catalogues/PlayerConfiguration.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

KeyInfo FloatMultiplierUpgrade::GetMultiplierKey(UpgradeID id) { return BuildKey(Keys::Type::Float, id, ".multiplier"); }

void FloatMultiplierUpgrade::ApplyToLocalSettings() const {
    Upgrade::ApplyToLocalSettings();
    LocalSettings::Add(GetMultiplierKey(upgradeId), m_multiplier);
}

void FloatMultiplierUpgrade::ReadFields(const AssetJson::Json& json, std::string_view asset) {
    // The current value is passed as the fallback.
    m_multiplier = AssetJson::ReadFloat(json, "m_multiplier", m_multiplier, asset);
}

// Sets the multiplier and does not combine it with an earlier one, so the last upgrade applied
// decides.
void GrowSpellMultiplierUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    configuration.SetGrowSpellMultipler(LocalSettings::GetFloat(GetMultiplierKey(id)));
}

void JumpSpellMultiplierUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    configuration.SetJumpSpellMultipler(LocalSettings::GetFloat(GetMultiplierKey(id)));
}

void ShrinkSpellMultiplierUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    configuration.SetGrowSpellMultipler(LocalSettings::GetFloat(GetMultiplierKey(id)));
}

// Scales the current radius of the spells held at this moment, so repeats compound: a radius of 2
// with a multiplier of 1.5 becomes 3, and 4.5 after a second one.
void IncreaseCastRadiusUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    const float multiplier = LocalSettings::GetFloat(GetMultiplierKey(id));
    for (SpellID spell : configuration.GetSpellIds())
        configuration.SetSpellCastRadius(spell, configuration.GetSpellCastRadius(spell) * multiplier);
}

// Has the same suffix as the float key but the Int type. Storing and reading must both use this
// builder, so that the key's type matches the integer value.
KeyInfo SubdivideSpellMultiplierUpgrade::GetMultiplierKey(UpgradeID id) {
    return BuildKey(Keys::Type::Int, id, ".multiplier");
}

void SubdivideSpellMultiplierUpgrade::ApplyToLocalSettings() const {
    Upgrade::ApplyToLocalSettings();
    LocalSettings::Add(GetMultiplierKey(upgradeId), m_multiplier);
}

void SubdivideSpellMultiplierUpgrade::ReadFields(const AssetJson::Json& json, std::string_view asset) {
    m_multiplier = AssetJson::ReadInt(json, "m_multiplier", m_multiplier, asset);
}

void SubdivideSpellMultiplierUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    configuration.SetSubdivideSpellMultipler(LocalSettings::GetInt(GetMultiplierKey(id)));
}

} // namespace Tarvik
