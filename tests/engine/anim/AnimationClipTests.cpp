/*
 * Builds animation clips from JSON and checks what is kept, what is dropped and what is logged.
 * Well-formed data is sampled onto a real object, while faulty data is run through a table of
 * cases, each with its expected error text. A clip without a name is refused, but a faulty track,
 * event, length or loop flag costs only that part and the clip is still made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// The World is emptied before and after each test, so objects made by one cannot be seen by the
// next.
class ClipJsonTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

// Builds a curve of two keys that give only time and value, so the reader has to fill in the
// tangents itself.
nlohmann::json Keys(float t0, float v0, float t1, float v1) {
    return {{"keys", {{{"time", t0}, {"value", v0}}, {{"time", t1}, {"value", v1}}}}};
}
} // namespace

TEST_F(ClipJsonTest, ReadsTracksChannelsEventsAndSamplesThem) {
    const auto json = nlohmann::json{
        {"name", "unit_select"},
        {"loop", true},
        {"tracks",
         {{{"property", "ScaleX"}, {"curve", Keys(0, 1, 0.5f, 1.5f)}},
          {{"property", "PositionY"}, {"curve", Keys(0, 0, 1, 2)}},
          {{"channel", "eyeOpen"}, {"curve", Keys(0, 1, 1, 0)}}}},
        {"events", {{{"time", 0.75}, {"name", "late"}}, {{"time", 0.25}, {"name", "early"}}}},
    };
    const auto clip = AnimationClip::FromJson(json, "test");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "unit_select");
    EXPECT_TRUE(clip->loop());
    EXPECT_FLOAT_EQ(clip->length(), 1.0f); // from the last key, as no length is given
    ASSERT_EQ(clip->tracks().size(), 3u);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].name, "early"); // kept in time order

    GameObject* o = GameObject::Create("u");
    // Position x = 7 and scale y = 3 have no track in the clip. They must come through Sample
    // unchanged, which shows that it writes only the axes it animates.
    o->transform().SetLocalPosition({7, 0});
    o->transform().SetLocalScale({1, 3});
    AnimationChannels channels;
    clip->Sample(0.5f, o->transform(), channels);
    // Each flat-tangent key pair blends smoothly: the midpoint of 0..2 is 1.
    EXPECT_EQ(o->transform().localPosition(), (Vector2{7, 1}));
    EXPECT_EQ(o->transform().localScale(), (Vector2{1.5f, 3}));
    // Channels go into the map under their own name and not onto the transform. Halfway from 1 to
    // 0 is 0.5.
    EXPECT_FLOAT_EQ(channels.at("eyeOpen"), 0.5f);
}

TEST_F(ClipJsonTest, ClipListAndExplicitLength) {
    const auto json = nlohmann::json{
        {"clips", {{{"name", "a"}, {"length", 2.5}}, {{"name", "b"}}, {{"length", 1}}}},
    };
    LogCapture log;
    const auto clips = AnimationClip::ListFromJson(json, "Animations/Unit");
    // The third entry has no name, so it is dropped and the other two are kept. The error below
    // carries the source name passed in, which tells the reader of the log where to look.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips[0]->length(), 2.5f);
    EXPECT_FALSE(clips[0]->loop());
    // With neither a length nor any keys to take one from, the clip is 0 s long.
    EXPECT_FLOAT_EQ(clips[1]->length(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animations/Unit"));
}

TEST_F(ClipJsonTest, MalformedPartsAreSkippedWithAnError) {
    // One faulty input and its outcome. The counts apply only when a clip is made, and the error
    // is a fragment that must occur in an Error line.
    struct Case {
        const char* label;
        nlohmann::json json;
        bool clipMade;
        size_t tracks;
        size_t events;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not an object", nlohmann::json::array(), false, 0, 0, "expected an object"},
        {"no name", {{"length", 1}}, false, 0, 0, "\"name\" must be a non-empty text"},
        {"unknown property",
         {{"name", "c"}, {"tracks", {{{"property", "Colour"}, {"curve", Keys(0, 0, 1, 1)}}}}},
         true, 0, 0, "\"property\" must be"},
        {"track without a curve", {{"name", "c"}, {"tracks", {{{"property", "ScaleX"}}}}}, true, 0, 0, "needs a \"curve\""},
        {"bad curve", {{"name", "c"}, {"tracks", {{{"channel", "tint"}, {"curve", 3}}}}}, true, 0, 0, "Malformed curve"},
        {"bad event", {{"name", "c"}, {"length", 1}, {"events", {{{"time", "soon"}, {"name", "x"}}}}}, true, 0, 0,
         "needs a number \"time\""},
        {"negative length", {{"name", "c"}, {"length", -2}}, true, 0, 0, "\"length\" must be a number of 0 or more"},
        {"bad loop flag", {{"name", "c"}, {"loop", "yes"}}, true, 0, 0, "\"loop\" must be true or false"},
    };
    for (const auto& c : cases) {
        // Opened anew for each case, so an error logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        const auto clip = AnimationClip::FromJson(c.json, "clips.json");
        EXPECT_EQ(static_cast<bool>(clip), c.clipMade) << c.label;
        if (clip) {
            EXPECT_EQ(clip->tracks().size(), c.tracks) << c.label;
            EXPECT_EQ(clip->events().size(), c.events) << c.label;
            // The case with length -2 must not carry the negative value into the clip.
            EXPECT_GE(clip->length(), 0.0f) << c.label;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.label;
    }
}

TEST_F(ClipJsonTest, EventsOutsideTheClipAreClamped) {
    LogCapture log;
    AnimationClip clip("c", 1, false);
    // The clip lasts 1 s, so 3 becomes 1 and -1 becomes 0. The events are added late one first, so
    // front() and back() also check that they are sorted by time.
    clip.AddEvent(3, "late").AddEvent(-1, "early");
    EXPECT_FLOAT_EQ(clip.events().front().time, 0.0f);
    EXPECT_FLOAT_EQ(clip.events().back().time, 1.0f);
    // One message for each of the two moved events.
    EXPECT_EQ(log.Count("lies outside the clip"), 2);
}
