/*
 * Feeds argument lists to CommandLine::Parse and checks the options or the error text that come
 * back, without starting the game. A table holds the refused lists, one test per row, and separate
 * tests cover the match flags and the pairing of screenshots with their moments. One further test
 * loads each registered scene in turn, so a scene name accepted on the command line leads to
 * something that loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableCases.h"
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "engine/core/World.h"

using Tarvik::CommandLine;

TEST(CommandLineTest, ParsesEveryFlag) {
    CommandLine c;
    std::string error;
    // The list begins with the first flag; there is no program name in front. The flags that need
    // --match or cannot be combined with it have a test of their own below.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "120", "--seconds", "2.5", "--seed", "42", "--save-dir",
                                    "/tmp/s", "--data-dir", "/tmp/d", "--remote-config", "cfg.json", "--notification-data", "Day3"},
                                   c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 120);
    EXPECT_DOUBLE_EQ(*c.seconds, 2.5);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.saveDir, "/tmp/s");
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.remoteConfig, "cfg.json");
    EXPECT_EQ(c.notificationData, "Day3");
}

// One refused command line. The name labels the test, so it must differ from row to row, as gtest
// does not accept the same parameter name twice.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* error; // a fragment of the one error line
};

class CommandLineRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Three demands on a refusal: Parse returns false, the text names the problem, and it stays on one
// line. Only a fragment is searched for, so the rest of the wording may change without touching
// the table.
TEST_P(CommandLineRefusalTest, RefusesWithOneClearError) {
    CommandLine c;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, c, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The rows cover missing and empty values, malformed numbers, a flag standing where a value
// belongs, and flags that need or exclude one another. The words nan and inf have rows because the
// standard number parsers accept them, so Parse must turn them away itself. The value -h is
// refused because it is a flag, not because of its dash: '-odd name' is accepted further down.
const RefusalCase kRefusals[] = {
    {"frames without value", {"--frames"}, "--frames needs a value"},
    {"frames in words", {"--frames", "ten"}, "--frames needs a whole number, got 'ten'"},
    {"negative frames", {"--frames", "-3"}, "got '-3'"},
    {"seconds with a unit", {"--seconds", "1s"}, "--seconds needs a number of seconds, got '1s'"},
    {"seconds nan", {"--seconds", "nan"}, "--seconds needs a number of seconds, got 'nan'"},
    {"seconds inf", {"--seconds", "inf"}, "got 'inf'"},
    {"seconds infinity", {"--seconds", "infinity"}, "got 'infinity'"},
    {"seconds negative", {"--seconds", "-1"}, "got '-1'"},
    {"screenshot at nan", {"--screenshot", "a.png", "--screenshot-at", "nan"}, "--screenshot-at needs a number of seconds, got 'nan'"},
    {"screenshot at inf", {"--screenshot", "a.png", "--screenshot-at", "inf"}, "got 'inf'"},
    {"seed in words", {"--seed", "x"}, "--seed needs a whole number"},
    {"unknown flag", {"--bogus"}, "unknown argument '--bogus'"},
    {"empty save folder", {"--save-dir", ""}, "--save-dir needs a value, got an empty one"},
    {"empty data folder", {"--data-dir", ""}, "--data-dir needs a value, got an empty one"},
    {"empty remote source", {"--remote-config", ""}, "--remote-config needs a value, got an empty one"},
    {"empty screenshot file", {"--screenshot", "", "--screenshot-at", "1"}, "--screenshot needs a value"},
    {"flag as remote source", {"--remote-config", "--headless"}, "--remote-config needs a value, got the flag '--headless'"},
    {"flag as save folder", {"--save-dir", "--match"}, "got the flag '--match'"},
    {"help as a value", {"--data-dir", "-h"}, "got the flag '-h'"},
    {"world without match", {"--world", "1"}, "--world needs --match"},
    {"quog without match", {"--headless", "--quog", "Origin"}, "--quog needs --match"},
    {"ai all without match", {"--ai-all"}, "--ai-all needs --match"},
    {"unknown quog", {"--match", "--quog", "Dragon"}, "--quog needs a creature type name"},
    {"negative world", {"--match", "--world", "-1"}, "--world needs a world position"},
    {"level without match", {"--level", "3"}, "--level needs --match"},
    {"unknown scene", {"--scene", "Nowhere"}, "--scene needs a scene name such as SandboxScene, got 'Nowhere'"},
    {"scene and match", {"--match", "--scene", "SandboxScene"}, "--scene and --match both choose the first scene"},
    {"negative level", {"--match", "--level", "-1"}, "--level needs a level"},
    {"level in words", {"--match", "--level", "top"}, "--level needs a level (0, 1, ...), got 'top'"},
};
INSTANTIATE_TEST_SUITE_P(, CommandLineRefusalTest, testing::ValuesIn(kRefusals), Tarvik::Tests::CaseName{});

// --match comes last on purpose. The flags that need it must not be refused as they are read, only
// after the whole list is known.
TEST(CommandLineTest, TheMatchFlagsGoTogether) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--world", "2", "--quog", "Virus", "--ai-all", "--match"}, c, error)) << error;
    EXPECT_FALSE(c.level) << "the saved level unless asked";
    ASSERT_TRUE(CommandLine::Parse({"--world", "2", "--quog", "Virus", "--ai-all", "--level", "5", "--match"}, c, error))
        << error;
    EXPECT_EQ(c.level, 5);
    EXPECT_TRUE(c.match);
    EXPECT_TRUE(c.aiAll);
    EXPECT_EQ(c.world, 2);
    EXPECT_EQ(c.quog, "Virus");
    ASSERT_TRUE(CommandLine::Parse({"--scene", "SandboxScene", "--headless"}, c, error)) << error;
    EXPECT_EQ(c.scene, "SandboxScene");
    // The same object held match = true from the parse before, so this shows that Parse starts
    // from fresh options and does not add to the old ones.
    EXPECT_FALSE(c.match);
    // A value may still start with one dash or hold spaces.
    ASSERT_TRUE(CommandLine::Parse({"--save-dir", "-odd name", "--seconds", "0"}, c, error)) << error;
    EXPECT_EQ(c.saveDir, "-odd name");
    EXPECT_DOUBLE_EQ(*c.seconds, 0);
}

TEST(GameScenesTest, EverySceneOfTheGameIsRegisteredAndLoads) {
    engine::World::Reset();
    Tarvik::RegisterGameScenes();
    // Listed here, not read from the table, so a scene the table drops is caught.
    const std::vector<std::string> scenes = {
        "BootScene",     "Loading",     "StageSelectScene", "QuogSelectionScene", "MatchMakingScene",
        "GameplayScene", "ResultScene", "ShopScene",        "SandboxScene",       "DebugMenuTestScene"};
    // Compares the order as well as the names, so moving a scene in the table fails here too.
    EXPECT_EQ(Tarvik::GameSceneNames(), scenes);
    for (const auto& name : scenes) {
        EXPECT_TRUE(engine::World::Get().IsSceneRegistered(name)) << name;
        engine::SceneManager::LoadScene(name);
        // One frame is given for the change, after which the new scene must be the active one.
        engine::World::Get().Frame(0.01f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), name);
    }
    engine::World::Reset();
}

TEST(CommandLineTest, PairsScreenshotsWithTheirMomentsInOrder) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--screenshot", "a.png", "--screenshot-at", "2", "--screenshot-at", "0.5", "--screenshot",
                                    "b.png"},
                                   c, error))
        << error;
    // The first file takes the first moment and the second file the second, even when the flags
    // are mixed. The result keeps the order given and is not sorted by time: a.png at 2 s stays
    // ahead of b.png at 0.5 s.
    EXPECT_EQ(c.screenshots, (std::vector<CommandLine::Screenshot>{{"a.png", 2}, {"b.png", 0.5}}));

    // Each row needs at least one argument, because the loop prints args.back() when a check
    // fails. The first two rows leave a file or a moment without its partner.
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot", "a.png"},                                 // no moment
        {"--screenshot-at", "1"},                                  // no file
        {"--screenshot", "a.png", "--screenshot-at", "soon"},
        {"--screenshot", "a.png", "--screenshot-at", "-1"},
        {"--screenshot"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
    // The help text has to mention the flag, so that it can be found without reading the code.
    EXPECT_NE(CommandLine::Usage().find("--screenshot-at"), std::string::npos);
}
