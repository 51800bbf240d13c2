/*
 * Launches the whole game through RunGame with hand-filled options and judges it from outside, by
 * its exit status, its log lines and the files it leaves. Two tests cover screenshots that fall
 * due in time and too late, and the third covers data folders that are refused. Every run is
 * headless and saves under a folder in the test's temporary directory, which is deleted before the
 * run and again at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/Sprites.h"

TEST(GameMainTest, HeadlessRunWritesScreenshotsAtTheirMoments) {
    // One folder per process: other checkouts may run this test at the same time.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("quogs_gamemain_shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Tarvik::CommandLine options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = (dir / "save").string();
    // The moments are out of order, 0.5 before 0, so both files appearing shows that the list need
    // not be sorted.
    options.screenshots = {{(dir / "late.png").string(), 0.5}, {(dir / "first.png").string(), 0}};
    EXPECT_EQ(Tarvik::RunGame(options), 0);
    for (const char* name : {"first.png", "late.png"}) {
        const auto file = dir / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_EQ(engine::Sprites::PixelSize(file.string()),
                  (engine::Vector2{engine::Display::kDefaultWidth, engine::Display::kDefaultHeight}))
            << name;
    }
    EXPECT_FALSE(engine::Display::IsOpen()); // the run closes what it opened
    engine::Sprites::ClearCache();
    std::filesystem::remove_all(dir);
}

TEST(GameMainTest, ScreenshotAfterTheLastFrameIsReportedAndNotWritten) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "quogs_gamemain_late";
    std::filesystem::remove_all(dir);
    Tarvik::CommandLine options;
    options.headless = true;
    // Three frames end long before moment 10, so the picture is never due. That costs a warning,
    // not the exit status, which stays 0.
    options.frames = 3;
    options.saveDir = (dir / "save").string();
    options.screenshots = {{(dir / "never.png").string(), 10}};
    engine::LogCapture log;
    EXPECT_EQ(Tarvik::RunGame(options), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The run ended before the screenshot"));
    EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
    std::filesystem::remove_all(dir);
}

TEST(GameMainTest, AFolderThatIsNotTheGamesDataIsRefusedUpFrontWithOneLine) {
    const auto root = std::filesystem::path(testing::TempDir()) / ("quogs_gamemain_data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "empty");
    // Only the asset index: the creature types and the worlds are still missing.
    std::filesystem::create_directories(root / "index-only");
    std::filesystem::copy_file(engine::Resources::DataDir() / "AssetDatabase.json", root / "index-only/AssetDatabase.json");
    struct Case {
        std::filesystem::path dir;
        // Part of the expected message, matched as a substring; the folder's path is looked for
        // separately.
        std::string line;
    };
    const Case cases[] = {
        {root / "empty", "holds no game data: AssetDatabase.json is missing"},
        {root / "index-only", "holds no game data: Settings/Quogs/QuogsDatabase.json is missing"},
        {root / "absent", "The data folder does not exist: "},
    };
    // Remembered before the loop, since the runs are given other data folders, and put back after
    // it for later tests in this process.
    const auto shipped = engine::Resources::DataDir();
    for (const Case& c : cases) {
        Tarvik::CommandLine options;
        options.headless = true;
        options.frames = 3;
        options.dataDir = c.dir.string();
        options.saveDir = (root / "save").string();
        // A new capture in each pass, so the count of one line below covers this run alone.
        engine::LogCapture log;
        EXPECT_EQ(Tarvik::RunGame(options), Tarvik::CommandLine::kRefusedStatus) << c.dir;
        // Fatal, because the checks after it read Lines()[0].
        ASSERT_EQ(log.Lines().size(), 1u) << c.dir;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.dir.string()), std::string::npos) << "names the folder";
        EXPECT_FALSE(std::filesystem::exists(root / "save")) << "nothing is opened before the check";
    }
    engine::Resources::SetDataDir(shipped);
    std::filesystem::remove_all(root);
}
