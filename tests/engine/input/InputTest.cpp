/*
 * Drives Input through its Inject calls and reads back what the game sees after each Input::Poll.
 * Injected events wait in a queue: a poll turns them into touches, button edges, wheel deltas or
 * application callbacks, and one poll stands for one frame. Touch phases are spread over polls so
 * that none is lost, while system events are delivered together and in order. Input is static
 * state shared by the tests, so the fixture clears it around each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {
class InputTest : public ::testing::Test {
protected:
    // Reset runs on both sides of a test, so a touch or queued event left by one cannot show up in
    // the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// The phase of touch `id` after each of `polls` polls ('-' when it is not down).
std::string PhasesOf(int id, int polls) {
    // Each poll adds one character, so the string's length equals `polls` and the position of a
    // letter is the frame it was seen in.
    std::string out;
    for (int i = 0; i < polls; ++i) {
        Input::Poll();
        char c = '-';
        // The phase's number indexes "BMSE", which relies on TouchPhase being ordered Began,
        // Moved, Stationary, Ended from 0; reordering that enum would change the letters.
        for (const auto& t : Input::touches())
            if (t.fingerId == id) c = "BMSE"[static_cast<int>(t.phase)];
        out += c;
    }
    return out;
}
} // namespace

TEST_F(InputTest, TouchPhasesComeInOrderOneChangePerFrame) {
    struct Case {
        const char* what;
        std::function<void()> inject;
        const char* phases;
    };
    // A trailing '-' checks that an ended touch is gone on the next poll. "BE-" means that a begin
    // and an end queued together take two polls, with the third finding no touch.
    const std::vector<Case> cases = {
        {"a held press turns stationary",
         [] { Input::InjectTouchBegin(1, {5, 5}); }, "BSS"},
        {"a tap inside one frame still shows both phases",
         [] { Input::InjectTouchBegin(1, {5, 5}); Input::InjectTouchEnd(1, {5, 5}); }, "BE-"},
        {"moves in one frame merge",
         [] { Input::InjectTouchBegin(1, {0, 0}); Input::InjectTouchMove(1, {1, 0}); Input::InjectTouchMove(1, {2, 0}); Input::InjectTouchEnd(1, {2, 0}); },
         "BME-"},
        {"a drag plays one step per frame", [] { Input::InjectDrag(1, {0, 0}, {8, 4}, 3); }, "BMMME-"},
        {"events for a touch that is not down are ignored",
         [] { Input::InjectTouchMove(4, {1, 1}); Input::InjectTouchEnd(4, {1, 1}); Input::InjectTouchBegin(1, {0, 0}); }, "BS"},
    };
    // The length of the expected string sets how many polls run, and the reset gives each case an
    // empty queue and no touch held over from the case before.
    for (const Case& c : cases) {
        Input::Reset();
        c.inject();
        const std::string expected = c.phases;
        EXPECT_EQ(PhasesOf(1, static_cast<int>(expected.size())), expected) << c.what;
    }
}

TEST_F(InputTest, DragReportsDeltasAndDistanceFromItsStart) {
    // Four steps over (40, 20) make (10, 5) a step. The drag lasts six polls: the begin, four
    // moves and the end, where begin and end carry a zero delta.
    Input::InjectDrag(2, {10, 20}, {50, 40}, 4);
    Vector2 sum{};
    std::vector<Vector2> deltas;
    for (int i = 0; i < 6; ++i) {
        Input::Poll();
        // Asserted rather than expected, because the lines below read touch 0.
        ASSERT_EQ(Input::touchCount(), 1);
        const auto& t = Input::GetTouch(0);
        EXPECT_EQ(t.startPosition, (Vector2{10, 20}));
        sum += t.deltaPosition;
        deltas.push_back(t.deltaPosition);
        if (t.phase == TouchPhase::Ended) {
            EXPECT_EQ(t.position, (Vector2{50, 40}));
            EXPECT_EQ(t.position - t.startPosition, (Vector2{40, 20}));
        }
    }
    EXPECT_EQ(sum, (Vector2{40, 20}));
    EXPECT_EQ(deltas, (std::vector<Vector2>{{0, 0}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {0, 0}}));
    Input::Poll();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTwoTouches) {
    Input::InjectTouchBegin(1, {100, 100});
    Input::InjectTouchBegin(2, {200, 100});
    Input::Poll();
    ASSERT_EQ(Input::touchCount(), 2);
    Input::InjectTouchMove(1, {90, 100});
    Input::InjectTouchMove(2, {230, 100});
    Input::Poll();
    ASSERT_EQ(Input::touchCount(), 2);
    const auto& a = Input::GetTouch(0);
    // The order of the two touches does not matter here, as the distance is the same either way.
    const auto& b = Input::GetTouch(1);
    // The pinch measure: distance now minus distance a frame ago.
    const float now = Vector2::Distance(a.position, b.position);
    // Position minus delta is where a finger was one poll ago: 90 + 10 = 100 and 230 - 30 = 200,
    // so 100 apart before and 140 now, a spread of 40.
    const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    EXPECT_FLOAT_EQ(now - before, 40);
}

TEST_F(InputTest, MouseIsTouchZeroWithButtonEdgesAndWheel) {
    Input::InjectMouseMove({30, 40});
    Input::Poll();
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
    EXPECT_EQ(Input::touchCount(), 0); // hovering is no touch

    Input::InjectMouseButton(0, true, {30, 40});
    Input::InjectWheel({0, 1});
    // Wheel events that arrive before the same poll add up, here 1 + 2 = 3.
    Input::InjectWheel({0, 2});
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseTouchId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::InjectMouseMove({35, 40});
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The wheel delta belongs to a single poll, so with no new wheel event it falls back to zero,
    // while the held button stays down.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));

    Input::InjectMouseButton(0, false, {35, 40});
    Input::Poll();
    // In the poll of the release the button already reads as up, yet its touch is still listed
    // once, as Ended.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // The right button is a button only.
    Input::InjectMouseButton(1, true, {1, 1});
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

namespace {
// Records the callbacks in the order they arrive, with focus and pause in one list so that their
// relative order can be checked.
struct Lifecycle : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};
} // namespace

TEST_F(InputTest, SystemEventsReachTheGameInOrder) {
    engine::World::Reset();
    auto* life = engine::GameObject::Create("life")->AddComponent<Lifecycle>();
    engine::World::Get().Frame(0.01f);
    // The fixture resets only Input, so this test clears the quit flag and the world itself,
    // before and after.
    engine::Application::ClearQuit();

    Input::InjectSystemEvent(engine::SystemEvent::FocusLost);
    Input::InjectSystemEvent(engine::SystemEvent::Minimised);
    Input::InjectSystemEvent(engine::SystemEvent::Restored);
    Input::InjectSystemEvent(engine::SystemEvent::FocusGained);
    EXPECT_TRUE(life->seen.empty()); // nothing before the poll
    Input::Poll();
    // One poll delivers all four events, unlike touch phases, which take a poll each.
    EXPECT_EQ(life->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(engine::Application::quitRequested());

    Input::InjectSystemEvent(engine::SystemEvent::Quit);
    Input::Poll();
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ClearQuit();
    engine::World::Reset();
}
