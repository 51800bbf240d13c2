#pragma once
// One creature type of the catalogue. The asset is flattened into the settings store under
// "quog." + the type's member name; afterwards the game reads the catalogue only through the
// static queries below, which read the store and answer new objects the caller owns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/SpellID.h"
#include "core/catalogues/LevelUpgradeEntry.h"
#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/catalogues/QuogSpellOverrideInfo.h"
#include "core/catalogues/QuogVisualInfo.h"
#include "core/catalogues/SpellManaCost.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyInfo.h"
#include "engine/core/AssetRefs.h"

namespace Tarvik {

class PlayerConfiguration;

class QuogLoadingInfo {
public:
    static constexpr std::string_view s_rootSettingsId = "quog";  // NOLINT(readability-identifier-naming): an established name

    // Asset fields, in authoring order.
    QuogRaceID quogRaceId = QuogRaceID::Origin;
    std::string analyticsName;
    std::string title;
    std::string description;
    QuogRarity rarity = QuogRarity::Common;
    std::shared_ptr<const engine::ObjectTemplateAsset> battleTemplate;
    std::shared_ptr<const engine::ObjectTemplateAsset> uiTemplate;
    QuogVisualInfo visualInfo;
    std::vector<QuogColorPreset> colors;
    bool startsUnlocked = false;
    std::vector<LevelUpgradeEntry> levelUpgradeEntries;
    std::vector<SpellManaCost> manaCosts;
    std::optional<QuogSpellOverrideInfo> nightmareOverrides;
    SpellID spellCastedOnMaxHP = SpellID::Offspring;
    float aiSkill = 0;
    float upgradeRatingBase = 0;
    float upgradeRatingGrowth = 0;

    // The asset at a resource path, or at a JSON object named `asset` in logs. None (logged)
    // when it is missing or names no creature type, since that type names every id.
    static std::optional<QuogLoadingInfo> Load(std::string_view path);
    static std::optional<QuogLoadingInfo> FromJson(const AssetJson::Json& json, std::string_view asset);

    // Writes every field into the store, in the catalogue's fixed order.
    void ApplyToLocalSettings() const;

    // Key builders. `nightmare` picks the nightmare table ("quog.R.nightmare...").
    static KeyInfo GetAnalyticsKey(QuogRaceID race);
    static KeyInfo GetTitleKey(QuogRaceID race);
    static KeyInfo GetRarityKey(QuogRaceID race);
    static KeyInfo GetDescriptionKey(QuogRaceID race);
    static KeyInfo GetStartsUnlockedKey(QuogRaceID race);
    static KeyInfo GetBattleTemplateKey(QuogRaceID race);
    static KeyInfo GetUITemplateKey(QuogRaceID race);
    static KeyInfo GetVisualKey(QuogRaceID race);
    static KeyInfo GetBodyMaterialKey(QuogRaceID race);
    static KeyInfo GetSpellCastedOnMaxHPKey(QuogRaceID race);
    static KeyInfo GetColorsKey(QuogRaceID race);
    static KeyInfo GetColorPresetKey(QuogRaceID race, int index);
    static KeyInfo GetColorBodyKey(QuogRaceID race, int index);
    static KeyInfo GetColorEyeKey(QuogRaceID race, int index);
    static KeyInfo GetColorIrisKey(QuogRaceID race, int index);
    static KeyInfo GetManaCostsKey(QuogRaceID race, bool nightmare);
    static KeyInfo GetManaCostSpellIdKey(QuogRaceID race, int index, bool nightmare);
    static KeyInfo GetManaCostCostKey(QuogRaceID race, int index, bool nightmare);
    static KeyInfo GetAISkillKey(QuogRaceID race);
    static KeyInfo GetUpgradeRatingBaseKey(QuogRaceID race);
    static KeyInfo GetUpgradeRatingGrowthKey(QuogRaceID race);
    static KeyInfo GetLevelsKey(QuogRaceID race, bool nightmare);
    static KeyInfo GetLevelKey(QuogRaceID race, int level, bool nightmare);
    // Prices exist in the normal table only.
    static KeyInfo GetLevelPriceKey(QuogRaceID race, int level);
    static KeyInfo GetLevelUpgradesKey(QuogRaceID race, int level, bool nightmare);
    static KeyInfo GetUpgradeKey(QuogRaceID race, int level, int index, bool nightmare);
    static KeyInfo GetUpgradeAttackKey(QuogRaceID race, int level, bool nightmare);
    static KeyInfo GetUpgradeDefenceKey(QuogRaceID race, int level, bool nightmare);
    static KeyInfo GetUpgradePowerKey(QuogRaceID race, int level, bool nightmare);
    // An Int stat `name` of a level: "quog.RN.levels.L." + name.
    static KeyInfo GetLevelKeyParam(QuogRaceID race, int level, bool nightmare, std::string_view name);

    // Every creature type in catalogue order (the order the database listed them).
    static std::vector<QuogRaceID> GetQuogsIDs();
    static int GetQuogsCount();
    // Callers pass a catalogue position; any other logs an error and answers Origin.
    static QuogRaceID GetQuogRaceIDByIndex(int index);
    static std::vector<QuogRaceID> GetQuogsIDs(QuogRarity rarity);
    static QuogRarity GetQuogRarity(QuogRaceID race);
    // The highest normal level number; 0 when the type has no levels.
    static int GetMaxLevel(QuogRaceID race);
    static float GetAIBaseMMR(QuogRaceID race);
    static QuogColorPreset GetHumanColorPreset(QuogRaceID race);
    static std::vector<QuogColorPreset> GetColorPresets(QuogRaceID race);
    static QuogVisualInfo GetVisualInfo(QuogRaceID race);
    // The spells of the normal mana-cost table, in stored order.
    static std::vector<SpellID> GetAllSpellIDs(QuogRaceID race);
    // Rebuilt from the store, sorted by level; prices always come from the normal table.
    static std::vector<LevelUpgradeEntry> GetLevelUpgrades(QuogRaceID race, bool nightmare);
    static std::optional<LevelUpgradeEntry> GetNextLevelUpgrade(QuogRaceID race, int currentLevel);
    // 0 at the highest level.
    static int GetNextLevelUpgradePrice(QuogRaceID race, int currentLevel);
    // The stats of every level up to `level`, summed.
    static QuogBattleSettings GetQuogBattleSettings(QuogRaceID race, int level, bool nightmare);
    // The cost at the spell's first position; 0 (logged) when the type lacks the spell.
    static int GetManaCost(QuogRaceID race, SpellID spell, bool nightmare);
    // The upgrades of every level up to `level`, applied in level order through the installed
    // rules (CatalogueHooks); each spell gets its cost and cast radius when it is unlocked.
    static std::unique_ptr<PlayerConfiguration> CalcPlayerConfiguration(QuogRaceID race, int level, bool nightmare);
};

} // namespace Tarvik
