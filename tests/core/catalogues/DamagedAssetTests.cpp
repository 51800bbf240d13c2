// A damaged copy of one shipped asset in a throwaway data folder: each kind of damage gets a
// line naming the asset and the field, and the loader goes on with its stated default.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableCases.h"
#include "core/catalogues/CatalogueTestSupport.h"
#include "core/catalogues/CurrencyDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/catalogues/TransitionSettings.h"
#include "core/catalogues/UISettings.h"
#include "core/catalogues/WorldSettings.h"
#include "core/catalogues/WorldsDatabase.h"
#include "engine/core/Log.h"

namespace Tarvik::CatalogueTests {
namespace {

using Tarvik::testing::Json;
using Tarvik::testing::LinesNaming;
using Tarvik::testing::ShippedAsset;
using Tarvik::testing::ShippedText;
using Tarvik::testing::TempDataDir;
using Tests::CaseName;

// Writes the damaged copy of the asset at `path` (or leaves it out).
using Damage = std::function<void(const TempDataDir&, const std::string& path)>;

// Replaces one top-level field, or adds it if it is not there. Field and value are captured by
// copy because the returned function is stored in the case table and runs long after this call has
// ended.
Damage Set(std::string field, Json value) {
    return [field, value](const TempDataDir& dir, const std::string& path) {
        // Starts from the shipped asset each time, so everything except the damaged field keeps
        // real content and the error line can only be about that field.
        Json json = ShippedAsset(path);
        json[field] = value;
        dir.Write(path, json);
    };
}
// Erasing a key that is not there does nothing, so the field has to exist in the shipped asset for
// the case to test anything.
Damage Without(std::string field) {
    return [field](const TempDataDir& dir, const std::string& path) {
        Json json = ShippedAsset(path);
        json.erase(field);
        dir.Write(path, json);
    };
}
// Half of the text of a JSON object lacks its closing brace, so the file exists but cannot be
// parsed. It is written as raw text because a Json value cannot represent broken JSON.
void Truncated(const TempDataDir& dir, const std::string& path) {
    const std::string text = ShippedText(path);
    dir.WriteText(path, text.substr(0, text.size() / 2));
}
// Writes nothing. The data folder starts out empty, so the asset's file simply does not exist.
void Missing(const TempDataDir&, const std::string&) {}

// One kind of damage to one asset, together with the field the error must name and the default
// that must follow.
struct DamagedAssetCase {
    const char* name;
    std::string path;
    Damage damage;
    // May be a dotted path into nested data, as in "transitionInOutCurve.keys".
    std::string field;  // empty: the line names the file alone
    // Loads the asset and checks the default it went on with.
    std::function<void(const std::string& path)> loadAndCheck;
};

// The settings store and its loader are global, so both are dropped before and after each case.
// Otherwise a loader installed by another test could still be in place here, or the other way
// round.
class DamagedAssetTest : public ::testing::TestWithParam<DamagedAssetCase> {
protected:
    void SetUp() override { Tarvik::testing::ForgetStore(); }
    void TearDown() override { Tarvik::testing::ForgetStore(); }
};

// The order matters: the folder has to be in place before the damage is written into it, and the
// log capture starts only after that, so just the lines from loading are counted.
TEST_P(DamagedAssetTest, OneLineNamesFileAndFieldThenTheDefault) {
    const DamagedAssetCase& c = GetParam();
    TempDataDir dir;
    c.damage(dir, c.path);
    engine::LogCapture log;
    c.loadAndCheck(c.path);
    // Exactly one line is wanted, so both silence and a repeated report fail. The field is
    // searched for with its quotes, which keeps 'colors' from matching inside a longer name.
    // Without a field the path is passed twice, which leaves the path as the only condition.
    EXPECT_EQ(LinesNaming(log, c.path, c.field.empty() ? c.path : "'" + c.field + "'"), 1);
}

// Loads a creature type that must survive its damage, and confirms the race id to show that the
// other fields were still read. The assertion returns before the optional is dereferenced, so a
// failed load does not reach the check.
void CreatureType(const std::string& path, const std::function<void(const QuogLoadingInfo&)>& check) {
    const auto info = QuogLoadingInfo::Load(path);
    ASSERT_TRUE(info.has_value()) << "the type stays in the catalogue";
    EXPECT_EQ(info->quogRaceId, QuogRaceID::Origin);
    check(*info);
}

// The same for a world: losing one field must not remove it from the catalogue.
void World(const std::string& path, const std::function<void(const WorldSettings&)>& check) {
    const auto world = WorldSettings::Load(path);
    ASSERT_TRUE(world.has_value()) << "the world stays in the catalogue";
    check(*world);
}

// The cases fall into two groups. A damaged field leaves the asset loaded with a default for that
// field, while a truncated or missing file gives no asset at all. A new case needs a field name
// only in the first group.
const DamagedAssetCase kDamagedAssetCases[] = {
    {"creature type with an empty colour list", "Settings/Quogs/Origin", Set("colors", Json::array()), "colors",
     [](const std::string& path) { CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_TRUE(info.colors.empty()); }); }},
    {"creature type without colours", "Settings/Quogs/Origin", Without("colors"), "colors",
     [](const std::string& path) { CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_TRUE(info.colors.empty()); }); }},
    {"creature type with colours of the wrong kind", "Settings/Quogs/Origin", Set("colors", "red"), "colors",
     [](const std::string& path) { CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_TRUE(info.colors.empty()); }); }},
    {"creature type without levels", "Settings/Quogs/Origin", Set("levelUpgradeEntries", Json::array()), "levelUpgradeEntries",
     [](const std::string& path) {
         CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_TRUE(info.levelUpgradeEntries.empty()); });
     }},
    {"creature type with a rarity of the wrong kind", "Settings/Quogs/Origin", Set("rarity", 7), "rarity",
     [](const std::string& path) {
         // The number 7 is not accepted as a rarity, so the type goes on as Common.
         CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_EQ(info.rarity, QuogRarity::Common); });
     }},
    {"creature type with a text for a number", "Settings/Quogs/Origin", Set("aiSkill", "high"), "aiSkill",
     [](const std::string& path) { CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_EQ(info.aiSkill, 0.0f); }); }},
    {"creature type with a number past the float range", "Settings/Quogs/Origin", Set("upgradeRatingBase", 1e39),
     "upgradeRatingBase",
     [](const std::string& path) {
         // 1e39 is a valid double but lies above the largest float, about 3.4e38. It is refused
         // and replaced by 0 instead of turning into infinity.
         CreatureType(path, [](const QuogLoadingInfo& info) { EXPECT_EQ(info.upgradeRatingBase, 0.0f); });
     }},
    {"truncated creature type", "Settings/Quogs/Origin", Truncated, "",
     [](const std::string& path) { EXPECT_FALSE(QuogLoadingInfo::Load(path).has_value()); }},
    {"missing creature type", "Settings/Quogs/Origin", Missing, "",
     [](const std::string& path) { EXPECT_FALSE(QuogLoadingInfo::Load(path).has_value()); }},
    {"empty creature catalogue", "Settings/Quogs/QuogsDatabase", Set("allQuogs", Json::array()), "allQuogs",
     [](const std::string& path) {
         // Load publishes its result through static state, so the outcome is read from
         // QuogLoadingInfo and not from a returned object.
         QuogsDatabase::Load(path);
         EXPECT_TRUE(QuogLoadingInfo::GetQuogsIDs().empty());
     }},
    {"empty world catalogue", "Settings/Worlds/WorldsDatabase", Set("allWorlds", Json::array()), "allWorlds",
     [](const std::string& path) {
         WorldsDatabase::Load(path);
         // Both totals have to come out as zero for an empty list.
         EXPECT_EQ(WorldSettings::GetWorldsCount(), 0);
         EXPECT_EQ(WorldsDatabase::GetTotalTrophies(), 0);
     }},
    {"world without arenas", "Settings/Worlds/LevelOne", Set("arenas", Json::array()), "arenas",
     [](const std::string& path) { World(path, [](const WorldSettings& world) { EXPECT_TRUE(world.arenas.empty()); }); }},
    {"world whose arenas are all blank", "Settings/Worlds/LevelOne", Set("arenas", Json::array({"", nullptr})), "arenas",
     [](const std::string& path) {
         // An empty string and a null each become a null entry, so the list keeps its length of 2
         // and the positions do not shift. Code that walks the arenas therefore has to expect null
         // entries. The whole list is still reported in one line.
         World(path, [](const WorldSettings& world) { EXPECT_EQ(world.arenas, (decltype(world.arenas){nullptr, nullptr})); });
     }},
    {"world without earnings", "Settings/Worlds/LevelOne", Set("earnings", Json::array()), "earnings",
     [](const std::string& path) { World(path, [](const WorldSettings& world) { EXPECT_TRUE(world.earnings.empty()); }); }},
    {"world without an enemy pool", "Settings/Worlds/LevelOne", Without("enemiesPool"), "enemiesPool",
     [](const std::string& path) { World(path, [](const WorldSettings& world) { EXPECT_TRUE(world.enemiesPool.empty()); }); }},
    {"world with a text for its trophies", "Settings/Worlds/LevelOne", Set("trophiesToComplete", "100"), "trophiesToComplete",
     [](const std::string& path) { World(path, [](const WorldSettings& world) { EXPECT_EQ(world.trophiesToComplete, 0); }); }},
    {"empty currency catalogue", "Settings/Currencies/CurrencyDatabase", Set("GameCurrencies", Json::array()), "GameCurrencies",
     [](const std::string& path) { EXPECT_TRUE(CurrencyDatabase::Load(path).GameCurrencies.empty()); }},
    {"currency catalogue of the wrong kind", "Settings/Currencies/CurrencyDatabase", Set("GameCurrencies", 3), "GameCurrencies",
     [](const std::string& path) { EXPECT_TRUE(CurrencyDatabase::Load(path).GameCurrencies.empty()); }},
    {"no font materials", "Settings/UISettings", Set("m_materials", Json::array()), "m_materials",
     [](const std::string& path) {
         // Parses the asset directly, without going through the settings store, so the one line
         // counted comes from reading the field.
         const Json* json = AssetJson::LoadAsset(path);
         ASSERT_NE(json, nullptr);
         EXPECT_TRUE(UISettings::FromJson(*json, path).m_materials.empty());
     }},
    {"a transition curve without keys", "Settings/TransitionSettings",
     Set("transitionInOutCurve", Json{{"keys", Json::array()}}), "transitionInOutCurve.keys",
     [](const std::string& path) {
         const Json* json = AssetJson::LoadAsset(path);
         ASSERT_NE(json, nullptr);
         // A curve with an empty key list gives no curve object at all, not one that evaluates to
         // zero.
         EXPECT_EQ(TransitionSettings::FromJson(*json, path).transitionInOutCurve, nullptr);
     }},
};

// The first argument is left blank, so the suite runs as plain DamagedAssetTest without a prefix.
INSTANTIATE_TEST_SUITE_P(, DamagedAssetTest, ::testing::ValuesIn(kDamagedAssetCases), CaseName{});

} // namespace
} // namespace Tarvik::CatalogueTests
