/*
 * Checks Gradient::Evaluate against colours worked out by hand, with each result passing through
 * ExpectColor. Colour and alpha come from two separate key lists, each blended linearly between
 * neighbouring keys and held beyond its ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/Gradient.h"

using namespace engine;

namespace {
// Compares each channel on its own, so a failure names the case and the time as well as the
// channel.
void ExpectColor(Color got, Color want, const char* label, float at) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << label << " at " << at;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << label << " at " << at;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << label << " at " << at;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << label << " at " << at;
}
} // namespace

TEST(Gradient, EvaluatesColourAndAlphaKeysIndependently) {
    // Colour keys red → green → blue; alpha keys at other times: opaque until 0.2, clear at 1.
    // The colour keys' own alpha (0.3 here) must not leak into the result.
    const Gradient g({{{1, 0, 0, 0.3f}, 0}, {{0, 1, 0, 0.3f}, 0.5f}, {{0, 0, 1, 0.3f}, 1}}, {{1, 0.2f}, {0, 1}});
    struct Row {
        float t;
        Color expected;
    };
    // At 0.25 the colour is halfway from red to green, and alpha is (1 - 0.25) / (1 - 0.2) =
    // 0.9375. At 0.6 the colour is a fifth of the way to blue and alpha is 0.4 / 0.8 = 0.5.
    const std::vector<Row> table = {
        {-1.0f, {1, 0, 0, 1}},       // clamped to 0
        {0.0f, {1, 0, 0, 1}},
        {0.1f, {0.8f, 0.2f, 0, 1}},
        {0.25f, {0.5f, 0.5f, 0, 0.9375f}},
        {0.5f, {0, 1, 0, 0.625f}},
        {0.6f, {0, 0.8f, 0.2f, 0.5f}},
        {1.0f, {0, 0, 1, 0}},
        {3.0f, {0, 0, 1, 0}},        // clamped to 1
    };
    for (const auto& row : table) ExpectColor(g.Evaluate(row.t), row.expected, "three keys", row.t);
}

TEST(Gradient, HoldsOutsideItsKeysAndSortsThem) {
    // Keys inside (0.25, 0.75), given out of order.
    const Gradient g({{{0, 0, 1}, 0.75f}, {{1, 1, 1}, 0.25f}}, {{0.5f, 0.5f}});
    const std::vector<std::pair<float, Color>> table = {
        {0.0f, {1, 1, 1, 0.5f}},
        {0.25f, {1, 1, 1, 0.5f}},
        {0.5f, {0.5f, 0.5f, 1, 0.5f}},
        {0.9f, {0, 0, 1, 0.5f}},
    };
    // A single alpha key holds at every time, so alpha stays 0.5 throughout.
    for (const auto& [t, c] : table) ExpectColor(g.Evaluate(t), c, "held", t);
    EXPECT_EQ(g.colorKeys().front().time, 0.25f);
}

TEST(Gradient, MissingKeysReadAsOpaqueWhiteAndEqualTimesJump) {
    ExpectColor(Gradient().Evaluate(0.4f), {1, 1, 1, 1}, "empty", 0.4f);
    ExpectColor(Gradient({}, {{0.2f, 0}}).Evaluate(0.9f), {1, 1, 1, 0.2f}, "alpha only", 0.9f);
    // Two keys share 0.5, and the later one given wins at exactly that time. Sorting must keep
    // their order, or red would blend towards blue before the jump.
    const Gradient jump({{{1, 0, 0}, 0}, {{1, 0, 0}, 0.5f}, {{0, 0, 1}, 0.5f}, {{0, 0, 1}, 1}}, {});
    ExpectColor(jump.Evaluate(0.49f), {1, 0, 0, 1}, "before the jump", 0.49f);
    ExpectColor(jump.Evaluate(0.5f), {0, 0, 1, 1}, "at the jump", 0.5f);
}
