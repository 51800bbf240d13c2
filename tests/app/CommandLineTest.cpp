#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "engine/core/World.h"

using Tarvik::CommandLine;

TEST(CommandLineTest, ParsesEveryFlag) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "120", "--seconds", "2.5", "--seed", "42", "--save-dir",
                                    "/tmp/s", "--data-dir", "/tmp/d", "--remote-config", "cfg.json"},
                                   c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 120);
    EXPECT_DOUBLE_EQ(*c.seconds, 2.5);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.saveDir, "/tmp/s");
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.remoteConfig, "cfg.json");
}

TEST(CommandLineTest, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seconds", "1s"}, {"--seed", "x"}, {"--bogus"},
    };
    for (const auto& args : bad) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(GameScenesTest, EverySceneOfTheGameIsRegisteredAndLoads) {
    engine::World::Reset();
    Tarvik::RegisterGameScenes();
    // Listed here, not read from the table, so a scene the table drops is caught.
    const std::vector<std::string> scenes = {
        "BootScene",     "Loading",     "StageSelectScene", "QuogSelectionScene", "MatchMakingScene",
        "GameplayScene", "ResultScene", "ShopScene",        "SandboxScene",       "DebugMenuTestScene"};
    EXPECT_EQ(Tarvik::GameSceneNames(), scenes);
    for (const auto& name : scenes) {
        EXPECT_TRUE(engine::World::Get().IsSceneRegistered(name)) << name;
        engine::SceneManager::LoadScene(name);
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
    EXPECT_EQ(c.screenshots, (std::vector<CommandLine::Screenshot>{{"a.png", 2}, {"b.png", 0.5}}));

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
    EXPECT_NE(CommandLine::Usage().find("--screenshot-at"), std::string::npos);
}
