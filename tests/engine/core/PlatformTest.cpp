/*
 * Tests small engine services that other code relies on: enum names, random numbers, the wall
 * clock and data files with object templates. Several of them keep global state, such as the seed,
 * a clock override or the data directory. The clock and resource tests therefore put their
 * overrides back before they end, or later tests in the same process would see them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

using namespace engine;

namespace sample {
// The gap between 0 and 3 shows that names go with values, not with positions.
enum class Fruit { Apple = 0, Pear = 3 };
}
ENGINE_ENUM_NAMES(sample::Fruit, {Apple, "Apple"}, {Pear, "Pear"})

TEST(EnumNamesTest, NamesAndParsing) {
    EXPECT_EQ(EnumName(sample::Fruit::Pear), "Pear");
    // A value without a name is written as its number.
    EXPECT_EQ(EnumName(static_cast<sample::Fruit>(7)), "7");
    EXPECT_EQ(EnumParse<sample::Fruit>("Apple"), sample::Fruit::Apple);
    EXPECT_FALSE(EnumParse<sample::Fruit>("apple").has_value()); // case-sensitive
    EXPECT_EQ(EnumValues<sample::Fruit>().size(), 2u);
}

TEST(RandomTest, RangesRespectTheirEndsAndSeedsRepeat) {
    Random::Seed(42);
    bool sawMin = false, sawMaxMinusOne = false;
    // Four possible results over 2000 draws make it practically certain that both 3 and 6 turn up.
    // The integer range leaves out its upper end, while the float range may reach it.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // With the upper end at or below the lower one, the lower end is returned.
    EXPECT_EQ(Random::Range(5, 5), 5); // empty range
    EXPECT_EQ(Random::Range(5, 2), 5);

    Random::Seed(7);
    const int a1 = Random::Range(0, 1000000);
    const float b1 = Random::Value();
    Random::Seed(7);
    // The repeat holds only if the draws are made in the same order, integer first and then float.
    EXPECT_EQ(Random::Range(0, 1000000), a1);
    EXPECT_EQ(Random::Value(), b1);
}

TEST(WallClockTest, OverrideAdvanceAndIsoRoundTrip) {
    using namespace std::chrono;
    const SystemTime t = sys_days{year{2026} / 12 / 26} + hours{8} + minutes{30} + seconds{5} + milliseconds{250};
    WallClock::SetForTests(t, 60);
    EXPECT_EQ(WallClock::Now(), t);
    EXPECT_EQ(WallClock::UtcOffsetMinutes(), 60);
    const std::string text = WallClock::FormatIso8601Local(t);
    // 08:30:05.25 UTC shown at an offset of 60 minutes: the hour becomes 9, the fraction is padded
    // to seven digits and the offset is appended. Parsing takes the offset off again, so it
    // returns the same instant.
    EXPECT_EQ(text, "2026-12-26T09:30:05.2500000+01:00");
    EXPECT_EQ(WallClock::ParseIso8601(text), t);
    EXPECT_EQ(WallClock::ParseIso8601("2026-12-26T08:30:05.25Z"), t);
    WallClock::Advance(seconds{90});
    EXPECT_DOUBLE_EQ(WallClock::SecondsBetween(t, WallClock::Now()), 90.0);
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00", "2026-12-26T09:30:05+0100x"})
        EXPECT_FALSE(WallClock::ParseIso8601(bad).has_value()) << bad;
    WallClock::ClearOverride();
    EXPECT_FALSE(WallClock::IsOverridden());
}

TEST(ResourcesTest, JsonAssetsAndTemplates) {
    const auto dir = std::filesystem::temp_directory_path() / "quogs-resources-test";
    std::filesystem::create_directories(dir / "Settings");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(dir / "Settings" / "Good.json") << R"({"game": {"victory": 300}})";
    std::ofstream(dir / "Settings" / "Bad.json") << R"({"game": )";
    Resources::SetDataDir(dir);

    const nlohmann::json* good = Resources::LoadJson("Settings/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ((*good)["game"]["victory"], 300);
    // The same pointer means the parsed document is reused, not read again.
    EXPECT_EQ(Resources::LoadJson("Settings/Good"), good); // kept for the run

    LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Settings/Bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.json"));
    EXPECT_EQ(Resources::LoadJson("Settings/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing.json"));

    World::Reset();
    Resources::RegisterTemplate("Effects/Thing", [] { return GameObject::Create("Thing"); });
    GameObject* made = Resources::Instantiate("Effects/Thing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Thing");
    EXPECT_EQ(Resources::Instantiate("Effects/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Effects/Nothing"));
    World::Reset();
    // Point back at the real data before the temporary directory is deleted.
    Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    std::filesystem::remove_all(dir);
}
