/*
 * Checks upgrades from their assets to the player configuration they change. An asset is loaded
 * into typed settings under keys built from the upgrade's id, and UpgradeMe reads those keys when
 * it applies the upgrade. The first tests fill the store by hand, the database tests load small
 * assets from a temporary directory, and the last two load the shipped data. The store is global
 * and loads on first use, so the data directory, the loader and any log capture must be ready
 * before it is first asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleCatalogues.h"
#include "battle/BattleDataSupport.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "battle/upgrades/Upgrade.h"
#include "battle/upgrades/UpgradesDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Keys::Type;
using namespace BattleTests;

// The store outlives a single test, so it is forgotten after each one; otherwise settings added
// here would show up in the next test.
class UpgradeTest : public ::testing::Test {
protected:
    void TearDown() override { ForgetStore(); }
};

TEST_F(UpgradeTest, UnlockUpgradesAreExactlyTheSpellAdders) {
    // These are the numeric values of UpgradeID, so renumbering the enum fails this test. The
    // count of 31 below does the same for an added id, which then has to be classed as an unlock
    // or not.
    const std::vector<int> unlocks = {2, 3, 4, 5, 6, 7, 8, 9, 22, 23, 24, 28};
    ASSERT_EQ(engine::EnumValues<UpgradeID>().size(), 31u);
    for (UpgradeID id : engine::EnumValues<UpgradeID>()) {
        const bool expected = std::find(unlocks.begin(), unlocks.end(), static_cast<int>(id)) != unlocks.end();
        EXPECT_EQ(Upgrade::IsUnlockUpgrade(id), expected) << engine::EnumName(id);
        // Each id must map to a kind, since the kind decides how the upgrade is applied and which
        // settings it has.
        EXPECT_FALSE(Upgrade::KindOf(id).empty()) << engine::EnumName(id);
    }
}

TEST_F(UpgradeTest, KeysAreTheRootTheMemberNameAndTheSuffix) {
    // The type is part of the key: costs and sizes are Int, texts and spell names String. The
    // icon's suffix is ".sprite", not ".icon".
    const struct {
        KeyInfo key;
        Type type;
        const char* id;
    } cases[] = {
        {Upgrade::GetTitleKey(UpgradeID::UnlockSpellFog), Type::String, "upgrade.UnlockSpellFog.title"},
        {Upgrade::GetDescriptionKey(UpgradeID::FullManaOnStart), Type::String, "upgrade.FullManaOnStart.description"},
        {Upgrade::GetIconKey(UpgradeID::MultiplierCastRadius), Type::Sprite, "upgrade.MultiplierCastRadius.sprite"},
        {Upgrade::GetSpellIdKey(UpgradeID::DecreaseSpellCostMirror), Type::String, "upgrade.DecreaseSpellCostMirror.spellId"},
        {Upgrade::GetDecreasingKey(UpgradeID::DecreaseSpellCostTower), Type::Int, "upgrade.DecreaseSpellCostTower.decreasing"},
        {Upgrade::GetSizesKey(UpgradeID::AdditionalSizesOnStart), Type::Int, "upgrade.AdditionalSizesOnStart.sizes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key.id, c.id);
        EXPECT_EQ(c.key.type, c.type) << c.id;
    }
}

// Settings as the upgrade assets would write them.
void AddTestUpgradeSettings() {
    auto text = [](const char* id, const char* value) { LocalSettings::Add({Type::String, id}, std::string(value)); };
    text("upgrade.UnlockSpellGrow.spellId", "Grow");
    text("upgrade.UnlockSpellJump.spellId", "Jump");
    text("upgrade.UnlockSpellShrink.spellId", "Shrink");
    text("upgrade.UnlockSpellSubdivide.spellId", "Subdivide");
    text("upgrade.UnlockSpellTower.spellId", "Mirror"); // the data names the spell, not the id
    text("upgrade.DecreaseSpellCostGrow.spellId", "Grow");
    text("upgrade.DecreaseSpellCostJump.spellId", "Jump");
    LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostGrow.decreasing"}, int32_t{3});
    // Larger than the cost of 10 that the test's callback hands out, so this discount has to stop
    // at zero: 10 - 50 gives 0, not -40.
    LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostJump.decreasing"}, int32_t{50});
    LocalSettings::Add({Type::Int, "upgrade.AdditionalSizesOnStart.sizes"}, int32_t{2});
    LocalSettings::Add({Type::Float, "upgrade.MultiplierSpellGrow.multiplier"}, 1.5f);
    LocalSettings::Add({Type::Float, "upgrade.MultiplierSpellJump.multiplier"}, 1.3f);
    // Different from Grow's 1.5, so the result shows which of the two upgrades wrote the grow
    // multiplier last.
    LocalSettings::Add({Type::Float, "upgrade.MultiplierSpellShrink.multiplier"}, 2.5f);
    LocalSettings::Add({Type::Float, "upgrade.MultiplierCastRadius.multiplier"}, 2.0f);
    // Subdivide's multiplier is stored as Int, while the other multipliers are Float. A value
    // added under the wrong type would not match the key the upgrade reads.
    LocalSettings::Add({Type::Int, "upgrade.MultiplierSpellSubdivide.multiplier"}, int32_t{3});
}

// What a configuration should hold after a case. The defaults are the values of an untouched
// configuration, so a case names just what its upgrades change; a spell that is not held has cost
// 0 and radius 0.
struct Outcome {
    std::vector<SpellID> spells;
    std::vector<SpellID> unlockedCallbacks;
    int growCost = 0, jumpCost = 0;
    float growMultiplier = 1, jumpMultiplier = 1, shrinkMultiplier = 1;
    int subdivideMultiplier = 1;
    float growRadius = 0, jumpRadius = 0;
    bool fullMana = false;
    int sizes = 0;
};

// Each case runs its upgrades in the listed order on a new configuration. Order is the point of
// several of them: an upgrade that acts on a spell finds nothing to change until that spell is
// unlocked, and it is not remembered for later.
TEST_F(UpgradeTest, EachKindChangesTheConfigurationAsOrdered) {
    UseStoreLoadedBy(AddTestUpgradeSettings);
    using U = UpgradeID;
    // The expected outcomes use designated initializers, which must follow the order of the fields
    // in Outcome.
    const struct Case {
        const char* name;
        std::vector<UpgradeID> upgrades;
        Outcome expected;
    } cases[] = {
        {"unlock gives fresh data and the callback its cost and radius",
         {U::UnlockSpellGrow, U::UnlockSpellJump},
         {.spells = {SpellID::Grow, SpellID::Jump}, .unlockedCallbacks = {SpellID::Grow, SpellID::Jump},
          .growCost = 10, .jumpCost = 10, .growRadius = 1, .jumpRadius = 1}},
        {"the unlocked spell comes from the data",
         {U::UnlockSpellTower},
         {.spells = {SpellID::Mirror}, .unlockedCallbacks = {SpellID::Mirror}}},
        {"unlocking a held spell keeps its data and raises nothing",
         {U::UnlockSpellGrow, U::DecreaseSpellCostGrow, U::UnlockSpellGrow},
         {.spells = {SpellID::Grow}, .unlockedCallbacks = {SpellID::Grow}, .growCost = 7, .growRadius = 1}},
        {"a cost upgrade before the unlock leaves the full cost",
         {U::DecreaseSpellCostGrow, U::UnlockSpellGrow},
         {.spells = {SpellID::Grow}, .unlockedCallbacks = {SpellID::Grow}, .growCost = 10, .growRadius = 1}},
        {"a cost never goes below zero",
         {U::UnlockSpellJump, U::DecreaseSpellCostJump},
         {.spells = {SpellID::Jump}, .unlockedCallbacks = {SpellID::Jump}, .jumpCost = 0, .jumpRadius = 1}},
        {"multipliers are set, not multiplied",
         {U::UnlockSpellJump, U::MultiplierSpellJump, U::MultiplierSpellJump},
         {.spells = {SpellID::Jump}, .unlockedCallbacks = {SpellID::Jump}, .jumpCost = 10, .jumpMultiplier = 1.3f,
          .jumpRadius = 1}},
        {"a multiplier before its spell's unlock has no effect",
         {U::MultiplierSpellGrow, U::UnlockSpellGrow},
         {.spells = {SpellID::Grow}, .unlockedCallbacks = {SpellID::Grow}, .growCost = 10, .growRadius = 1}},
        {"the shrink upgrade sets the grow multiplier and leaves shrink's",
         {U::UnlockSpellGrow, U::UnlockSpellShrink, U::MultiplierSpellGrow, U::MultiplierSpellShrink},
         {.spells = {SpellID::Grow, SpellID::Shrink}, .unlockedCallbacks = {SpellID::Grow, SpellID::Shrink},
          .growCost = 10, .growMultiplier = 2.5f, .growRadius = 1}},
        {"the shrink upgrade without grow changes nothing",
         {U::UnlockSpellShrink, U::MultiplierSpellShrink},
         {.spells = {SpellID::Shrink}, .unlockedCallbacks = {SpellID::Shrink}}},
        {"cast radius scales only the spells held then",
         {U::UnlockSpellGrow, U::MultiplierCastRadius, U::UnlockSpellJump},
         {.spells = {SpellID::Grow, SpellID::Jump}, .unlockedCallbacks = {SpellID::Grow, SpellID::Jump},
          .growCost = 10, .jumpCost = 10, .growRadius = 2, .jumpRadius = 1}},
        {"subdivide takes a whole number",
         {U::UnlockSpellSubdivide, U::MultiplierSpellSubdivide},
         {.spells = {SpellID::Subdivide}, .unlockedCallbacks = {SpellID::Subdivide}, .subdivideMultiplier = 3}},
        {"start bonuses: sizes are set, not added",
         {U::FullManaOnStart, U::AdditionalSizesOnStart, U::AdditionalSizesOnStart},
         {.spells = {}, .unlockedCallbacks = {}, .fullMana = true, .sizes = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new configuration for each case, so spells, multipliers and start bonuses do not carry
        // over.
        PlayerConfiguration configuration;
        std::vector<SpellID> unlocked;
        // Takes the catalogue's place: when a spell is newly unlocked, it supplies the cost and
        // radius. Grow and Jump get 10 and 1, other spells 0. Unlocking a held spell must not call
        // it, or Grow's reduced cost of 10 - 3 = 7 would go back to 10.
        configuration.onSpellUnlocked = [&](SpellID spell) {
            unlocked.push_back(spell);
            configuration.SetSpellManaCost(spell, spell == SpellID::Grow || spell == SpellID::Jump ? 10 : 0);
            configuration.SetSpellCastRadius(spell, spell == SpellID::Grow || spell == SpellID::Jump ? 1.0f : 0.0f);
        };
        LogCapture log;
        // An upgrade that comes before its spell's unlock must also be silent, since the loop
        // below accepts no line except the one about a spell already held.
        for (UpgradeID id : c.upgrades) Upgrade::UpgradeMe(configuration, id);
        // The second unlock of a held spell is the only line expected.
        for (const auto& line : log.Lines())
            EXPECT_NE(line.text.find("already held"), std::string::npos) << line.text;

        const Outcome& e = c.expected;
        EXPECT_EQ(configuration.GetSpellIds(), e.spells);
        // Compared as a list, so a spell announced twice or in the wrong order fails even when the
        // held spells are right.
        EXPECT_EQ(unlocked, e.unlockedCallbacks);
        EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Grow), e.growCost);
        EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Jump), e.jumpCost);
        // In the shrink case this is first set to 1.5 by Grow's own upgrade and then to 2.5 by
        // Shrink's, which writes the same field.
        EXPECT_FLOAT_EQ(configuration.GetGrowSpellMultipler(), e.growMultiplier);
        // The upgrade applied twice gives 1.3 again and not 1.3 * 1.3 = 1.69.
        EXPECT_FLOAT_EQ(configuration.GetJumpSpellMultipler(), e.jumpMultiplier);
        EXPECT_FLOAT_EQ(configuration.GetShrinkSpellMultipler(), e.shrinkMultiplier);
        EXPECT_EQ(configuration.GetSubdivideSpellMultipler(), e.subdivideMultiplier);
        // The cast radius upgrade does multiply: Grow's 1 becomes 2, while Jump, unlocked after
        // it, keeps 1.
        EXPECT_FLOAT_EQ(configuration.GetSpellCastRadius(SpellID::Grow), e.growRadius);
        EXPECT_FLOAT_EQ(configuration.GetSpellCastRadius(SpellID::Jump), e.jumpRadius);
        EXPECT_EQ(configuration.IsFullManaStart(), e.fullMana);
        EXPECT_EQ(configuration.GetAdditionalSizesStart(), e.sizes);
        // None of the cases may touch the maximum mana, including the one that starts with full
        // mana.
        EXPECT_EQ(configuration.GetMaxManaPoints(), 10);
    }
}

TEST_F(UpgradeTest, BadIdsAndMissingDataAreLogged) {
    // "Fogg" is not the name of a spell, so it stands for a value that is present but cannot be
    // parsed. Unlike a missing value, this is logged as an error.
    UseStoreLoadedBy([] { LocalSettings::Add({Type::String, "upgrade.UnlockSpellFog.spellId"}, std::string("Fogg")); });
    // No unlock callback is set here, so unlocking has to work without one.
    PlayerConfiguration configuration;
    LogCapture log;
    // A value outside the enum has no name to print, so the message carries the number, and the
    // configuration must stay as it was.
    Upgrade::UpgradeMe(configuration, static_cast<UpgradeID>(99));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An attempt to upgrade a player data with an uknown upgrade: 99"));
    EXPECT_TRUE(configuration.GetSpellIds().empty());

    // A spell the data does not name falls back to the spell in the id's name.
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellFog);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The upgrade UnlockSpellFog names no spell: \"Fogg\"; using Fog"));
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellAttraction);
    // A missing spell name is just a warning. The spell is Attract although the id says
    // Attraction, so the fallback cannot simply cut the prefix off the id's name.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The upgrade UnlockSpellAttraction has no spell in its settings; using Attract"));
    EXPECT_EQ(configuration.GetSpellIds(), (std::vector<SpellID>{SpellID::Fog, SpellID::Attract}));

    // A missing multiplier reads as the store's 0.
    Upgrade::UpgradeMe(configuration, UpgradeID::MultiplierCastRadius);
    EXPECT_FLOAT_EQ(configuration.GetSpellCastRadius(SpellID::Fog), 0.0f);
}

// Adds a temporary data directory to write assets into. TearDown runs before members are
// destroyed, so the store is forgotten while the directory still exists.
class UpgradesDatabaseTest : public UpgradeTest {
protected:
    TempDataDir data;
};

TEST_F(UpgradesDatabaseTest, EveryKindWritesItsSettingsInListOrder) {
    // A vector of pairs keeps the assets in this order, and the order is checked below: settings
    // must come out as the database lists its upgrades.
    const std::vector<std::pair<std::string, Json>> assets = {
        {"Unlock", {{"class", "UnlockSpellUpgrade"}, {"upgradeId", "UnlockSpellTower"}, {"icon", "Icons/Unlock"},
                    {"title", "Tower"}, {"description", "Learn Tower"}, {"m_spellId", "Tower"}}},
        {"Cost", {{"class", "DecreaseManaCostUpgrade"}, {"upgradeId", "DecreaseSpellCostTower"}, {"title", "Cheaper"},
                  {"description", "d"}, {"m_spellId", "Tower"}, {"m_decreasing", 2}}},
        {"Grow", {{"class", "GrowSpellMultiplierUpgrade"}, {"upgradeId", "MultiplierSpellGrow"}, {"m_multiplier", 1.5}}},
        {"Jump", {{"class", "JumpSpellMultiplierUpgrade"}, {"upgradeId", "MultiplierSpellJump"}, {"m_multiplier", 1.25}}},
        {"Shrink", {{"class", "ShrinkSpellMultiplierUpgrade"}, {"upgradeId", "MultiplierSpellShrink"}, {"m_multiplier", 2}}},
        {"Radius", {{"class", "IncreaseCastRadiusUpgrade"}, {"upgradeId", "MultiplierCastRadius"}, {"m_multiplier", 1.1}}},
        {"Split", {{"class", "SubdivideSpellMultiplierUpgrade"}, {"upgradeId", "MultiplierSpellSubdivide"}, {"m_multiplier", 3}}},
        {"Sizes", {{"class", "AdditionalSizesStartUpgrade"}, {"upgradeId", "AdditionalSizesOnStart"}, {"m_sizes", 2}}},
        {"Mana", {{"class", "FullManaStartUpgrade"}, {"upgradeId", "FullManaOnStart"}, {"title", "Full"}}},
    };
    std::vector<std::string> paths;
    for (const auto& [name, json] : assets) {
        data.Write("Settings/Upgrades/" + name, json);
        paths.push_back("Settings/Upgrades/" + name);
    }
    data.Write("Settings/Upgrades/UpgradesDatabase", {{"upgrades", paths}});
    // This just sets how the store will be loaded. The loading itself happens at the first call to
    // instance(), so the log capture that follows still sees every message of it.
    UseStoreLoadedBy([] { UpgradesDatabase::Load(UpgradesDatabase::kResourcePath); });
    LogCapture log;
    // The first use of the store, and with it the load; a quiet log means all nine assets were
    // accepted.
    const auto flat = LocalSettings::instance().ToSingleDictionary();
    EXPECT_TRUE(log.Lines().empty());

    std::vector<std::string> described;
    // Each entry becomes one line of id, type and value, so a setting of the wrong type shows up
    // in the comparison as well as a wrong value.
    for (const auto& [id, value] : flat)
        described.push_back(id + " " + engine::EnumName(Settings::Entry::GetType(value)) + " " + Settings::ToText(value));
    // Spot checks of kinds and values, in the order written: base fields first.
    const std::vector<std::string> expectedStart = {
        "upgrade.UnlockSpellTower.title String Tower",
        "upgrade.UnlockSpellTower.description String Learn Tower",
        "upgrade.UnlockSpellTower.sprite Sprite Sprite(Icons/Unlock)",
        "upgrade.UnlockSpellTower.spellId String Tower",
        "upgrade.DecreaseSpellCostTower.title String Cheaper",
        "upgrade.DecreaseSpellCostTower.description String d",
        "upgrade.DecreaseSpellCostTower.spellId String Tower",
        "upgrade.DecreaseSpellCostTower.decreasing Int 2",
    };
    // Has to stop the test when there are too few entries, since the range below would otherwise
    // run past the end of the vector.
    ASSERT_GE(described.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(described.begin(), described.begin() + expectedStart.size()), expectedStart);

    // The asset says 2, a whole number in JSON, but the type follows the upgrade's class and not
    // the spelling of the number: Shrink stores a Float, Subdivide an Int.
    EXPECT_EQ(Settings::Entry::GetType(LocalSettings::GetRawValue({Type::Float, "upgrade.MultiplierSpellShrink.multiplier"})),
              Type::Float);
    EXPECT_EQ(Settings::Entry::GetType(LocalSettings::GetRawValue({Type::Int, "upgrade.MultiplierSpellSubdivide.multiplier"})),
              Type::Int);
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat({Type::Float, "upgrade.MultiplierSpellJump.multiplier"}), 1.25f);
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat({Type::Float, "upgrade.MultiplierCastRadius.multiplier"}), 1.1f);
    // Read through the same key function that UpgradeMe's settings use, so writer and reader must
    // agree on the key.
    EXPECT_EQ(LocalSettings::GetInt(Upgrade::GetSizesKey(UpgradeID::AdditionalSizesOnStart)), 2);
    EXPECT_EQ(LocalSettings::GetString(Upgrade::GetTitleKey(UpgradeID::FullManaOnStart)), "Full");
    // An upgrade without an icon writes none.
    EXPECT_TRUE(Settings::IsNone(LocalSettings::GetRawValue(Upgrade::GetIconKey(UpgradeID::FullManaOnStart))));
}

TEST_F(UpgradesDatabaseTest, BadAssetsAreLoggedAndTheRestLoads) {
    data.Write("Settings/Upgrades/Good", {{"class", "AdditionalSizesStartUpgrade"}, {"upgradeId", "AdditionalSizesOnStart"},
                                          {"m_sizes", 1}});
    // Same id as the first asset but with 5 instead of 1, so the value read at the end tells which
    // of the two was kept.
    data.Write("Settings/Upgrades/Again", {{"class", "AdditionalSizesStartUpgrade"}, {"upgradeId", "AdditionalSizesOnStart"},
                                           {"m_sizes", 5}});
    data.Write("Settings/Upgrades/NoClass", {{"upgradeId", "FullManaOnStart"}});
    // "FullMana" is not an upgrade id; the full name is FullManaOnStart.
    data.Write("Settings/Upgrades/NoId", {{"class", "FullManaStartUpgrade"}, {"upgradeId", "FullMana"}});
    // Class and id are both valid but do not belong together: the id is Jump's multiplier and the
    // class is Grow's.
    data.Write("Settings/Upgrades/WrongKind", {{"class", "GrowSpellMultiplierUpgrade"}, {"upgradeId", "MultiplierSpellJump"},
                                               {"m_multiplier", 2}});
    // "Missing" is listed but was never written. WrongKind comes last, so its value can be in the
    // store only if loading goes on after each of the failures before it.
    data.Write("Settings/Upgrades/UpgradesDatabase",
               {{"upgrades", {"Settings/Upgrades/Good", "Settings/Upgrades/Again", "Settings/Upgrades/NoClass",
                              "Settings/Upgrades/NoId", "Settings/Upgrades/Missing", "Settings/Upgrades/WrongKind"}}});
    UseStoreLoadedBy([] { UpgradesDatabase::Load(UpgradesDatabase::kResourcePath); });
    // The capture has to exist before the next line, because the messages are logged while the
    // store loads.
    LogCapture log;
    LocalSettings::instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Upgrade AdditionalSizesOnStart is listed twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/Upgrades/NoClass names no upgrade class"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/Upgrades/NoId has no valid upgradeId"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data asset not found"));
    // A warning and not an error, because the asset is still used: both classes hold a multiplier,
    // and it is written under the id's key.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Upgrade MultiplierSpellJump is a GrowSpellMultiplierUpgrade but applies as a JumpSpellMultiplierUpgrade"));
    // The first listing wins; the repeated one is logged and its 5 is dropped.
    EXPECT_EQ(LocalSettings::GetInt(Upgrade::GetSizesKey(UpgradeID::AdditionalSizesOnStart)), 1);
    // A mismatched class still writes what it has: the jump multiplier reads its value.
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat({Type::Float, "upgrade.MultiplierSpellJump.multiplier"}), 2.0f);
}

// The shipped data: every upgrade is authored once, with its kind's values, and every creature
// type's configuration carries what its levels grant.
TEST_F(UpgradeTest, ShippedDataLoadsQuietlyAndEveryConfigurationIsComplete) {
    // The data directory is shared by the whole process, so the old one is kept and put back at
    // the end for the tests that follow.
    const auto previous = engine::Resources::DataDir();
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    // Assets cached from the previous directory would otherwise be returned in place of the
    // shipped ones.
    engine::Resources::ClearCache();
    // Drops whatever is loaded, so that the call to instance() below loads again, this time with
    // the real loader and the shipped directory. Registration and loader have to be in place by
    // then.
    LocalSettings::ResetForTests();
    RegisterBattleCatalogues();
    InstallSettingsLoader();
    LogCapture log;
    LocalSettings::instance();
    // Reports every logged line as its own failure and carries on, so one run shows all the
    // problems in the data.
    for (const auto& line : log.Lines()) ADD_FAILURE() << "load logged: " << line.text;

    for (UpgradeID id : engine::EnumValues<UpgradeID>()) {
        SCOPED_TRACE(engine::EnumName(id));
        EXPECT_FALSE(LocalSettings::GetString(Upgrade::GetTitleKey(id)).empty());
        EXPECT_FALSE(LocalSettings::GetString(Upgrade::GetDescriptionKey(id)).empty());
        EXPECT_NE(LocalSettings::GetSprite(Upgrade::GetIconKey(id)), nullptr);
        const std::string_view kind = Upgrade::KindOf(id);
        // The fallback for a missing or misspelt spell would hide an error in the data, so the
        // stored text itself must parse as a spell.
        if (kind == "UnlockSpellUpgrade" || kind == "DecreaseManaCostUpgrade") {
            EXPECT_TRUE(engine::EnumParse<SpellID>(LocalSettings::GetString(Upgrade::GetSpellIdKey(id))).has_value());
        }
        // A discount of 0 would be an upgrade that does nothing.
        if (kind == "DecreaseManaCostUpgrade") {
            EXPECT_GT(LocalSettings::GetInt(Upgrade::GetDecreasingKey(id)), 0);
        }
        if (kind == "AdditionalSizesStartUpgrade") {
            EXPECT_GT(LocalSettings::GetInt(Upgrade::GetSizesKey(id)), 0);
        }
        if (kind == "SubdivideSpellMultiplierUpgrade") {
            // Read as Int, the type this kind writes; 1 would leave the spell as it is without the
            // upgrade.
            EXPECT_GT(LocalSettings::GetInt(Upgrade::BuildKey(Type::Int, id, ".multiplier")), 1);
        }
        // Matches the Grow, Jump and Shrink kinds by their class names. Subdivide has the word in
        // its name too but is excluded, because its value is an Int and was checked above.
        if (kind.find("Multiplier") != std::string_view::npos && kind != "SubdivideSpellMultiplierUpgrade") {
            EXPECT_GT(LocalSettings::GetFloat(Upgrade::BuildKey(Type::Float, id, ".multiplier")), 1.0f);
        }
    }

    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs())
        for (bool nightmare : {false, true}) {
            SCOPED_TRACE(engine::EnumName(race) + (nightmare ? " nightmare" : ""));
            // Covers just the building of this one configuration, so a message can be traced to
            // the creature type and mode named in the trace.
            LogCapture buildLog;
            const int maxLevel = QuogLoadingInfo::GetMaxLevel(race);
            // At the highest level every upgrade of the type has been applied, so the
            // configuration should hold all its spells.
            const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(race, maxLevel, nightmare);
            EXPECT_TRUE(buildLog.Lines().empty());
            // The list does not depend on the mode, so the nightmare levels must end up granting
            // the same spells as the normal ones.
            const auto spells = QuogLoadingInfo::GetAllSpellIDs(race);
            // Together with the loop this compares both ways: the loop finds a missing spell, the
            // size finds an extra one.
            EXPECT_EQ(configuration->GetSpellIds().size(), spells.size());
            for (SpellID spell : spells) {
                EXPECT_TRUE(configuration->HasSpell(spell)) << engine::EnumName(spell);
                // The cost is read after all discounts. Since discounts stop at zero, a set of
                // them that uses up the whole cost would make the spell free and fail here.
                EXPECT_GT(configuration->GetSpellManaCost(spell), 0) << engine::EnumName(spell);
            }
            // A type's first level already casts something.
            EXPECT_GE(QuogLoadingInfo::CalcPlayerConfiguration(race, 0, nightmare)->GetSpellIds().size(), 1u);
            // What the levels grant shows in the configuration.
            for (const LevelUpgradeEntry& level : QuogLoadingInfo::GetLevelUpgrades(race, nightmare))
                for (UpgradeID id : level.upgradesIds) {
                    if (id == UpgradeID::FullManaOnStart) {
                        EXPECT_TRUE(configuration->IsFullManaStart());
                    }
                    if (id == UpgradeID::AdditionalSizesOnStart) {
                        // Sizes are set and not added, so the configuration holds exactly the
                        // setting's value, however many levels grant the upgrade.
                        EXPECT_EQ(configuration->GetAdditionalSizesStart(), LocalSettings::GetInt(Upgrade::GetSizesKey(id)));
                    }
                    if (id == UpgradeID::MultiplierSpellJump) {
                        // Equality with the setting also proves the order of the levels: had the
                        // multiplier come before Jump's unlock, it would have been lost and would
                        // still be 1.
                        EXPECT_FLOAT_EQ(configuration->GetJumpSpellMultipler(), LocalSettings::GetFloat(Upgrade::BuildKey(Type::Float, id, ".multiplier")));
                    }
                    if (id == UpgradeID::MultiplierSpellGrow) {
                        // This holds as long as no Shrink multiplier follows in the levels,
                        // because that upgrade writes the same field.
                        EXPECT_FLOAT_EQ(configuration->GetGrowSpellMultipler(), LocalSettings::GetFloat(Upgrade::BuildKey(Type::Float, id, ".multiplier")));
                    }
                    if (id == UpgradeID::MultiplierSpellSubdivide) {
                        EXPECT_EQ(configuration->GetSubdivideSpellMultipler(), LocalSettings::GetInt(Upgrade::BuildKey(Type::Int, id, ".multiplier")));
                    }
                }
        }
    // The checks in this test do not return early, so a failed one still reaches this restore. An
    // ASSERT added above would skip it and leave later tests with the shipped directory.
    engine::Resources::SetDataDir(previous);
    // The cache now holds shipped assets, which must not be served for the same paths under the
    // restored directory.
    engine::Resources::ClearCache();
}

// Shrink does nothing to a unit of size 1 and Subdivide refuses one, so a level that owns either
// must also give the type bigger units: the Grow spell, growing on a full meter, or a big start.
// Otherwise the spell sits in the row and no computer player ever finds a use for it.
TEST_F(UpgradeTest, ShippedLevelsThatOwnShrinkOrSubdivideAlsoGrowUnits) {
    const auto previous = engine::Resources::DataDir();
    // Same order as in the test before: directory, cache and store first, then the hooks and the
    // loader, and the load last.
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    engine::Resources::ClearCache();
    LocalSettings::ResetForTests();
    RegisterBattleCatalogues();
    InstallSettingsLoader();
    LocalSettings::instance();

    int owning = 0;
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs()) {
        // The spell cast on a full meter is a setting of the creature type and not an upgrade, so
        // it holds for every level and both modes and is read once.
        const bool growsOnFullMeter =
            LocalSettings::GetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(race)) == engine::EnumName(SpellID::Grow);
        for (bool nightmare : {false, true})
            for (int level = 0; level <= QuogLoadingInfo::GetMaxLevel(race); ++level) {
                SCOPED_TRACE(engine::EnumName(race) + (nightmare ? " nightmare" : "") + " level " + std::to_string(level));
                const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(race, level, nightmare);
                const bool needsGrownUnits =
                    configuration->HasSpell(SpellID::Shrink) || configuration->HasSpell(SpellID::Subdivide);
                if (!needsGrownUnits) continue;
                ++owning;
                // One of the three ways is enough. Extra start sizes count because they put units
                // above size 1 into the battle without any spell.
                EXPECT_TRUE(growsOnFullMeter || configuration->HasSpell(SpellID::Grow) ||
                            configuration->GetAdditionalSizesStart() > 0);
            }
    }
    // Virus and Splitter own Subdivide from their first level.
    EXPECT_GE(owning, 2);
    // Puts the shared directory back, and the cache is cleared after it for the same reason as in
    // the test before.
    engine::Resources::SetDataDir(previous);
    engine::Resources::ClearCache();
}

} // namespace
} // namespace Tarvik
