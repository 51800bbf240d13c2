/*
 * Turns upgrade assets into settings and, later, upgrade ids into changes on a side's
 * configuration. The two halves meet in the settings store: FromJson builds an object of the class
 * the asset names, ApplyToLocalSettings writes its values under keys built from the id, and
 * UpgradeMe picks a static ApplyUpgrade by id alone, with no asset object in hand. The settings
 * must therefore be written before an upgrade is applied. An upgrade's effect follows its id and
 * not its class, so KindOf gives a loader the class to compare against.
 */
#include "battle/upgrades/Upgrade.h"

#include <functional>
#include <optional>
#include <utility>

#include "core/catalogues/PlayerConfiguration.h"
#include "battle/upgrades/AdditionalSizesStartUpgrade.h"
#include "battle/upgrades/DecreaseManaCostUpgrade.h"
#include "battle/upgrades/FullManaStartUpgrade.h"
#include "battle/upgrades/SpellMultiplierUpgrades.h"
#include "battle/upgrades/UnlockSpellUpgrade.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {

using Type = Keys::Type;

// The spell in an unlock or cost upgrade's member name; the stand-in for missing data.
std::optional<SpellID> SpellInName(UpgradeID id) {
    // The unlock and cost ids of a spell share one result. Names do not match letter for letter
    // (UnlockSpellAttraction gives Attract), so the end of an id's name cannot simply be parsed as
    // a spell. Other ids, such as the multipliers, give nullopt.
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

// Works on the numeric values of UpgradeID, so renumbering members there means changing these
// ranges too. They must stay disjoint from those in IsUnlockUpgrade, which KindOf and UpgradeMe
// test first: 21 is a cost upgrade, 22 an unlock, 25 a cost upgrade again.
bool IsCostUpgrade(UpgradeID id) {
    const int value = static_cast<int>(id);
    return (value >= 14 && value <= 21) || (value >= 25 && value <= 27) || value == 29;
}

std::unique_ptr<Upgrade> CreateOfClass(std::string_view name) {
    using Factory = std::function<std::unique_ptr<Upgrade>()>;
    // A new kind needs a row here, spelled exactly as in the asset's "class" field, or FromJson
    // rejects its assets. The table is built once, on the first call.
    static const std::pair<std::string_view, Factory> classes[] = {
        {"UnlockSpellUpgrade", [] { return std::make_unique<UnlockSpellUpgrade>(); }},
        {"DecreaseManaCostUpgrade", [] { return std::make_unique<DecreaseManaCostUpgrade>(); }},
        {"GrowSpellMultiplierUpgrade", [] { return std::make_unique<GrowSpellMultiplierUpgrade>(); }},
        {"JumpSpellMultiplierUpgrade", [] { return std::make_unique<JumpSpellMultiplierUpgrade>(); }},
        {"ShrinkSpellMultiplierUpgrade", [] { return std::make_unique<ShrinkSpellMultiplierUpgrade>(); }},
        {"IncreaseCastRadiusUpgrade", [] { return std::make_unique<IncreaseCastRadiusUpgrade>(); }},
        {"SubdivideSpellMultiplierUpgrade", [] { return std::make_unique<SubdivideSpellMultiplierUpgrade>(); }},
        {"AdditionalSizesStartUpgrade", [] { return std::make_unique<AdditionalSizesStartUpgrade>(); }},
        {"FullManaStartUpgrade", [] { return std::make_unique<FullManaStartUpgrade>(); }},
    };
    for (const auto& [className, create] : classes)
        if (className == name) return create();
    return nullptr;
}

} // namespace

// Writers and readers agree on a setting's name by building it here: AdditionalSizesOnStart with
// ".title" gives "upgrade.AdditionalSizesOnStart.title". The text holds the member's name and not
// its number, so renaming a member renames its settings.
KeyInfo Upgrade::BuildKey(Type type, UpgradeID id, std::string_view suffix) {
    return {type, std::string(rootSettingsId) + "." + engine::EnumName(id) + std::string(suffix)};
}

KeyInfo Upgrade::GetTitleKey(UpgradeID id) { return BuildKey(Type::String, id, ".title"); }
KeyInfo Upgrade::GetDescriptionKey(UpgradeID id) { return BuildKey(Type::String, id, ".description"); }
KeyInfo Upgrade::GetIconKey(UpgradeID id) { return BuildKey(Type::Sprite, id, ".sprite"); }
// Must build the same key as UnlockSpellUpgrade::GetSpellIdKey, since that one writes the setting
// and SpellNamedBy reads it through this one.
KeyInfo Upgrade::GetSpellIdKey(UpgradeID id) { return BuildKey(Type::String, id, ".spellId"); }
KeyInfo Upgrade::GetDecreasingKey(UpgradeID id) { return DecreaseManaCostUpgrade::GetDecreasingKey(id); }
KeyInfo Upgrade::GetSizesKey(UpgradeID id) { return AdditionalSizesStartUpgrade::GetSizesKey(id); }

// Needs upgradeId set first, since each key is built from it.
void Upgrade::ApplyToLocalSettings() const {
    LocalSettings::Add(GetTitleKey(upgradeId), title);
    LocalSettings::Add(GetDescriptionKey(upgradeId), description);
    // An upgrade without an icon simply has none; the store refuses empty references.
    if (icon) LocalSettings::Add(GetIconKey(upgradeId), icon);
}

void Upgrade::ReadFields(const AssetJson::Json&, std::string_view) {}

