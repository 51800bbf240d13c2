/*
 * Runs RegisterGameLayers against three data directories and checks the layer names, numbers and
 * collision matrix it leaves behind: the shipped data, an asset with faulty entries, and an empty
 * directory. The table is read through static PhysicsLayers calls, so it is shared state and not
 * an object the tests own. In each test the data directory and the LogCapture come before
 * registration, because registration reads the asset and reports its problems at that moment.
 * GameLayers then answers from the table by name, which the tests compare with the raw numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleDataSupport.h"
#include "battle/arena/GameLayers.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PhysicsLayers;
using namespace BattleTests;

class GameLayersTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScene(); }
    void TearDown() override {
        ResetScene();
        // The tests read the same asset from different directories, so a cached copy must not
        // reach the next test.
        engine::Resources::ClearCache();
    }
};

// Use it with registered names: an unknown name resolves to -1, and the answer would then say
// nothing about the intended layers.
bool Collide(const std::string& a, const std::string& b) {
    return PhysicsLayers::LayersCollide(PhysicsLayers::NameToLayer(a), PhysicsLayers::NameToLayer(b));
}

TEST_F(GameLayersTest, ShippedLayersSitAtTheirNumbersWithTheirMatrix) {
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    LogCapture log;
    ASSERT_TRUE(RegisterGameLayers());
    // Even a warning fails here, so the shipped lists must name each other consistently.
    EXPECT_TRUE(log.Lines().empty());

    // Saved scenes and masks spell layers by number, so the numbers must not move.
    const struct {
        const char* name;
        int number;
    } numbers[] = {{"Default", 0},       {"Trigger", 2},        {"Water", 3},          {"Trees", 6},
                   {"Terrain", 11},      {"QuogPlayer0", 12},   {"QuogPlayer4", 16},   {"GhostQuogOpaque0", 18},
                   {"GhostQuogOpaque4", 22}, {"GhostQuog", 24}, {"Finger", 25},        {"QuogSelection", 26},
                   {"TutorialDemo", 9}};
    for (const auto& n : numbers) EXPECT_EQ(PhysicsLayers::NameToLayer(n.name), n.number) << n.name;
    // The player block starts at 12 and the ghost block at 18, which leaves room for player
    // indices up to 5 before the two overlap.
    for (int i = 0; i < GameLayers::kMaxPlayers; ++i) {
        EXPECT_EQ(GameLayers::QuogPlayer(i), 12 + i);
        EXPECT_EQ(GameLayers::GhostQuogOpaque(i), 18 + i);
    }
    EXPECT_EQ(GameLayers::Terrain(), 11);

    const struct {
        const char* a;
        const char* b;
        bool collide;
    } pairs[] = {
        {"QuogPlayer0", "QuogPlayer1", true},       {"QuogPlayer2", "QuogPlayer2", true},
        {"QuogPlayer3", "Terrain", true},           {"GhostQuogOpaque1", "Terrain", true},
        {"GhostQuogOpaque1", "QuogPlayer2", true},  {"GhostQuogOpaque1", "QuogPlayer1", true},
        {"GhostQuogOpaque0", "GhostQuogOpaque3", true},
        // In the void a ghost meets the terrain and other ghosts in the void, no unit.
        {"GhostQuog", "Terrain", true},             {"GhostQuog", "GhostQuog", true},
        {"GhostQuog", "QuogPlayer0", false},        {"GhostQuog", "GhostQuogOpaque2", false},
        // Spell circles and water reach every unit, never the ground.
        {"Finger", "QuogPlayer4", false},           {"Finger", "GhostQuog", false},
        {"Finger", "QuogSelection", true},          {"QuogSelection", "QuogPlayer0", false},
        {"Finger", "Terrain", false},               {"Finger", "Finger", false},
        {"Water", "GhostQuogOpaque0", true},        {"Water", "Terrain", false},
        {"Trees", "QuogPlayer1", true},             {"Trees", "GhostQuog", false},
        {"Terrain", "Terrain", false},
        // The tutorial's demonstration units meet each other and their own ground only.
        {"TutorialDemo", "TutorialDemo", true},     {"TutorialDemo", "QuogPlayer0", false},
        {"TutorialDemo", "Terrain", false},         {"TutorialDemo", "Default", false},
    };
    for (const auto& p : pairs) EXPECT_EQ(Collide(p.a, p.b), p.collide) << p.a << " / " << p.b;

    // Registering again at the next start-up gives the same table, without complaints.
    ASSERT_TRUE(RegisterGameLayers());
    // The same capture has been open since before the first registration, so this covers both
    // runs.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(PhysicsLayers::NameToLayer("GhostQuogOpaque2"), 20);
}

TEST_F(GameLayersTest, BadEntriesAreLoggedAndSkipped) {
    TempDataDir data;
    // Entry 4 reuses number 3, entry 5 has no number, A's list holds an unknown name at index 1,
    // and Ghost is not a layer.
    data.Write("Settings/PhysicsLayers",
               {{"layers", Json::array({{{"number", 0}, {"name", "Default"}}, {{"number", 3}, {"name", "A"}},
                                        {{"number", 4}, {"name", "B"}}, {{"number", 5}, {"name", "C"}},
                                        {{"number", 3}, {"name", "Again"}}, {{"name", "NoNumber"}}})},
                {"collidesWith", {{"A", {"B", "Nope"}}, {"B", Json::array()}, {"Ghost", {"A"}}}}});
    LogCapture log;
    // Faulty entries do not make registration fail; the sound ones around them still count.
    ASSERT_TRUE(RegisterGameLayers());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 3 is named twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layers[5]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "collidesWith.A[1]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "collidesWith.Ghost"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only one of A and B lists the other; they collide"));
    // The first entry to claim a number keeps it, so 3 stays with A and not with Again.
    EXPECT_EQ(PhysicsLayers::NameToLayer("A"), 3);
    EXPECT_TRUE(Collide("A", "B"));
    // A layer meets itself only if its own list says so.
    EXPECT_FALSE(Collide("A", "A"));
    EXPECT_FALSE(Collide("A", "C"));       // A's list leaves C out
    EXPECT_TRUE(Collide("C", "Default"));  // no list on either side
    EXPECT_FALSE(Collide("B", "Default")); // B's list is empty

    // An unknown name answers Default, with a line.
    log.Clear();
    // The fallback is 0 here, whereas NameToLayer answers -1 for an unknown name.
    EXPECT_EQ(GameLayers::QuogPlayer(9), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no physics layer named QuogPlayer9"));
}

TEST_F(GameLayersTest, MissingAssetLeavesTheEngineDefaults) {
    // Nothing is written into the directory, so the asset lookup itself fails.
    TempDataDir data;
    LogCapture log;
    EXPECT_FALSE(RegisterGameLayers());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data asset not found"));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Terrain"), -1);
    // With no table loaded, even two layers without registered names collide.
    EXPECT_TRUE(PhysicsLayers::LayersCollide(0, 7));
}

} // namespace
} // namespace Tarvik
