/*
 * Builds a small game catalogue on disk and loads the settings store from it, so matchmaking tests
 * run on numbers they choose themselves. A test describes creatures and worlds as short specs, the
 * asset functions turn these into full JSON records, and Catalogue writes them out, registers a
 * loader and forces the load. Catalogue has to run before anything reads the settings. The fixture
 * clears the timed nightmare offer around each test and drops the store afterwards, so no test
 * sees another's catalogue.
 */
#pragma once
// A small creature and world catalogue with the default matchmaking and game tuning, for the
// opponent-generation tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleDataSupport.h"
#include "battle/matchmaking/MatchMakingSettings.h"
#include "battle/matchmaking/NightmareMode.h"
#include "core/catalogues/DebugSettings.h"
#include "core/catalogues/GameSettings.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/catalogues/WorldsDatabase.h"
#include "engine/core/Random.h"

namespace Tarvik::BattleTests {

// The tests fill this by position, so the order of the fields matters. The defaults give a base
// Elo of 800 + 200 = 1000 and 1000 + 10 * 50 = 1500 at the top level; {"Blob", 900, 100, 0, 0} has
// neither growth nor levels and stays at 1000.
struct QuogSpec {
    std::string id;
    float aiSkill = 800, ratingBase = 200, growth = 50;
    int maxLevel = 10;
    std::vector<std::string> bodyColors = {"#FF0000", "#00FF00", "#0000FF"};
};

// A trophy count of 0 stands for a world without a completion goal, whose pool is never widened.
struct WorldSpec {
    std::string id;
    int trophiesToComplete = 100;
    std::vector<std::string> pool;
};

inline Json QuogAsset(const QuogSpec& q) {
    Json levels = Json::array();
    // Level 0 counts as an entry, so a maximum of 10 writes eleven and a maximum of 0 still writes
    // one.
    for (int level = 0; level <= q.maxLevel; ++level)
        levels.push_back({{"level", level}, {"upgradeCost", level * 100}, {"upgradesIds", Json::array()}});
    Json colors = Json::array();
    for (const auto& body : q.bodyColors) colors.push_back({{"bodyColor", body}, {"eyeColor", "#FFFFFF"}, {"irisColor", "#000000"}});
    return {{"quogRaceId", q.id},
            {"battleTemplate", "Quogs/Battle/" + q.id},
            {"uiTemplate", "Quogs/UI/" + q.id},
            {"visualInfo", {{"bodyMaterial", "Body"}}},
            {"colors", colors},
            {"levelUpgradeEntries", levels},
            {"manaCosts", Json::array()},
            {"nightmareOverrides", {{"levelUpgradeEntries", levels}, {"manaCosts", Json::array()}}},
            {"aiSkill", q.aiSkill},
            {"upgradeRatingBase", q.ratingBase},
            {"upgradeRatingGrowth", q.growth}};
}

// Only the id, the trophy count and the pool vary between worlds; the rest is filler that gives
// the loader a complete record.
inline Json WorldAsset(const WorldSpec& w) {
    return {{"worldID", w.id},
            {"analyticsName", w.id},
            {"arenas", Json::array({"Arenas/" + w.id + "/0"})},
            {"trophiesToComplete", w.trophiesToComplete},
            {"stageIcon", "Icons/" + w.id},
            {"chunkColor", "#336699"},
            {"stageName", w.id},
            {"earnings", Json::array({{{"trophies", 20}, {"softCurrency", 70}}})},
            {"enemiesPool", w.pool}};
}

class MatchMakingTest : public ::testing::Test {
protected:
    void SetUp() override { NightmareMode::SetTimedOfferQuog(nullptr); }
    // The offer is static state and the store is shared, so both are reset here even when a test
    // stops early on a failed assertion.
    void TearDown() override {
        NightmareMode::SetTimedOfferQuog(nullptr);
        ForgetStore();
    }

    // Writes the catalogue and builds the store from it; `extra` adds settings first.
    void Catalogue(const std::vector<QuogSpec>& quogs, const std::vector<WorldSpec>& worlds,
                   std::function<void(GameSettings&, DebugSettings&, MatchMakingSettings&)> tune = nullptr) {
        Json quogPaths = Json::array();
        for (const auto& q : quogs) {
            data.Write("Settings/Quogs/" + q.id, QuogAsset(q));
            quogPaths.push_back("Settings/Quogs/" + q.id);
        }
        // The database lists the creatures in the order of the specs. This is the catalogue order
        // that the candidate tests rely on.
        data.Write("Settings/Quogs/QuogsDatabase", {{"allQuogs", quogPaths}});
        Json worldPaths = Json::array();
        for (const auto& w : worlds) {
            data.Write("Settings/Worlds/" + w.id, WorldAsset(w));
            worldPaths.push_back("Settings/Worlds/" + w.id);
        }
        data.Write("Settings/Worlds/WorldsDatabase", {{"allWorlds", worldPaths}});
        GameSettings game;
        DebugSettings debug;
        MatchMakingSettings matchMaking;
        if (tune) tune(game, debug, matchMaking);
        // Captures copies of the tuned settings, so the loader doesn't depend on the locals of
        // this call.
        UseStoreLoadedBy([=] {
            game.ApplyToLocalSettings();
            debug.ApplyToLocalSettings();
            MatchMakingSettings::ApplyToLocalSettings(matchMaking);
            QuogsDatabase::Load("Settings/Quogs/QuogsDatabase");
            WorldsDatabase::Load("Settings/Worlds/WorldsDatabase");
        });
        engine::LogCapture quiet;
        // The store loads on first use. Asking for it here, under the log capture, brings any
        // loading error out now rather than in the middle of a test.
        LocalSettings::instance();
        for (const auto& line : quiet.Lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "catalogue: " << line.text;
    }

    TempDataDir data;
};

// Arguments in the order skill, upgrades, victories. Human(1000, 100, 3) has an Elo of 1100.
inline EloInfo Human(float skill, float upgrades, int victories) {
    EloInfo elo;
    elo.skill = skill;
    elo.upgrades = upgrades;
    elo.victories = victories;
    return elo;
}

} // namespace Tarvik::BattleTests
