#include "engine/core/Curve.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Curve;
using engine::Keyframe;
using engine::LogCapture;
using engine::LogLevel;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float time;
    float expected;
};

void ExpectSamples(const Curve& curve, const std::vector<Sample>& samples) {
    for (const auto& [time, expected] : samples) EXPECT_NEAR(curve.Evaluate(time), expected, 1e-5f) << "t=" << time;
}

TEST(Curve, EmptySingleAndLinearCurves) {
    ExpectSamples(Curve(), {{-1, 0}, {0, 0}, {5, 0}});
    ExpectSamples(Curve::Constant(2.5f), {{-100, 2.5f}, {0, 2.5f}, {100, 2.5f}});
    // A single key anywhere in time is constant, whatever its tangents.
    ExpectSamples(Curve({{3, -1, 7, 7}}), {{0, -1}, {3, -1}, {9, -1}});
    // Clamped on both sides, straight in between.
    ExpectSamples(Curve::Linear(1, 10, 3, 20), {{0, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {2.9f, 19.5f}, {3, 20}, {4, 20}});
    // Equal times: a jump at that time.
    ExpectSamples(Curve::Linear(1, 0, 1, 5), {{0.5f, 0}, {1, 5}, {2, 5}});
}

TEST(Curve, HermiteSegmentsScaleTangentsBySegmentLength) {
    // Flat tangents on a unit segment give the smoothstep polynomial 3s^2 - 2s^3.
    ExpectSamples(Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    // Same shape stretched over 4 time units and shifted: still the smoothstep.
    ExpectSamples(Curve({{2, 1, 0, 0}, {6, 3, 0, 0}}), {{3, 1 + 2 * 0.15625f}, {4, 2}, {5, 1 + 2 * 0.84375f}});
    // Tangent 1 (per time unit) over a 2-unit segment between equal values:
    // h10(0.5) * 1 * 2 = 0.25. Without the scaling this would be 0.125.
    ExpectSamples(Curve({{0, 0, 0, 1}, {2, 0, 0, 0}}), {{1, 0.25f}});
    // Tangents that match the chord reproduce the straight line exactly.
    ExpectSamples(Curve({{0, 0, 0.5f, 0.5f}, {4, 2, 0.5f, 0.5f}}), {{1, 0.5f}, {2, 1}, {3, 1.5f}});
}

TEST(Curve, SlopeAtAKeyIsItsTangent) {
    const Curve curve({{0, 1, 0, 3}, {2, 0, -1.5f, 0}, {5, 4, 0, 0}});
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 3.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(2) - curve.Evaluate(2 - h)) / h, -1.5f, 1e-2f);
    // Keys are passed through exactly.
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
}

TEST(Curve, InfiniteTangentHoldsUntilTheNextKey) {
    ExpectSamples(Curve({{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 0, 0, 0}}), {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}});
    // An infinite in-tangent on the later key steps the segment before it too.
    ExpectSamples(Curve({{0, 1, 0, 0}, {1, 5, -kInf, 0}}), {{0.5f, 1}, {1, 5}, {3, 5}});
}

TEST(Curve, KeysAreSortedByTime) {
    const Curve curve({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[2].time, 2);
    ExpectSamples(curve, {{-1, 0}, {1, 10}, {3, 20}});
}

TEST(Curve, FromJsonReadsKeysAndTangents) {
    LogCapture log;
    const auto json = nlohmann::json::parse(R"({"keys":[
        {"time":0,"value":0,"inTangent":0,"outTangent":"Infinity"},
        {"time":1,"value":2,"inTangent":0.5,"outTangent":-0.25},
        {"time":3,"value":4}]})");
    const Curve curve = Curve::FromJson(json, "Settings/Test");
    EXPECT_TRUE(log.Lines().empty());
    const std::vector<Keyframe> expected{{0, 0, 0, kInf}, {1, 2, 0.5f, -0.25f}, {3, 4, 0, 0}};
    EXPECT_EQ(curve.Keys(), expected);
    EXPECT_EQ(curve.Evaluate(0.5f), 0); // the step
}

TEST(Curve, FromJsonEmptyKeysIsTheEmptyCurve) {
    LogCapture log;
    EXPECT_TRUE(Curve::FromJson(nlohmann::json::parse(R"({"keys":[]})"), "c").Empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Curve, FromJsonUnsortedKeysAreSortedWithAWarning) {
    LogCapture log;
    const auto json = nlohmann::json::parse(R"({"keys":[{"time":1,"value":1},{"time":0,"value":0}]})");
    const Curve curve = Curve::FromJson(json, "Settings/Unsorted");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings/Unsorted"));
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
}

TEST(Curve, FromJsonMalformedLogsWithContextAndGivesEmptyCurve) {
    const std::vector<std::string> cases{
        R"([1,2])",
        R"("curve")",
        R"({})",
        R"({"keys":{"time":0}})",
        R"({"keys":[1]})",
        R"({"keys":[{"value":1}]})",
        R"({"keys":[{"time":"0","value":1}]})",
        R"({"keys":[{"time":0}]})",
        R"({"keys":[{"time":0,"value":true}]})",
        R"({"keys":[{"time":0,"value":1e300}]})",
        R"({"keys":[{"time":0,"value":1,"inTangent":"steep"}]})",
        R"({"keys":[{"time":0,"value":1,"outTangent":null}]})",
        R"({"keys":[{"time":0,"value":1},{"time":1,"value":2,"inTangent":[0]}]})",
    };
    for (const auto& text : cases) {
        LogCapture log;
        const Curve curve = Curve::FromJson(nlohmann::json::parse(text), "Settings/Broken");
        EXPECT_TRUE(curve.Empty()) << text;
        EXPECT_EQ(curve.Evaluate(0.5f), 0) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed curve in Settings/Broken")) << text;
    }
}

} // namespace
