/*
 * Checks how creature type files become flat settings entries and how QuogLoadingInfo reads them
 * back. Each test builds a complete JSON type with Quog(), changes the parts it is about, and
 * hands it to Catalogue(), which writes the files and registers a fresh store. The store loads on
 * first access, so tests that care about loading errors open a LogCapture after Catalogue() and
 * before the first read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues/PlayerConfiguration.h"
#include "CatalogueTestSupport.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/QuogsDatabase.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::Json;

// Builds one entry of a level table. Normal and nightmare tables share this shape, so it serves
// both.
Json Level(int level, int cost, std::vector<std::string> upgrades, int attack, int defence, int power) {
    return {{"level", level}, {"upgradeCost", cost}, {"upgradesIds", upgrades},
            {"battleSettings", {{"attack", attack}, {"defence", defence}, {"power", power}}}};
}

Json Cost(const std::string& spell, int cost) { return {{"spellId", spell}, {"spellCost", cost}}; }

// A complete creature type; tests replace the parts they are about.
Json Quog(const std::string& race, const std::string& rarity = "Common") {
    // The nightmare values differ from the normal ones (cost 2 against 3, power 20 against 10), so
    // a lookup in the wrong table gives a visibly wrong number.
    return {{"quogRaceId", race},
            {"analyticsName", "a_" + race},
            {"title", race + " title"},
            {"description", race + " text"},
            {"rarity", rarity},
            {"battleTemplate", "Quogs/Battle/" + race},
            {"uiTemplate", "Quogs/UI/" + race},
            {"visualInfo", {{"bodyMaterial", "Body" + race}}},
            {"colors", Json::array({{{"bodyColor", "#FF0000"}, {"eyeColor", "#FFFFFF"}, {"irisColor", "#000000"}}})},
            {"startsUnlocked", false},
            {"levelUpgradeEntries", Json::array({Level(0, 0, {"UnlockSpellOffspring"}, 1, 1, 10)})},
            {"manaCosts", Json::array({Cost("Offspring", 3)})},
            {"nightmareOverrides",
             {{"levelUpgradeEntries", Json::array({Level(0, 0, {"UnlockSpellOffspring"}, 2, 2, 20)})},
              {"manaCosts", Json::array({Cost("Offspring", 2)})}}},
            {"spellCastedOnMaxHP", "Offspring"},
            {"aiSkill", 800},
            {"upgradeRatingBase", 200},
            {"upgradeRatingGrowth", 50}};
}

// Owns the temporary data directory and the store built from it. The store is forgotten after each
// test, so no catalogue carries over to the next one.
class QuogCatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { testing::ForgetStore(); }

    // Writes the types and a database listing them in the given order, and a store that loads it.
    void Catalogue(const std::vector<Json>& quogs) {
        Json paths = Json::array();
        for (const Json& quog : quogs) {
            // The file is named after the type, so two types with the same id in one call would
            // overwrite each other.
            const std::string path = "Settings/Quogs/" + quog["quogRaceId"].get<std::string>();
            data.Write(path, quog);
            paths.push_back(path);
        }
        data.Write("Settings/Quogs/QuogsDatabase", {{"allQuogs", paths}});
        // Registering again replaces the earlier store, which lets a test call Catalogue()
        // repeatedly in a loop.
        testing::UseStoreLoadedBy([] { QuogsDatabase::Load("Settings/Quogs/QuogsDatabase"); });
    }

    testing::TempDataDir data;
};

TEST_F(QuogCatalogueTest, CatalogueOrderFollowsTheDatabaseNotTheEnum) {
    Catalogue({Quog("Virus"), Quog("Origin")});
    EXPECT_EQ(QuogLoadingInfo::GetQuogsIDs(), (std::vector<QuogRaceID>{QuogRaceID::Virus, QuogRaceID::Origin}));
    EXPECT_EQ(QuogLoadingInfo::GetQuogsCount(), 2);
    EXPECT_EQ(QuogLoadingInfo::GetQuogRaceIDByIndex(0), QuogRaceID::Virus);
    EXPECT_EQ(QuogLoadingInfo::GetQuogRaceIDByIndex(1), QuogRaceID::Origin);

    LogCapture log;
    // Position 2 is one past the end. The answer is Origin together with an error, so callers
    // still get a usable type.
    EXPECT_EQ(QuogLoadingInfo::GetQuogRaceIDByIndex(2), QuogRaceID::Origin);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "catalogue position 2"));
}

TEST_F(QuogCatalogueTest, RarityFilterKeepsCatalogueOrder) {
    // The two Rare types are separated by a Common one, so the filter has to skip an entry and
    // still keep Virus before Blob.
    Catalogue({Quog("Virus", "Rare"), Quog("Origin", "Common"), Quog("Blob", "Rare"), Quog("Ghost", "Absolute")});
    const struct {
        QuogRarity rarity;
        std::vector<QuogRaceID> expected;
    } cases[] = {
        {QuogRarity::Rare, {QuogRaceID::Virus, QuogRaceID::Blob}},
        {QuogRarity::Common, {QuogRaceID::Origin}},
        {QuogRarity::Absolute, {QuogRaceID::Ghost}},
        {QuogRarity::Epic, {}},
    };
    // Epic has no types here and must give an empty list, not a fallback.
    for (const auto& c : cases) EXPECT_EQ(QuogLoadingInfo::GetQuogsIDs(c.rarity), c.expected) << engine::EnumName(c.rarity);
    EXPECT_EQ(QuogLoadingInfo::GetQuogRarity(QuogRaceID::Ghost), QuogRarity::Absolute);
}

TEST_F(QuogCatalogueTest, FlatteningWritesEveryIdUnderItsPattern) {
    Json quog = Quog("Origin", "Epic");
    quog["spellCastedOnMaxHP"] = "Subdivide";
    // The table holds only level 2, which shows that ids use the authored level number and not the
    // position in the list: "levels.2", although it is the first entry.
    quog["levelUpgradeEntries"] = Json::array({Level(2, 450, {"UnlockSpellGrow", "MultiplierSpellGrow"}, 1, 2, 3)});
    quog["manaCosts"] = Json::array({Cost("Grow", 4)});
    // The cost of 999 must not turn up anywhere in the expected entries, since the price is
    // written for the normal table only.
    quog["nightmareOverrides"] = {{"levelUpgradeEntries", Json::array({Level(2, 999, {"UnlockSpellJump"}, 4, 5, 6)})},
                                  {"manaCosts", Json::array({Cost("Jump", 2)})}};
    Catalogue({quog});

    // Depth-first in insertion order: the nodes come in the order they were first written.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"quog.Origin.analytics", "a_Origin"},
        {"quog.Origin.title", "Origin title"},
        {"quog.Origin.rarity", "Epic"},
        {"quog.Origin.description", "Origin text"},
        {"quog.Origin.startsUnlocked", "False"},
        {"quog.Origin.battleTemplate", "ObjectTemplate(Quogs/Battle/Origin)"},
        {"quog.Origin.uiTemplate", "ObjectTemplate(Quogs/UI/Origin)"},
        {"quog.Origin.visual.bodyMaterial", "Material(BodyOrigin)"},
        {"quog.Origin.visual.colors.0.colorPreset.body", "RGBA(1, 0, 0, 1)"},
        {"quog.Origin.visual.colors.0.colorPreset.eye", "RGBA(1, 1, 1, 1)"},
        {"quog.Origin.visual.colors.0.colorPreset.iris", "RGBA(0, 0, 0, 1)"},
        {"quog.Origin.spellCastedOnMaxHP", "Subdivide"},
        {"quog.Origin.manaCost.0.spellId", "Grow"},
        {"quog.Origin.manaCost.0.cost", "4"},
        {"quog.Origin.aiSkill", "800"},
        {"quog.Origin.upgradeRatingBase", "200"},
        {"quog.Origin.upgradeRatingGrowth", "50"},
        {"quog.Origin.levels.2.price", "450"},
        {"quog.Origin.levels.2.upgrades.0.upgradeId", "UnlockSpellGrow"},
        {"quog.Origin.levels.2.upgrades.1.upgradeId", "MultiplierSpellGrow"},
        {"quog.Origin.levels.2.attack", "1"},
        {"quog.Origin.levels.2.defence", "2"},
        {"quog.Origin.levels.2.power", "3"},
        // The nightmare table has no price, and its upgrade ids carry the suffix twice.
        {"quog.Origin.nightmare.manaCost.0.spellId", "Jump"},
        {"quog.Origin.nightmare.manaCost.0.cost", "2"},
        {"quog.Origin.nightmare.levels.2.upgrades.nightmare.0.upgradeId", "UnlockSpellJump"},
        {"quog.Origin.nightmare.levels.2.attack", "4"},
        {"quog.Origin.nightmare.levels.2.defence", "5"},
        {"quog.Origin.nightmare.levels.2.power", "6"},
    };
    // Values are compared as text, which lets one list cover numbers, booleans, colours and asset
    // references. Comparing the whole list in order also catches extra, missing or moved entries.
    std::vector<std::pair<std::string, std::string>> actual;
    for (const auto& [id, value] : LocalSettings::instance().ToSingleDictionary()) actual.emplace_back(id, Settings::ToText(value));
    EXPECT_EQ(actual, expected);

    // The key builders address the same ids.
    EXPECT_EQ(QuogLoadingInfo::GetUpgradeKey(QuogRaceID::Origin, 2, 0, true).id,
              "quog.Origin.nightmare.levels.2.upgrades.nightmare.0.upgradeId");
    EXPECT_EQ(QuogLoadingInfo::GetLevelPriceKey(QuogRaceID::Origin, 2).id, "quog.Origin.levels.2.price");
    EXPECT_EQ(QuogLoadingInfo::GetColorIrisKey(QuogRaceID::Origin, 0).id, "quog.Origin.visual.colors.0.colorPreset.iris");
    EXPECT_EQ(QuogLoadingInfo::GetManaCostCostKey(QuogRaceID::Origin, 0, true).id, "quog.Origin.nightmare.manaCost.0.cost");
    // The setting is stored as plain text, so it can be read with GetString and parsed by the
    // caller.
    EXPECT_EQ(LocalSettings::GetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID::Origin)), "Subdivide");
}

TEST_F(QuogCatalogueTest, MissingNightmareDataIsReportedAndLeftOut) {
    const std::string manaError = "quog Origin doesnt have mana overrides";
    const std::string skillsError = "quog Origin doesnt have skills overrides";
    const Json levels = Json::array({Level(0, 0, {"UnlockSpellOffspring"}, 2, 2, 20)});
    const Json costs = Json::array({Cost("Offspring", 2)});
    // Costs and levels are reported separately, so the four cases cover each combination of
    // present and missing.
    const struct {
        const char* name;
        Json overrides; // null: no overrides at all
        bool manaLogged, skillsLogged;
    } cases[] = {
        {"none", nullptr, true, true},
        {"costs only", {{"manaCosts", costs}}, false, true},
        {"levels only", {{"levelUpgradeEntries", levels}}, true, false},
        {"both", {{"manaCosts", costs}, {"levelUpgradeEntries", levels}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json quog = Quog("Origin");
        // A null here means that the key is removed from the file altogether, not that a null is
        // written.
        if (c.overrides.is_null())
            quog.erase("nightmareOverrides");
        else
            quog["nightmareOverrides"] = c.overrides;
        Catalogue({quog});
        LogCapture log;
        // Forces the load while the capture is open. Without it the first read would come only
        // after the log counts had been checked.
        LocalSettings::instance();
        EXPECT_EQ(log.Count(manaError), c.manaLogged ? 1 : 0);
        EXPECT_EQ(log.Count(skillsError), c.skillsLogged ? 1 : 0);
        // The total rules out further errors besides the two messages counted above.
        EXPECT_EQ(testing::ErrorCount(log), int(c.manaLogged) + int(c.skillsLogged));
        // A missing nightmare cost table leaves no node at all, so callers can tell it apart from
        // a table that exists.
        EXPECT_EQ(LocalSettings::GetEntry(QuogLoadingInfo::GetManaCostsKey(QuogRaceID::Origin, true)) != nullptr, !c.manaLogged);
        EXPECT_EQ(QuogLoadingInfo::GetLevelUpgrades(QuogRaceID::Origin, true).size(), c.skillsLogged ? 0u : 1u);
        // The normal table is complete either way.
        EXPECT_EQ(QuogLoadingInfo::GetManaCost(QuogRaceID::Origin, SpellID::Offspring, false), 3);
    }
}

TEST_F(QuogCatalogueTest, LevelsComeBackSortedWithNormalPrices) {
    Json quog = Quog("Origin");
    // Leaves out both the upgrades and the stats, to check that a sparse entry still yields a
    // level.
    Json unstatted = {{"level", 2}, {"upgradeCost", 200}};
    // Authored as 3, 1, 2 and without a level 0, so neither the order nor the numbering can come
    // from the position in the file.
    quog["levelUpgradeEntries"] = Json::array({Level(3, 300, {"UnlockSpellJump", "MultiplierSpellJump"}, 1, 0, 5),
                                               Level(1, 100, {"UnlockSpellGrow"}, 0, 1, 5), unstatted});
    // Level 2 also exists in the normal table and level 5 does not, which gives one price to
    // borrow and one that cannot be found.
    quog["nightmareOverrides"]["levelUpgradeEntries"] =
        Json::array({Level(5, 0, {"FullManaOnStart"}, 9, 9, 9), Level(2, 0, {}, 1, 1, 1)});
    Catalogue({quog});

    const auto levels = QuogLoadingInfo::GetLevelUpgrades(QuogRaceID::Origin, false);
    // The loop below indexes the expected array by the size of this result, so a longer list would
    // read past its end.
    ASSERT_EQ(levels.size(), 3u);
    const struct {
        int level, price;
        std::vector<UpgradeID> upgrades;
        QuogBattleSettings stats;
    } expected[] = {
        {1, 100, {UpgradeID::UnlockSpellGrow}, {0, 1, 5}},
        {2, 200, {}, {0, 0, 0}}, // no upgrades and no stats authored
        {3, 300, {UpgradeID::UnlockSpellJump, UpgradeID::MultiplierSpellJump}, {1, 0, 5}},
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i].level, expected[i].level);
        EXPECT_EQ(levels[i].upgradeCost, expected[i].price);
        EXPECT_EQ(levels[i].upgradesIds, expected[i].upgrades);
        EXPECT_EQ(levels[i].battleSettings, expected[i].stats);
    }

    // Nightmare levels take the price of the normal level of the same number, or 0.
    const auto nightmare = QuogLoadingInfo::GetLevelUpgrades(QuogRaceID::Origin, true);
    ASSERT_EQ(nightmare.size(), 2u);
    EXPECT_EQ(nightmare[0].level, 2);
    // Authored as 0 in the nightmare table, but the normal level 2 costs 200 and that price is the
    // one returned.
    EXPECT_EQ(nightmare[0].upgradeCost, 200);
    EXPECT_TRUE(nightmare[0].upgradesIds.empty());
    EXPECT_EQ(nightmare[1].level, 5);
    EXPECT_EQ(nightmare[1].upgradeCost, 0);

    EXPECT_EQ(QuogLoadingInfo::GetMaxLevel(QuogRaceID::Origin), 3);
    EXPECT_EQ(QuogLoadingInfo::GetMaxLevel(QuogRaceID::Ghost), 0); // not catalogued
    // The next level is the lowest one above the current. There is no level 0, so both -1 and 0
    // lead to level 1 at 100. From level 3 upwards nothing follows and the price is 0.
    const struct {
        int current, nextPrice;
    } next[] = {{-1, 100}, {0, 100}, {1, 200}, {2, 300}, {3, 0}, {10, 0}};
    for (const auto& c : next) EXPECT_EQ(QuogLoadingInfo::GetNextLevelUpgradePrice(QuogRaceID::Origin, c.current), c.nextPrice) << c.current;
    // The optional is empty at the top level, which separates "no next level" from a level that
    // costs nothing. The price alone reads 0 in both cases.
    EXPECT_FALSE(QuogLoadingInfo::GetNextLevelUpgrade(QuogRaceID::Origin, 3).has_value());
    EXPECT_EQ(QuogLoadingInfo::GetNextLevelUpgrade(QuogRaceID::Origin, 1)->smartName(), "level 2");
}

TEST_F(QuogCatalogueTest, StatsAreSummedUpToTheLevel) {
    Json quog = Quog("Origin");
    // Levels are listed as 2, 0, 1, so a sum that stopped at the first higher level in file order
    // would come out wrong.
    quog["levelUpgradeEntries"] =
        Json::array({Level(2, 40, {}, 100, 100, 100), Level(0, 0, {}, 1, 2, 3), Level(1, 20, {}, 10, 20, 30)});
    quog["nightmareOverrides"]["levelUpgradeEntries"] = Json::array({Level(0, 0, {}, 5, 5, 5), Level(1, 0, {}, 7, 7, 7)});
    Catalogue({quog});
    // Level 1 adds levels 0 and 1: 1 + 10 = 11, 2 + 20 = 22 and 3 + 30 = 33. Level 99 adds level 2
    // as well and gives 111, 122 and 133. Nightmare level 4 takes both of its levels, 5 + 7 = 12,
    // with nothing from the normal table.
    const struct {
        int level;
        bool nightmare;
        QuogBattleSettings expected;
    } cases[] = {
        {-1, false, {0, 0, 0}},       {0, false, {1, 2, 3}}, {1, false, {11, 22, 33}},
        {99, false, {111, 122, 133}}, {0, true, {5, 5, 5}},  {4, true, {12, 12, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID::Origin, c.level, c.nightmare), c.expected)
            << c.level << (c.nightmare ? " nightmare" : "");
}

TEST_F(QuogCatalogueTest, ManaCostIsTheFirstListedAndUnknownSpellsAreReported) {
    Json quog = Quog("Origin");
    // Grow appears twice with different costs. The lookup stops at the first match, so 4 is
    // returned and 9 is not reached.
    quog["manaCosts"] = Json::array({Cost("Grow", 4), Cost("Jump", 5), Cost("Grow", 9)});
    quog["nightmareOverrides"]["manaCosts"] = Json::array({Cost("Grow", 1)});
    Catalogue({quog});
    const struct {
        SpellID spell;
        bool nightmare;
        int cost;
    } cases[] = {{SpellID::Grow, false, 4}, {SpellID::Jump, false, 5}, {SpellID::Grow, true, 1}};
    LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(QuogLoadingInfo::GetManaCost(QuogRaceID::Origin, c.spell, c.nightmare), c.cost);
    // Successful lookups must stay silent, including the one for the spell listed twice.
    EXPECT_TRUE(log.Lines().empty());

    // A spell that is not in the table costs 0 and logs an error, so the 0 can be told apart from
    // a spell that really is free.
    EXPECT_EQ(QuogLoadingInfo::GetManaCost(QuogRaceID::Origin, SpellID::Mirror, false), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An attempt to get a mana cost for the spell Mirror for the Origin, when this spell is not presented."));
    // Jump costs 5 in the normal table, but a nightmare lookup does not fall back to it.
    EXPECT_EQ(QuogLoadingInfo::GetManaCost(QuogRaceID::Origin, SpellID::Jump, true), 0); // not in the nightmare table

    // The list mirrors the normal cost table entry by entry, so the repeated Grow stays. Callers
    // that need distinct spells have to remove repeats themselves.
    EXPECT_EQ(QuogLoadingInfo::GetAllSpellIDs(QuogRaceID::Origin), (std::vector<SpellID>{SpellID::Grow, SpellID::Jump, SpellID::Grow}));
}

TEST_F(QuogCatalogueTest, PresetsVisualsAndRatings) {
    Json quog = Quog("Origin");
    // Colours may be written as hex text or as an object with r, g and b. Neither form here gives
    // an alpha, and both are expected to come back with alpha 1.
    quog["colors"] = Json::array({{{"bodyColor", "#00FF00"}, {"eyeColor", "#FFFFFF"}, {"irisColor", "#000000"}},
                                  {{"bodyColor", {{"r", 0}, {"g", 0}, {"b", 1}}}, {"eyeColor", "#808080"}, {"irisColor", "#FF0000"}}});
    Catalogue({quog});
    const QuogColorPreset first{{0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    // Hex 80 is 128, so each channel of the eye colour is 128 / 255, roughly 0.502.
    const QuogColorPreset second{{0, 0, 1, 1}, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}, {1, 0, 0, 1}};
    EXPECT_EQ(QuogLoadingInfo::GetHumanColorPreset(QuogRaceID::Origin), first);
    EXPECT_EQ(QuogLoadingInfo::GetColorPresets(QuogRaceID::Origin), (std::vector<QuogColorPreset>{first, second}));
    ASSERT_NE(QuogLoadingInfo::GetVisualInfo(QuogRaceID::Origin).bodyMaterial, nullptr);
    EXPECT_EQ(QuogLoadingInfo::GetVisualInfo(QuogRaceID::Origin).bodyMaterial->name, "BodyOrigin");
    // The sum of aiSkill 800 and upgradeRatingBase 200. The growth of 50 is not part of the base
    // rating.
    EXPECT_FLOAT_EQ(QuogLoadingInfo::GetAIBaseMMR(QuogRaceID::Origin), 1000.0f);
    // A type that is not in the catalogue gives an empty list, so callers have to check before
    // taking the first preset.
    EXPECT_TRUE(QuogLoadingInfo::GetColorPresets(QuogRaceID::Blob).empty());
}

TEST_F(QuogCatalogueTest, BadAssetsAreReportedAndSkipped) {
    Json nameless = Quog("Origin");
    // Dragon is not a creature type, so the file has no id to store its settings under and is
    // skipped as a whole.
    nameless["quogRaceId"] = "Dragon";
    data.Write("Settings/Quogs/Nameless", nameless);
    Json typo = Quog("Blob");
    // Here only single values are wrong. The type itself is known, so it must be loaded without
    // the two Laser entries.
    typo["levelUpgradeEntries"] = Json::array({Level(0, 0, {"UnlockSpellOffspring", "UnlockSpellLaser"}, 1, 1, 1)});
    typo["manaCosts"] = Json::array({Cost("Laser", 3), Cost("Offspring", 3)});
    data.Write("Settings/Quogs/Blob", typo);
    data.Write("Settings/Quogs/QuogsDatabase",
               {{"allQuogs", {"Settings/Quogs/Nameless", "Settings/Quogs/Missing", "Settings/Quogs/Blob"}}});
    // Registers the store directly because Catalogue() would write a file for each listed type,
    // and this list needs one that is absent.
    testing::UseStoreLoadedBy([] { QuogsDatabase::Load("Settings/Quogs/QuogsDatabase"); });

    LogCapture log;
    // This first read triggers the load inside the capture. Blob comes last in the database, so
    // finding it also shows that the two failures before it did not stop the loading.
    EXPECT_EQ(QuogLoadingInfo::GetQuogsIDs(), std::vector<QuogRaceID>{QuogRaceID::Blob});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/Quogs/Nameless names no creature type"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    // The index points at the second upgrade of the level, so the message leads to the exact entry
    // in the file.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "upgradesIds[1]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "spellId"));
    // The good parts of the asset are kept.
    EXPECT_EQ(QuogLoadingInfo::GetLevelUpgrades(QuogRaceID::Blob, false).at(0).upgradesIds,
              std::vector<UpgradeID>{UpgradeID::UnlockSpellOffspring});
    EXPECT_EQ(QuogLoadingInfo::GetAllSpellIDs(QuogRaceID::Blob), std::vector<SpellID>{SpellID::Offspring});
}

// The refusal affects one setting only: loading goes on, the error names the full id, and reading
// that template gives null.
TEST_F(QuogCatalogueTest, EmptyTemplateIsRefusedByTheStore) {
    Json quog = Quog("Origin");
    quog["battleTemplate"] = "";
    Catalogue({quog});
    LogCapture log;
    // Loads the store now, so that the error falls inside the capture.
    LocalSettings::instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An expected and a real types of a setting value are different: quog.Origin.battleTemplate"));
    EXPECT_EQ(LocalSettings::GetObjectTemplate(QuogLoadingInfo::GetBattleTemplateKey(QuogRaceID::Origin)), nullptr);
}

} // namespace
} // namespace Tarvik
