/*
 * Checks the text form of the saved progress: writing gives compact JSON in a fixed field order,
 * and reading tolerates missing and unknown fields but refuses values that do not fit. On refusal
 * FromJson returns no record and puts the reason, with the path of the offending field, into its
 * second argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/progress/PlayerProgressData.h"

namespace Tarvik {
namespace {

TEST(PlayerProgressDataTest, WritesCompactJsonInDeclarationOrderWithEnumsAsNumbers) {
    PlayerProgressData data;
    // Filled by position: world index, trophies, world id, matches played, matches until
    // unlocking. Index 0 and id 1 are two different numbers for the same world.
    data.worldProgressEntries.push_back({0, 12, WorldID::TutorialWorld, 3, 0});
    data.quogProgressEntries.push_back({QuogRaceID::Origin, 2});
    const std::string expected =
        R"({"worldProgressEntries":[{"worldIndex":0,"trophiesWon":12,"worldId":1,"matchesPlayed":3,"matchesUntilUnlocking":0}],)"
        R"("quogProgressEntries":[{"quogRaceId":0,"quogLevel":2}]})";
    EXPECT_EQ(data.ToJson(), expected);

    const auto back = PlayerProgressData::FromJson(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->worldProgressEntries, data.worldProgressEntries);
    EXPECT_EQ(back->quogProgressEntries, data.quogProgressEntries);
}

TEST(PlayerProgressDataTest, EmptyRecordKeepsBothArrays) {
    EXPECT_EQ(PlayerProgressData{}.ToJson(), R"({"worldProgressEntries":[],"quogProgressEntries":[]})");
}

TEST(PlayerProgressDataTest, ReadingIgnoresUnknownFieldsAndKeepsDefaultsOfMissingOnes) {
    const auto data = PlayerProgressData::FromJson(
        R"({"extra":{"a":[1,2]},"quogProgressEntries":[{"quogLevel":-1,"note":"x","quogRaceId":13}],)"
        R"("worldProgressEntries":[{"trophiesWon":-4,"worldId":14}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->worldProgressEntries.size(), 1u);
    // The text names only trophiesWon and worldId, so the other three fields stay 0. Negative
    // trophies and level -1 are legal values and are not clamped on reading.
    EXPECT_EQ(data->worldProgressEntries[0], (WorldProgressEntry{0, -4, WorldID::LevelThirteen, 0, 0}));
    ASSERT_EQ(data->quogProgressEntries.size(), 1u);
    EXPECT_EQ(data->quogProgressEntries[0], (QuogProgressEntry{QuogRaceID::Ghost, -1}));

    const auto bare = PlayerProgressData::FromJson("{}");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->worldProgressEntries.empty());
    EXPECT_TRUE(bare->quogProgressEntries.empty());
}

TEST(PlayerProgressDataTest, RecordsThatDoNotFitAreRefusedWithTheReason) {
    // Positions in the reasons start at 0, so in [{},7] the 7 is reported as [1]. Nothing is
    // converted: "12", 1.5 and true are all refused as integers. 3000000000 exceeds the 2147483647
    // of a 32-bit int, and world id 15 lies one past the 14 accepted above. A missing array is
    // fine, but null in its place is not.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not JSON"},
        {"{\"worldProgressEntries\":[", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"\"PlayerProgressData\"", "not a JSON object"},
        {R"({"worldProgressEntries":{}})", "worldProgressEntries is not an array"},
        {R"({"quogProgressEntries":null})", "quogProgressEntries is not an array"},
        {R"({"worldProgressEntries":[{},7]})", "worldProgressEntries[1] is not an object"},
        {R"({"worldProgressEntries":[{"trophiesWon":"12"}]})", "worldProgressEntries[0].trophiesWon is not an integer"},
        {R"({"worldProgressEntries":[{"matchesPlayed":1.5}]})", "worldProgressEntries[0].matchesPlayed is not an integer"},
        {R"({"worldProgressEntries":[{"worldIndex":3000000000}]})", "worldProgressEntries[0].worldIndex is out of range"},
        {R"({"worldProgressEntries":[{"worldId":15}]})", "worldProgressEntries[0].worldId = 15 names no member"},
        {R"({"quogProgressEntries":[{"quogRaceId":-1}]})", "quogProgressEntries[0].quogRaceId = -1 names no member"},
        {R"({"quogProgressEntries":[{"quogLevel":true}]})", "quogProgressEntries[0].quogLevel is not an integer"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(PlayerProgressData::FromJson(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.reason) << c.text;
    }
}

} // namespace
} // namespace Tarvik
