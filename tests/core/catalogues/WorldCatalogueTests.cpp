/*
 * Writes small world catalogues as JSON into a temporary data folder, loads them into the settings
 * store and checks what WorldSettings, WorldsDatabase and QuogAssetsDatabase answer from them.
 * World builds the JSON of one world; Catalogue saves each one, writes the index that lists them
 * and builds the store, so a test calls it before it queries that data. The order of the list
 * matters, since positions, next worlds and arena lookups follow it. The store and the engine
 * world are shared between tests, so the fixture clears both afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "core/catalogues/ArenaBase.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/WorldSettings.h"
#include "core/catalogues/WorldsDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::Json;

// Gives a world with two earnings rows: row 0 pays 20 trophies and row 1 takes 6.
// trophyRoadMilestones is left out, so a test that needs milestones adds them, and a test that
// needs another list absent erases it from the result.
Json World(const std::string& id, int trophies, Json arenas = Json::array()) {
    return {{"worldID", id},
            {"analyticsName", "w_" + id},
            {"arenas", arenas},
            {"trophiesToComplete", trophies},
            {"stageIcon", "Icons/" + id},
            {"chunkColor", "#336699"},
            {"stageName", id + " stage"},
            {"earnings", Json::array({{{"trophies", 20}, {"softCurrency", 70}}, {{"trophies", -6}, {"softCurrency", 5}}})},
            {"enemiesPool", {"Blob", "Origin"}}};
}

class WorldCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override {
        engine::World::Reset();
        // Runs before the `data` member is destroyed, so the store is dropped ahead of the folder
        // object it was loaded from.
        testing::ForgetStore();
    }

    // The world files and the index must be written before the store is built, because the
    // registered load runs at that point and not at registration. Paths are pushed in the order of
    // `worlds`, which fixes the positions: the first world is 0.
    void Catalogue(const std::vector<Json>& worlds) {
        Json paths = Json::array();
        for (const Json& world : worlds) {
            const std::string path = "Settings/Worlds/" + world["worldID"].get<std::string>();
            data.Write(path, world);
            paths.push_back(path);
        }
        data.Write("Settings/Worlds/WorldsDatabase", {{"allWorlds", paths}});
        testing::UseStoreLoadedBy([] { WorldsDatabase::Load("Settings/Worlds/WorldsDatabase"); });
        // Called for its side effect: building the store now means the trophy total already
        // belongs to this catalogue when the test goes on.
        LocalSettings::instance();
    }

    testing::TempDataDir data;
};

// Positions outside 0 to 2 give Undefined instead of wrapping round. So do the world after the
// last one, a world the catalogue lacks (LevelNine) and Undefined itself. The total is 30 + 100 +
// 150 = 280.
TEST_F(WorldCatalogueTest, WorldsByIndexAndNextWorld) {
    Catalogue({World("TutorialWorld", 30), World("LevelOne", 100), World("LevelTwo", 150)});
    EXPECT_EQ(WorldSettings::GetWorldsCount(), 3);
    const struct {
        int index;
        WorldID expected;
    } byIndex[] = {{-1, WorldID::Undefined}, {0, WorldID::TutorialWorld}, {1, WorldID::LevelOne},
                   {2, WorldID::LevelTwo}, {3, WorldID::Undefined}};
    for (const auto& c : byIndex) EXPECT_EQ(WorldSettings::GetWorldIdByIndex(c.index), c.expected) << c.index;
    const struct {
        WorldID world, next;
    } next[] = {{WorldID::TutorialWorld, WorldID::LevelOne}, {WorldID::LevelOne, WorldID::LevelTwo},
                {WorldID::LevelTwo, WorldID::Undefined}, {WorldID::LevelNine, WorldID::Undefined},
                {WorldID::Undefined, WorldID::Undefined}};
    for (const auto& c : next) EXPECT_EQ(WorldSettings::GetNextWorldId(c.world), c.next) << engine::EnumName(c.world);
    EXPECT_EQ(WorldsDatabase::GetTotalTrophies(), 280);
}

// The total is static state that outlives a store. Planting 999 first shows that a load replaces
// it: 100 + 5 gives 105, not 1104. A load whose database is missing logs an error and leaves 0,
// not the earlier 105.
TEST_F(WorldCatalogueTest, TotalTrophiesIsRecountedOnEveryLoad) {
    WorldsDatabase::SetTotalTrophies(999);
    Catalogue({World("LevelOne", 100), World("LevelTwo", 5)});
    EXPECT_EQ(WorldsDatabase::GetTotalTrophies(), 105);
    testing::UseStoreLoadedBy([] { WorldsDatabase::Load("Settings/Worlds/Absent"); });
    // The capture starts before instance() because the failing load runs inside that call.
    LogCapture log;
    LocalSettings::instance();
    EXPECT_EQ(WorldsDatabase::GetTotalTrophies(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Absent"));
}

// Compares the whole dictionary in store order, so a missing id, an extra id or a changed order
// fails. The colour shows a conversion: #336699 is 51, 102 and 153 out of 255, which gives 0.2,
// 0.4 and 0.6, with alpha 1 as the text carries none.
TEST_F(WorldCatalogueTest, FlatteningWritesEveryIdUnderItsPattern) {
    Json world = World("LevelOne", 100, {"Arenas/One/0", "Arenas/One/1"});
    world["trophyRoadMilestones"] = Json::array({{{"trophiesToUnlock", 25}, {"currencyType", "Hard"}, {"amount", 5}}});
    world["enemiesPool"] = {"Virus"};
    world["earnings"] = Json::array({{{"trophies", 20}, {"softCurrency", 70}}});
    Catalogue({world});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"world.LevelOne.analytics", "w_LevelOne"},
        {"world.LevelOne.arenas.0.arena", "ObjectTemplate(Arenas/One/0)"},
        {"world.LevelOne.arenas.1.arena", "ObjectTemplate(Arenas/One/1)"},
        {"world.LevelOne.trophyRoadMilestones.0.trophies", "25"},
        {"world.LevelOne.trophyRoadMilestones.0.currency", "Hard"},
        {"world.LevelOne.trophyRoadMilestones.0.amount", "5"},
        {"world.LevelOne.completeTrophies", "100"},
        {"world.LevelOne.stageIcon", "ObjectTemplate(Icons/LevelOne)"},
        {"world.LevelOne.chunkColor", "RGBA(0.2, 0.4, 0.6, 1)"},
        {"world.LevelOne.stageName", "LevelOne stage"},
        {"world.LevelOne.earnings.0.trophies", "20"},
        {"world.LevelOne.earnings.0.softCurrency", "70"},
        {"world.LevelOne.enemiesPool.0.quogId", "Virus"},
    };
    std::vector<std::pair<std::string, std::string>> actual;
    for (const auto& [id, value] : LocalSettings::instance().ToSingleDictionary()) actual.emplace_back(id, Settings::ToText(value));
    EXPECT_EQ(actual, expected);
    // Reading the same data through the typed getters proves that the ids they ask for match the
    // ids the load wrote.
    EXPECT_EQ(WorldSettings::GetTrophyRoadMilestones(WorldID::LevelOne),
              (std::vector<TrophyRoadMilestone>{{25, CurrencyType::Hard, 5}}));
    EXPECT_EQ(WorldSettings::GetArenasCount(WorldID::LevelOne), 2);
    EXPECT_EQ(WorldSettings::GetEarningsSoftCurrencyKey(WorldID::LevelOne, 0).id, "world.LevelOne.earnings.0.softCurrency");
}

TEST_F(WorldCatalogueTest, AbsentListsReadEmpty) {
    Json bare = World("LevelOne", 100);
    bare.erase("enemiesPool");
    bare.erase("arenas");
    Catalogue({bare, World("LevelTwo", 100, {"Arenas/Two/0"})});
    EXPECT_TRUE(WorldSettings::GetTrophyRoadMilestones(WorldID::LevelOne).empty());
    // An absent list leaves no entry at all, so the getter above has to turn a null entry into an
    // empty vector.
    EXPECT_EQ(LocalSettings::GetEntry(WorldSettings::GetTrophyRoadMilestonesKey(WorldID::LevelOne)), nullptr);
    EXPECT_TRUE(WorldSettings::GetEnemiesPool(WorldID::LevelOne).empty());
    EXPECT_EQ(WorldSettings::GetArenasCount(WorldID::LevelOne), 0);
    EXPECT_EQ(WorldSettings::GetEnemiesPool(WorldID::LevelTwo), (std::vector<QuogRaceID>{QuogRaceID::Blob, QuogRaceID::Origin}));
    EXPECT_TRUE(WorldSettings::GetEnemiesPool(WorldID::LevelNine).empty());
}

TEST_F(WorldCatalogueTest, TrophyRewardJitterIsSeededByMatchCount) {
    Catalogue({World("LevelOne", 100)});
    std::set<int> seen;
    for (int matches = 0; matches < 200; ++matches) {
        const int first = WorldSettings::GetTrophiesReward(WorldID::LevelOne, 0, matches);
        // Drawn straight after the reward, this number is a fingerprint of the generator's state.
        // Seeding with the match count and drawing once must lead to the same number, so an
        // additional draw inside GetTrophiesReward would fail the check.
        const int next = engine::Random::Range(0, 1000000);
        // The same arguments give the same number, and leave the generator where a reseed would.
        EXPECT_EQ(WorldSettings::GetTrophiesReward(WorldID::LevelOne, 0, matches), first);
        engine::Random::Seed(static_cast<uint64_t>(matches));
        // Only the step of the generator matters here, so the result is dropped. The upper bound
        // is exclusive, hence 6 for a highest jitter of 5; on the base of 20 that gives 15 to 25.
        engine::Random::Range(-5, 6);
        EXPECT_EQ(engine::Random::Range(0, 1000000), next);
        EXPECT_GE(first, 15);
        EXPECT_LE(first, 25);
        seen.insert(first);
    }
    EXPECT_EQ(seen.size(), 11u); // every jitter from -5 to 5 turns up
    // Row 1 has base -6, so the same jitter gives -11 to -1 and a loss never turns into a gain.
    const int last = WorldSettings::GetTrophiesReward(WorldID::LevelOne, 1, 7);
    EXPECT_GE(last, -11);
    EXPECT_LE(last, -1);
}

// Arena templates that build a named object carrying an arena.
void RegisterArenas(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string path = prefix + std::to_string(i);
        // The path is captured by value because the template runs long after this iteration's
        // string is gone.
        engine::Resources::RegisterTemplate(path, [path] {
            engine::GameObject* object = engine::GameObject::Create(path);
            object->AddComponent<ArenaBase>();
            return object;
        });
    }
}

TEST_F(WorldCatalogueTest, ArenasAreBuiltFromTheWorldTemplates) {
    RegisterArenas("Test/Arenas/First/", 3);
    RegisterArenas("Test/Arenas/Second/", 3);
    engine::Resources::RegisterTemplate("Test/Arenas/Plain", [] { return engine::GameObject::Create("Plain"); });
    // Positions 0 and 1 have three usable arenas each, position 2 has none, and position 3 has one
    // unregistered path and one template that builds an object without an ArenaBase.
    Catalogue({World("TutorialWorld", 30, {"Test/Arenas/First/0", "Test/Arenas/First/1", "Test/Arenas/First/2"}),
               World("LevelOne", 100, {"Test/Arenas/Second/0", "Test/Arenas/Second/1", "Test/Arenas/Second/2"}),
               World("LevelTwo", 100), World("LevelThree", 100, {"Test/Arenas/Unregistered", "Test/Arenas/Plain"})});
    QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    ASSERT_NE(database, nullptr);

    // One arena per scene: each is cleared away before the next is built.
    const auto nameOf = [](ArenaBase* arena) {
        if (!arena) return std::string("none");
        // The name is copied before the object is destroyed; the frame that follows lets the
        // destruction take effect.
        std::string name = arena->gameObject()->name();
        engine::Destroy(arena->gameObject());
        engine::World::Get().Frame(0.02f);
        return name;
    };
    std::set<std::string> secondWorld;
    // World 0 gives its last arena whatever the seed, while world 1 draws among its three; 40
    // seeds are enough to see each of them.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        EXPECT_EQ(nameOf(database->CreateRandomArena(0)), "Test/Arenas/First/2");
        const std::string drawn = nameOf(database->CreateRandomArena(1));
        EXPECT_EQ(drawn.rfind("Test/Arenas/Second/", 0), 0u) << drawn;
        secondWorld.insert(drawn);
    }
    EXPECT_EQ(secondWorld.size(), 3u);

    // An arena index outside 0 to 2 falls back to arena 0, below as well as above the range. World
    // 0 honours the index it is given here.
    const struct {
        int world, arena;
        std::string expected;
    } cases[] = {{1, 1, "Test/Arenas/Second/1"}, {1, 7, "Test/Arenas/Second/0"}, {1, 3, "Test/Arenas/Second/0"},
                 {1, -1, "Test/Arenas/Second/0"}, {0, 2, "Test/Arenas/First/2"}};
    for (const auto& c : cases) {
        ArenaBase* arena = database->CreateArena(c.world, c.arena);
        // A null arena skips this check and is then reported by nameOf as "none", instead of
        // crashing the test.
        if (arena) {
            EXPECT_EQ(arena->transform().parent(), nullptr);
        }
        EXPECT_EQ(nameOf(arena), c.expected) << c.world << "/" << c.arena;
    }

    // Each failure returns null and logs its own reason: an empty arena list, an unregistered
    // template, and a built object with no arena on it.
    LogCapture log;
    EXPECT_EQ(database->CreateArena(2, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "World LevelTwo at position 2 has no arena 0"));
    EXPECT_EQ(database->CreateArena(3, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Object template not found: Test/Arenas/Unregistered"));
    EXPECT_EQ(database->CreateArena(3, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "builds no arena"));
}

} // namespace
} // namespace Tarvik
