/*
 * Stores a spell and a cost reduction in the local settings under keys built from the upgrade's
 * id, and later applies them to a player configuration without the upgrade object.
 */
#include "battle/upgrades/DecreaseManaCostUpgrade.h"

#include <algorithm>

#include "core/catalogues/PlayerConfiguration.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

KeyInfo DecreaseManaCostUpgrade::GetSpellIdKey(UpgradeID id) { return BuildKey(Keys::Type::String, id, ".spellId"); }
KeyInfo DecreaseManaCostUpgrade::GetDecreasingKey(UpgradeID id) { return BuildKey(Keys::Type::Int, id, ".decreasing"); }

void DecreaseManaCostUpgrade::ApplyToLocalSettings() const {
    Upgrade::ApplyToLocalSettings();
    // The spell is stored by its enum name, which fits the String type of its key.
    LocalSettings::Add(GetSpellIdKey(upgradeId), engine::EnumName(m_spellId));
    LocalSettings::Add(GetDecreasingKey(upgradeId), m_decreasing);
}

void DecreaseManaCostUpgrade::ReadFields(const AssetJson::Json& json, std::string_view asset) {
    m_spellId = AssetJson::ReadEnum(json, "m_spellId", m_spellId, asset);
    m_decreasing = AssetJson::ReadInt(json, "m_decreasing", m_decreasing, asset);
}

void DecreaseManaCostUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    const SpellID spell = SpellNamedBy(id);
    if (!configuration.HasSpell(spell)) return;
    const int32_t decreasing = LocalSettings::GetInt(GetDecreasingKey(id));
    // A cost of 30 lowered by 10 becomes 20; lowered by 50 it stops at 0. The reduction works on
    // the current cost, so several upgrades for one spell add up.
    configuration.SetSpellManaCost(spell, std::max(0, configuration.GetSpellManaCost(spell) - decreasing));
}

} // namespace Tarvik
