/*
 * Checks a weighted random pick, a currency-to-sprite lookup, a polygon area and vector arithmetic
 * against results worked out by hand. The pick draws from one shared generator, so the tests that
 * rely on drawn values seed it first. The tests of bad input open a LogCapture before the call,
 * then check both the fallback value and the logged line, because the fallback alone can look like
 * a normal result.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/util/Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tarvik {
namespace {

using engine::LogLevel;
using engine::Vector2;
using Helper::Distribution::GetRandomButWeight;

// Kept whole because it contains the function's name: the short name alone would also match other
// messages of the same function.
const char* const kAllZero = "Something's got wrong with GetRandomButWeight";

TEST(GetRandomButWeightTest, ZeroWeightNeverWins) {
    engine::Random::Seed(1234);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(GetRandomButWeight<std::string>({{"A", 0}, {"B", 5}}), "B");
        // The zero weight sits between two real ones here. The running sums are 3, 3 and 4, so a
        // draw of 3 must skip B and land on C.
        ASSERT_NE(GetRandomButWeight<std::string>({{"A", 3}, {"B", 0}, {"C", 1}}), "B");
    }
}

TEST(GetRandomButWeightTest, AllZeroWarnsAndReturnsTheFirstKey) {
    engine::LogCapture capture;
    EXPECT_EQ(GetRandomButWeight<std::string>({{"A", 0}, {"B", 0}}), "A");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, kAllZero));
}

TEST(GetRandomButWeightTest, EmptyLogsAnErrorAndReturnsTheDefault) {
    engine::LogCapture capture;
    EXPECT_EQ(GetRandomButWeight<int>({}), 0);
    EXPECT_EQ(GetRandomButWeight<std::string>({}), "");
    // Two empty calls were made above, one for each key type, and they account for the two
    // matching lines.
    EXPECT_EQ(capture.Count("GetRandomButWeight"), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GetRandomButWeight"));
}

TEST(GetRandomButWeightTest, NegativeWeightCountsAsZero) {
    engine::Random::Seed(5);
    engine::LogCapture capture;
    // With -4 taken as 0 the weights sum to 1, so key 2 wins each draw. Added as it stands, -4
    // would make the sum -3.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(GetRandomButWeight<int>({{1, -4}, {2, 1}}), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "negative weight"));
    // One positive weight remains, so the warning for an all-zero list must stay out of the log.
    EXPECT_FALSE(capture.Contains(kAllZero));
}

TEST(GetRandomButWeightTest, DrawsRoughlyInProportion) {
    engine::Random::Seed(42);
    const std::vector<std::pair<char, int>> weights = {{'a', 1}, {'b', 3}, {'c', 6}};
    std::map<char, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[GetRandomButWeight(weights)];
    // The weights sum to 10, so 'a' expects 1/10 of the draws, about 2000 of 20000. The margin of
    // 0.02 is 400 draws, more than five standard deviations for each of the three keys.
    EXPECT_NEAR(counts['a'] / double(draws), 0.1, 0.02);
    EXPECT_NEAR(counts['b'] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(counts['c'] / double(draws), 0.6, 0.02);
}

TEST(GetRandomButWeightTest, FollowsTheDrawOfTheSharedGenerator) {
    // r in [0, 10): below 2 picks x, below 5 picks y, else z.
    const std::vector<std::pair<char, int>> weights = {{'x', 2}, {'y', 3}, {'z', 5}};
    for (uint64_t seed = 0; seed < 50; ++seed) {
        engine::Random::Seed(seed);
        const int r = engine::Random::Range(0, 10);
        const char expected = r < 2 ? 'x' : r < 5 ? 'y' : 'z';
        // Range above used up a draw. Seeding again rewinds the generator, so the pick sees the
        // same r; without this it would work from the second number of the sequence.
        engine::Random::Seed(seed);
        ASSERT_EQ(GetRandomButWeight(weights), expected) << "seed " << seed;
    }
}

TEST(CurrencyTypeToSpriteIndexTest, MapsEachCurrencyToItsIcon) {
    EXPECT_EQ(Helper::GUI::CurrencyTypeToSpriteIndex(CurrencyType::Soft), 0);
    EXPECT_EQ(Helper::GUI::CurrencyTypeToSpriteIndex(CurrencyType::Hard), 1);
    EXPECT_EQ(Helper::GUI::CurrencyTypeToSpriteIndex(CurrencyType::QuogPoints), 3);
}

TEST(CurrencyTypeToSpriteIndexTest, UnknownValueWarnsAndGivesZero) {
    engine::LogCapture capture;
    EXPECT_EQ(Helper::GUI::CurrencyTypeToSpriteIndex(static_cast<CurrencyType>(7)), 0);
    // Index 0 is also the answer for Soft, so only the warning shows that the value was not
    // recognised.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "An unknown currency type"));
}

TEST(CalculateAreaTest, Table) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float area;
    };
    // Point order must not give a negative area: the clockwise square is 4, not -4. The concave L
    // is a 2 by 2 square less a 1 by 1 corner, so 3.
    const Case cases[] = {
        {"none", {}, 0},
        {"two points", {{0, 0}, {4, 4}}, 0},
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
        {"right triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
        {"offset rectangle", {{-3, -1}, {2, -1}, {2, 1}, {-3, 1}}, 10},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Helper::Math::CalculateArea(c.points), c.area) << c.name;
}

TEST(Vector2Test, Arithmetic) {
    const Vector2 a{3, 4}, b{1, -2};
    EXPECT_EQ(a + b, Vector2(4, 2));
    EXPECT_EQ(a - b, Vector2(2, 6));
    EXPECT_EQ(a * 2.0f, Vector2(6, 8));
    EXPECT_EQ(2.0f * a, Vector2(6, 8));
    EXPECT_EQ(a / 2.0f, Vector2(1.5f, 2));
    EXPECT_EQ(-a, Vector2(-3, -4));
    // 3 * 1 + 4 * -2 = -5. The distance below comes from a - b = (2, 6), and 4 + 36 = 40.
    EXPECT_FLOAT_EQ(Vector2::Dot(a, b), -5);
    EXPECT_FLOAT_EQ(a.Length(), 5);
    EXPECT_FLOAT_EQ(Vector2::Distance(a, b), std::sqrt(40.0f));
    const Vector2 n = a.Normalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_EQ(Vector2{}.Normalized(), Vector2{}); // no NaN from a zero vector
}

} // namespace
} // namespace Tarvik