std::unique_ptr<Upgrade> Upgrade::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return nullptr;
    return FromJson(*json, path);
}

std::unique_ptr<Upgrade> Upgrade::FromJson(const AssetJson::Json& json, std::string_view asset) {
    const std::string className = AssetJson::ReadString(json, "class", "", asset);
    std::unique_ptr<Upgrade> upgrade = CreateOfClass(className);
    if (!upgrade) {
        U::LogError("Upgrade asset " + std::string(asset) + " names no upgrade class: \"" + className + "\"");
        return nullptr;
    }
    const auto id = json.find("upgradeId");
    // is_string is tested before get, so a numeric upgradeId ends in the same logged error as an
    // absent or unknown one.
    const std::optional<UpgradeID> parsed =
        id != json.end() && id->is_string() ? engine::EnumParse<UpgradeID>(id->get<std::string>()) : std::nullopt;
    if (!parsed) {
        U::LogError("Upgrade asset " + std::string(asset) + " has no valid upgradeId");
        return nullptr;
    }
    upgrade->upgradeId = *parsed;
    upgrade->icon = AssetJson::ReadSprite(json, "icon", asset);
    upgrade->title = AssetJson::ReadString(json, "title", "", asset);
    upgrade->description = AssetJson::ReadString(json, "description", "", asset);
    // Comes last so that a kind's override can rely on the id and the texts being filled in.
    upgrade->ReadFields(json, asset);
    return upgrade;
}

// Mirrors the dispatch of UpgradeMe: the same two range tests and the same seven single cases. A
// case added to one must be added to the other, or UpgradesDatabase::Load compares an asset's
// class with the wrong kind.
std::string_view Upgrade::KindOf(UpgradeID id) {
    if (IsUnlockUpgrade(id)) return "UnlockSpellUpgrade";
    if (IsCostUpgrade(id)) return "DecreaseManaCostUpgrade";
    switch (id) {
    case UpgradeID::AdditionalSizesOnStart: return "AdditionalSizesStartUpgrade";
    case UpgradeID::FullManaOnStart: return "FullManaStartUpgrade";
    case UpgradeID::MultiplierSpellSubdivide: return "SubdivideSpellMultiplierUpgrade";
    case UpgradeID::MultiplierSpellJump: return "JumpSpellMultiplierUpgrade";
    case UpgradeID::MultiplierSpellGrow: return "GrowSpellMultiplierUpgrade";
    case UpgradeID::MultiplierCastRadius: return "IncreaseCastRadiusUpgrade";
    case UpgradeID::MultiplierSpellShrink: return "ShrinkSpellMultiplierUpgrade";
    default: return "";
    }
}

bool Upgrade::IsUnlockUpgrade(UpgradeID id) {
    const int value = static_cast<int>(id);
    return (value >= 2 && value <= 9) || (value >= 22 && value <= 24) || value == 28;
}

SpellID Upgrade::SpellNamedBy(UpgradeID id) {
    // Offspring is the last resort, for an id that names no spell; DecreaseSpellCostTower falls
    // back to Tower.
    const SpellID fallback = SpellInName(id).value_or(SpellID::Offspring);
    const std::string stored = LocalSettings::GetString(GetSpellIdKey(id));
    // Absent and unreadable names are reported apart, the first as a warning and the second as an
    // error quoting the stored text. Either way the caller gets a spell and has no failure to
    // handle.
    if (stored.empty()) {
        U::LogWarning("The upgrade " + U::Text(id) + " has no spell in its settings; using " + U::Text(fallback));
        return fallback;
    }
    if (const auto parsed = engine::EnumParse<SpellID>(stored)) return *parsed;
    U::LogError("The upgrade " + U::Text(id) + " names no spell: \"" + stored + "\"; using " + U::Text(fallback));
    return fallback;
}

void Upgrade::UpgradeMe(PlayerConfiguration& configuration, UpgradeID id) {
    // The range tests come before the switch, so unlock and cost ids need no cases below: value 15
    // goes to DecreaseManaCostUpgrade and never reaches the switch.
    if (IsUnlockUpgrade(id)) return UnlockSpellUpgrade::ApplyUpgrade(configuration, id);
    if (IsCostUpgrade(id)) return DecreaseManaCostUpgrade::ApplyUpgrade(configuration, id);
    switch (id) {
    case UpgradeID::AdditionalSizesOnStart: return AdditionalSizesStartUpgrade::ApplyUpgrade(configuration, id);
    case UpgradeID::FullManaOnStart: return FullManaStartUpgrade::ApplyUpgrade(configuration, id);
    case UpgradeID::MultiplierSpellSubdivide: return SubdivideSpellMultiplierUpgrade::ApplyUpgrade(configuration, id);
    case UpgradeID::MultiplierSpellJump: return JumpSpellMultiplierUpgrade::ApplyUpgrade(configuration, id);
    case UpgradeID::MultiplierSpellGrow: return GrowSpellMultiplierUpgrade::ApplyUpgrade(configuration, id);
    case UpgradeID::MultiplierCastRadius: return IncreaseCastRadiusUpgrade::ApplyUpgrade(configuration, id);
    case UpgradeID::MultiplierSpellShrink: return ShrinkSpellMultiplierUpgrade::ApplyUpgrade(configuration, id);
    default:
        U::LogError("An attempt to upgrade a player data with an uknown upgrade: " + U::Text(id));
        return;
    }
}

} // namespace Tarvik
