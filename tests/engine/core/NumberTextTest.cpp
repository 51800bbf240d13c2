// The two number rules: a number's default decimal text and rounding halves to even.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../TableCases.h"
#include "engine/core/NumberText.h"

namespace {

using engine::NumberText;
using Tarvik::Tests::CaseName;

// One value and the text expected for it. The name becomes part of the test's name through
// CaseName. GoogleTest needs those suffixes to be unique, so two rows must not share a name.
struct DecimalCase {
    const char* name;
    float value;
    const char* text;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

// Compares text exactly, so a trailing zero or a needless decimal point fails. 0.1f is stored as
// roughly 0.1000000015, but "0.1" already reads back as that float, so no further digits may
// appear.
TEST_P(DecimalTextTest, IsTheShortestTextThatReadsBackTheSame) {
    EXPECT_EQ(NumberText::Decimal(GetParam().value), GetParam().text);
}

const DecimalCase kDecimalCases[] = {
    {"a whole number", 2, "2"},
    {"a half", 1.5f, "1.5"},
    {"a tenth, not its float expansion", 0.1f, "0.1"},
    {"a multiplier of 1.25", 1.25f, "1.25"},
    {"negative", -3.75f, "-3.75"},
    {"zero", 0, "0"},
    {"a hundred", 100, "100"},
};
INSTANTIATE_TEST_SUITE_P(, DecimalTextTest, ::testing::ValuesIn(kDecimalCases), CaseName{});

TEST(NumberTextTest, DoublesAndWholeNumbersReadTheSameWay) {
    EXPECT_EQ(NumberText::Decimal(2.0), "2");
    EXPECT_EQ(NumberText::Decimal(1.5), "1.5");
    // The double 0.1 is a different number from 0.1f, yet its shortest text is the same.
    EXPECT_EQ(NumberText::Decimal(0.1), "0.1");
    EXPECT_EQ(NumberText::Decimal(42), "42");
    EXPECT_EQ(NumberText::Decimal(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(NumberText::Decimal(-std::numeric_limits<float>::infinity()), "-inf");
}

struct RoundCase {
    const char* name;
    float value;
    int rounded;
};

class HalfToEvenTest : public ::testing::TestWithParam<RoundCase> {};

// Checks the int and float forms against one expected value. A result of -0.0 for -0.5 would pass
// too, as it compares equal to 0.
TEST_P(HalfToEvenTest, RoundsToTheNearestAndHalvesToTheEvenNeighbour) {
    EXPECT_EQ(NumberText::RoundHalfToEvenInt(GetParam().value), GetParam().rounded);
    EXPECT_EQ(NumberText::RoundHalfToEven(GetParam().value), static_cast<float>(GetParam().rounded));
}

// The halves matter most: 2.5 and 3.5 go to 2 and 4, where rounding halves up would give 3 and 4.
const RoundCase kRoundCases[] = {
    {"2.5 down to 2", 2.5f, 2},    {"3.5 up to 4", 3.5f, 4},       {"0.5 down to 0", 0.5f, 0},
    {"-0.5 up to 0", -0.5f, 0},     {"-1.5 down to -2", -1.5f, -2}, {"2.4 to 2", 2.4f, 2},
    {"2.6 to 3", 2.6f, 3},          {"an exact 7", 7, 7},
};
INSTANTIATE_TEST_SUITE_P(, HalfToEvenTest, ::testing::ValuesIn(kRoundCases), CaseName{});

TEST(NumberTextTest, RoundingToAnIntSaturatesAndReadsNaNAsZero) {
    // Converting an out-of-range float to int is undefined in C++, so the limits have to be
    // applied before the cast.
    EXPECT_EQ(NumberText::RoundHalfToEvenInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(NumberText::RoundHalfToEvenInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(NumberText::RoundHalfToEvenInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(NumberText::RoundHalfToEven(2.5), 2.0);
}

} // namespace
