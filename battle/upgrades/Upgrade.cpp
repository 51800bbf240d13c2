#include "battle/upgrades/Upgrade.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/match/PlayerConfiguration.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {

KeyInfo UpgradeKey(Keys::Type type, UpgradeID id, std::string_view suffix) {
    return {type, std::string(Upgrade::rootSettingsId) + "." + engine::EnumName(id) + std::string(suffix)};
}

// The spell an unlock or cost upgrade is named after.
std::optional<SpellID> NamedSpell(UpgradeID id) {
    switch (id) {
    case UpgradeID::UnlockSpellExplosion:
    case UpgradeID::DecreaseSpellCostExplosion: return SpellID::Explosion;
    case UpgradeID::UnlockSpellGrow:
    case UpgradeID::DecreaseSpellCostGrow: return SpellID::Grow;
    case UpgradeID::UnlockSpellImpulse:
    case UpgradeID::DecreaseSpellCostImpulse: return SpellID::Impulse;
    case UpgradeID::UnlockSpellJump:
    case UpgradeID::DecreaseSpellCostJump: return SpellID::Jump;
    case UpgradeID::UnlockSpellOffspring:
    case UpgradeID::DecreaseSpellCostOffspring: return SpellID::Offspring;
    case UpgradeID::UnlockSpellSlide:
    case UpgradeID::DecreaseSpellCostSlide: return SpellID::Slide;
    case UpgradeID::UnlockSpellSubdivide:
    case UpgradeID::DecreaseSpellCostSubdivide: return SpellID::Subdivide;
    case UpgradeID::UnlockSpellTower:
    case UpgradeID::DecreaseSpellCostTower: return SpellID::Tower;
    case UpgradeID::UnlockSpellAttraction:
    case UpgradeID::DecreaseSpellCostAttraction: return SpellID::Attract;
    case UpgradeID::UnlockSpellFog:
    case UpgradeID::DecreaseSpellCostFog: return SpellID::Fog;
    case UpgradeID::UnlockSpellMirror:
    case UpgradeID::DecreaseSpellCostMirror: return SpellID::Mirror;
    case UpgradeID::UnlockSpellShrink:
    case UpgradeID::DecreaseSpellCostShrink: return SpellID::Shrink;
    default: return std::nullopt;
    }
}

// The spell the upgrade's settings name. Until the upgrade catalogue is authored the
// setting is absent; the spell in the upgrade's own name stands in for it then.
SpellID SpellOf(UpgradeID id) {
    const SpellID fallback = NamedSpell(id).value_or(SpellID::Offspring);
    const std::string stored = LocalSettings::GetString(Upgrade::GetSpellIdKey(id));
    if (stored.empty()) return fallback;
    if (const auto parsed = engine::EnumParse<SpellID>(stored)) return *parsed;
    U::LogError("The upgrade " + U::Text(id) + " names no spell: \"" + stored + "\"; using " + U::Text(fallback));
    return fallback;
}

bool IsCostUpgrade(UpgradeID id) {
    const int value = static_cast<int>(id);
    return (value >= 14 && value <= 21) || (value >= 25 && value <= 27) || value == 29;
}

} // namespace

KeyInfo Upgrade::GetSpellIdKey(UpgradeID id) { return UpgradeKey(Keys::Type::String, id, ".spellId"); }
KeyInfo Upgrade::GetDecreasingKey(UpgradeID id) { return UpgradeKey(Keys::Type::Int, id, ".decreasing"); }
KeyInfo Upgrade::GetSizesKey(UpgradeID id) { return UpgradeKey(Keys::Type::Int, id, ".sizes"); }

bool Upgrade::IsUnlockUpgrade(UpgradeID id) {
    const int value = static_cast<int>(id);
    return (value >= 2 && value <= 9) || (value >= 22 && value <= 24) || value == 28;
}

void Upgrade::UpgradeMe(PlayerConfiguration& configuration, UpgradeID id) {
    if (IsUnlockUpgrade(id)) {
        const SpellID spell = SpellOf(id);
        if (configuration.AddSpellData(spell, SpellData{}) && configuration.onSpellUnlocked)
            configuration.onSpellUnlocked(spell);
        return;
    }
    if (IsCostUpgrade(id)) {
        const SpellID spell = SpellOf(id);
        if (!configuration.HasSpell(spell)) return;
        const int32_t decreasing = LocalSettings::GetInt(GetDecreasingKey(id));
        configuration.SetSpellManaCost(spell, std::max(0, configuration.GetSpellManaCost(spell) - decreasing));
        return;
    }
    switch (id) {
    case UpgradeID::AdditionalSizesOnStart:
        configuration.SetAdditionalSizesStart(LocalSettings::GetInt(GetSizesKey(id)));
        return;
    case UpgradeID::FullManaOnStart:
        configuration.FullManaStart();
        return;
    case UpgradeID::MultiplierSpellSubdivide:
    case UpgradeID::MultiplierSpellJump:
    case UpgradeID::MultiplierSpellGrow:
    case UpgradeID::MultiplierCastRadius:
    case UpgradeID::MultiplierSpellShrink:
        // Spell strengths live with the spell kinds, which this build does not have yet.
        engine::Log::Warning("The upgrade " + U::Text(id) + " is not applied: spell multipliers are not supported yet");
        return;
    default:
        U::LogError("An attempt to upgrade a player data with an uknown upgrade: " + U::Text(id));
        return;
    }
}

} // namespace Tarvik
