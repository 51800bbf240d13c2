/*
 * Stores the spell an unlock upgrade names as a setting, then reads it back by upgrade id to add
 * that spell to a side, with no asset object needed by then.
 */
#include "battle/upgrades/UnlockSpellUpgrade.h"

#include "core/catalogues/PlayerConfiguration.h"
#include "battle/spells/SpellFactory.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

KeyInfo UnlockSpellUpgrade::GetSpellIdKey(UpgradeID id) { return BuildKey(Keys::Type::String, id, ".spellId"); }

void UnlockSpellUpgrade::ApplyToLocalSettings() const {
    Upgrade::ApplyToLocalSettings();
    LocalSettings::Add(GetSpellIdKey(upgradeId), engine::EnumName(m_spellId));
}

void UnlockSpellUpgrade::ReadFields(const AssetJson::Json& json, std::string_view asset) {
    m_spellId = AssetJson::ReadEnum(json, "m_spellId", m_spellId, asset);
}

void UnlockSpellUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    const SpellID spell = SpellNamedBy(id);
    const std::optional<SpellData> data = SpellFactory::CreateSpellData(spell);
    // The callback below runs only once the data has gone in, so a spell without data or one the
    // configuration turns down ends here.
    if (!data || !configuration.AddSpellData(spell, *data)) return;
    if (configuration.onSpellUnlocked) configuration.onSpellUnlocked(spell);
}

} // namespace Tarvik
