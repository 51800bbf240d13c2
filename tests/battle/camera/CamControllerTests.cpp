// The battle camera driven by injected input on the default 540 x 960 display: at size 5 one
// world unit is 96 pixels and the screen centre (270, 480) looks at the camera's position.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleDataSupport.h"
#include "battle/arena/Arena.h"
#include "battle/camera/CamController.h"
#include "battle/match/MatchState.h"
#include "battle/sandbox/Sandbox.h"
#include "core/settings/KeyTables.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Tarvik {
namespace {

using engine::Input;
using engine::Vector2;
using namespace BattleTests;
namespace CamKeys = Keys::Game::Camera;

constexpr float kFrame = 1.0f / 60;

// The match as the camera sees it: a phase the test sets, installed while its object lives.
class FakeMatch : public engine::Component, public MatchState {
public:
    // Both defaults describe a running match, so a test that is not about phases needs no further
    // setup.
    bool started = true;
    bool paused = false;
    bool gameHasStarted() const override { return started; }
    bool gameIsPreparing() const override { return false; }
    bool isPaused() const override { return paused; }
    bool gameHasEnded() const override { return false; }
    int quogsVictoryAmount() const override { return 300; }

protected:
    void Awake() override { MatchState::Install(this, this); }
    void OnDestroy() override { MatchState::Uninstall(this); }
};
// The view is twice the orthographic size high, so 960 / (2 * 5) = 96. After a zoom the factor is
// different, and tests must ask the camera instead.
constexpr float kPixelsPerUnit = 96; // at size 5
const Vector2 kCentre{270, 480};

class CamControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScene();
        ResetInput();
        UseStoreLoadedBy([] {
            LocalSettings::Add(CamKeys::minCamZoom, 3.0f);
            LocalSettings::Add(CamKeys::maxCamZoom, 7.0f);
            LocalSettings::Add(CamKeys::camInertiaDampenFactor, 0.8f);
            // The four limits differ in size, so that a mixed-up side changes the sums in the
            // arena bounds test.
            LocalSettings::Add(CamKeys::mapLimitLeftThreshold, -1.0f);
            LocalSettings::Add(CamKeys::mapLimitRightThreshold, 2.0f);
            LocalSettings::Add(CamKeys::mapLimitBottomThreshold, -3.0f);
            LocalSettings::Add(CamKeys::mapLimitTopThreshold, 4.0f);
            LocalSettings::Add(Keys::Debug::verticalScroll, false);
        });
        match = StartedMatch();

        auto* object = engine::GameObject::Create("Main Camera");
        object->SetTag(engine::Camera::kMainCameraTag);
        // The controller needs a Camera to work with, so the camera goes on first.
        camera = object->AddComponent<engine::Camera>();
        cam = object->AddComponent<CamController>();
    }
    void TearDown() override {
        ResetScene();
        ResetInput();
        ForgetStore();
    }
    // A match that has started.
    static FakeMatch* StartedMatch() { return engine::GameObject::Create("Match")->AddComponent<FakeMatch>(); }
    // Touches, UI events and the screen size are static state. Tables that run several cases in
    // one test call this too, or a finger from one case would still be down in the next.
    static void ResetInput() {
        Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::Screen::Reset();
    }

    // One game frame; `afterPoll` plays the HUD, which reacts to this frame's input before
    // game code runs.
    static void Frame(const std::function<void()>& afterPoll = {}, float dt = kFrame) {
        // Injected events wait for this poll. Several injections before one Frame therefore count
        // as simultaneous, which the pinch test uses to put two fingers down together.
        Input::Poll();
        engine::ui::InputBridge::Process();
        if (afterPoll) afterPoll();
        engine::World::Get().Frame(dt);
    }
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame({}, dt);
    }
    Vector2 Pos() const { return cam->transform().position(); }
    // Writes the transform directly, past the controller, so the position may lie outside the
    // bounds until the next frame clamps it.
    void Place(Vector2 p) { cam->transform().SetPosition(p); }
    // A finger down on the background at `screen`, the HUD starting the drag.
    void TouchDown(int finger, Vector2 screen) {
        Input::InjectTouchBegin(finger, screen);
        Frame([this] { cam->SetCameraMovement(true); });
    }
    // Ends the touch and the drag in one frame. That frame already makes the first glide step, so
    // a caller measuring the glide must note the position beforehand.
    void Release(int finger, Vector2 screen) {
        Input::InjectTouchEnd(finger, screen);
        Frame([this] { cam->SetCameraMovement(false); });
    }
    // `screen` is the finger's new position and not an offset; the drag comes from the difference
    // to its previous position.
    static void MoveFinger(int finger, Vector2 screen) {
        Input::InjectTouchMove(finger, screen);
        Frame();
    }

    // The scene owns these objects. Tests that destroy or rebuild them must set the pointers
    // again, and `match` may be null while no match exists.
    FakeMatch* match = nullptr;
    engine::Camera* camera = nullptr;
    CamController* cam = nullptr;
};

TEST_F(CamControllerTest, DragMovesTheCameraOppositeToTheFingerByTheWorldDistance) {
    struct Case {
        bool verticalScroll;
        float expectedY; // after the finger moved 1 unit left and 0.5 down, then 0.5 more left
    };
    for (const Case c : {Case{false, 0.0f}, Case{true, 0.5f}}) {
        SCOPED_TRACE(c.verticalScroll ? "vertical scroll on" : "vertical scroll off");
        // The controller already exists when the setting changes, so it has to notice the new
        // value without being rebuilt.
        LocalSettings::Update(Keys::Debug::verticalScroll, c.verticalScroll, LocalSettings::UpdateMode::OnlyUpdate);
        Place({0, 0});
        TouchDown(1, kCentre);
        EXPECT_EQ(Pos(), Vector2(0, 0));
        const Vector2 grabbed = camera->ScreenToWorldPoint(kCentre);

        // 96 pixels left and 48 down at size 5 are 1 and 0.5 world units, so the camera goes to x
        // 1 and, with vertical scroll on, to y 0.5.
        MoveFinger(1, kCentre + Vector2{-kPixelsPerUnit, -kPixelsPerUnit / 2});
        EXPECT_FLOAT_EQ(Pos().x, 1);
        EXPECT_FLOAT_EQ(Pos().y, c.expectedY);
        MoveFinger(1, kCentre + Vector2{-1.5f * kPixelsPerUnit, -kPixelsPerUnit / 2});
        EXPECT_FLOAT_EQ(Pos().x, 1.5f);
        EXPECT_FLOAT_EQ(Pos().y, c.expectedY);
        // The grabbed world point stays under the finger along the axes the drag moves.
        EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint(Input::GetTouch(0).position).x, grabbed.x);
        if (c.verticalScroll) {
            EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint(Input::GetTouch(0).position).y, grabbed.y);
        }

        // A finger held still neither moves the camera nor lets it drift.
        Frames(3);
        EXPECT_FLOAT_EQ(Pos().x, 1.5f);
        // End the drag and clear the input, so that the next case grabs the background afresh
        // instead of continuing this one.
        Input::InjectTouchEnd(1, Input::GetTouch(0).position);
        Frame([this] { cam->SetCameraMovement(false); });
        Frames(2);
        ResetInput();
    }
}

// The release frame repeats the drag's last step of 0.5, and each frame after it multiplies the
// step by the factor. With 0.8 the steps are 0.5, 0.4, 0.32 and 0.256; with 0 the camera stops
// right after the release frame.
TEST_F(CamControllerTest, AReleasedDragGlidesOnDecayingByTheDampenFactorEachFrame) {
    struct Case {
        float factor;
        std::vector<float> glide; // x gained in each frame after the release
        bool logsError;
    };
    const std::vector<Case> cases = {
        {0.8f, {0.5f, 0.4f, 0.32f, 0.256f}, false},
        {0.5f, {0.5f, 0.25f, 0.125f}, false},
        {0.0f, {0.5f, 0.0f, 0.0f}, false},
        {1.5f, {0.5f, 0.4f, 0.32f}, true}, // would never stop: the default 0.8 stands in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor));
        ResetScene();
        ResetInput();
        // The fresh store is given this one key, and the scene is rebuilt so that no glide or
        // earlier factor carries over between cases.
        UseStoreLoadedBy([&c] { LocalSettings::Add(CamKeys::camInertiaDampenFactor, c.factor); });
        match = StartedMatch();
        auto* object = engine::GameObject::Create("Main Camera");
        camera = object->AddComponent<engine::Camera>();
        cam = object->AddComponent<CamController>();
        // The capture opens after the controller was created, so the error for 1.5 has to come
        // from the drag or glide, and once rather than in each frame.
        engine::LogCapture log;

        TouchDown(1, kCentre);
        MoveFinger(1, kCentre - Vector2{kPixelsPerUnit, 0});
        MoveFinger(1, kCentre - Vector2{1.5f * kPixelsPerUnit, 0}); // last step: 0.5
        ASSERT_FLOAT_EQ(Pos().x, 1.5f);
        float x = Pos().x;
        Release(1, Input::GetTouch(0).position);
        for (size_t i = 0; i < c.glide.size(); ++i) {
            // Release has already run the first glide frame, so entry 0 is compared without
            // another one.
            if (i > 0) Frame();
            EXPECT_NEAR(Pos().x - x, c.glide[i], 1e-5f) << "frame " << i;
            x = Pos().x;
        }
        EXPECT_EQ(Pos().y, 0); // the glide keeps the drag's axes
        EXPECT_EQ(CountAtLeast(log, engine::LogLevel::Error), c.logsError ? 1 : 0);
    }
}

// The HUD's background as the battle scene builds it: a full-screen image under the other UI
// that starts and ends drags, so only touches no button took reach the camera.
class BackgroundTouch : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
public:
    // The handlers reach the camera through instance(), so a controller must exist whenever the
    // background can be touched.
    void OnPointerDown(const engine::ui::PointerEventData&) override { CamController::instance()->SetCameraMovement(true); }
    void OnPointerUp(const engine::ui::PointerEventData&) override { CamController::instance()->SetCameraMovement(false); }
};

TEST_F(CamControllerTest, OnlyTouchesThatReachTheBackgroundDrag) {
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    // The reference resolution equals the default display, so canvas units and screen pixels are
    // the same and the button's rectangle can be read as pixels.
    canvas->SetReferenceResolution({540, 960});
    auto* background = engine::ui::RectTransform::Create("Background", canvas->rectTransform());
    // Anchors at opposite corners with a size delta of zero stretch the image over the whole
    // canvas.
    background->SetAnchors({0, 0}, {1, 1});
    background->SetSizeDelta({0, 0});
    background->gameObject()->AddComponent<engine::ui::Image>();
    background->gameObject()->AddComponent<BackgroundTouch>();
    // The button comes after the background under the same parent and so lies above it, taking the
    // presses in its rectangle.
    auto* button = engine::ui::RectTransform::Create("Spell", canvas->rectTransform());
    button->SetAnchors({0, 0}, {0, 0});
    button->SetPivot({0, 0});
    button->SetAnchoredPosition({0, 0});
    button->SetSizeDelta({200, 200}); // screen (0, 0) to (200, 200)
    button->gameObject()->AddComponent<engine::ui::Image>();
    button->gameObject()->AddComponent<engine::ui::Button>();
    Frame();

    // The finger goes from x 100 to 292 and leaves the button, but the press belonged to the
    // button, so the camera must stay put for the whole gesture. Seven frames cover the press,
    // four moves and the release.
    Input::InjectDrag(1, {100, 100}, {100 + 2 * kPixelsPerUnit, 100}, 4);
    Frames(7);
    EXPECT_EQ(Pos(), Vector2(0, 0));

    // This press lies above the button. Two units spread over four moves make steps of 0.5, and
    // the last of them sets the glide.
    Input::InjectDrag(2, {300, 600}, {300 - 2 * kPixelsPerUnit, 600}, 4);
    Frames(5); // press and four moves
    EXPECT_NEAR(Pos().x, 2, 1e-4f);
    // The release on the background ends the drag: the last 0.5 step glides out to 2.5 more.
    Frames(120);
    // The glide is the series 0.5 + 0.4 + 0.32 and so on, which sums to 0.5 / (1 - 0.8) = 2.5 on
    // top of the 2 units dragged. After 120 frames the remainder is far below the tolerance.
    EXPECT_NEAR(Pos().x, 4.5f, 1e-3f);
}

TEST_F(CamControllerTest, BlockedMovementStopsDragWheelAndPinchButNotMovesAndResumesWithoutAJump) {
    TouchDown(1, kCentre);
    // The lock arrives while a drag is already running, which is the case where a later unlock
    // could make the camera jump.
    cam->LockCameraMovement();
    MoveFinger(1, kCentre - Vector2{kPixelsPerUnit, 0});
    EXPECT_EQ(Pos(), Vector2(0, 0));
    Input::InjectWheel({0, 100});
    Frame();
    EXPECT_EQ(camera->orthographicSize(), 5);
    // A second finger makes this a pinch. It moves apart from the first, which would zoom in if
    // movement were not blocked.
    Input::InjectTouchBegin(2, {100, 100});
    Frame();
    Input::InjectTouchMove(2, {0, 0});
    Frame();
    EXPECT_EQ(camera->orthographicSize(), 5);
    EXPECT_EQ(Pos(), Vector2(0, 0));
    Input::InjectTouchEnd(2, {0, 0});
    Frames(2);

    // The finger kept moving while blocked: unblocking must not replay that.
    MoveFinger(1, kCentre - Vector2{2 * kPixelsPerUnit, 0});
    cam->UnlockCameraMovement();
    Frame();
    EXPECT_EQ(Pos(), Vector2(0, 0));
    // Just the last 96 pixels count, although the finger is now three units from where it went
    // down. The drag itself outlives the lock and the second finger, unlike after a pinch that
    // really zooms.
    MoveFinger(1, kCentre - Vector2{3 * kPixelsPerUnit, 0});
    EXPECT_FLOAT_EQ(Pos().x, 1);

    // The block concerns the player's input; a move started by code still runs.
    cam->SetEnableBlockMovement(true);
    cam->AnimateTo({1.25f, 0}, false);
    // The camera stands at 1, so 0.25 is left and a full 0.5 step would overshoot. The move must
    // land on the target and end in that same frame.
    cam->m_camSpeedWithoutAnimCurve = 30; // 0.5 per frame: more than the way left
    Frame();
    EXPECT_FLOAT_EQ(Pos().x, 1.25f);
    EXPECT_FALSE(cam->IsCameraAnimating());
}

// A scroll of 100 changes the size by 1, positive values zooming in. The camera moves toward the
// pointer by that step divided by the new size: from 5 to 4 it is 1 / 4, from 5 to 6 it is -1 / 6.
// When a limit cuts the size change short the whole step still counts, so 3.2 to 3 shifts by 1 /
// 3. If the size cannot change at all, the camera stays where it is.
TEST_F(CamControllerTest, WheelZoomsTowardThePointerWithinTheZoomLimits) {
    struct Case {
        const char* name;
        float size;
        float scroll;
        bool blockZoom;
        float expectedSize;
        float shift; // share of the way to the pointer's world point the camera moves
    };
    const Case cases[] = {
        {"zoom in", 5, 100, false, 4, 0.25f},
        {"zoom out", 5, -100, false, 6, -1.0f / 6},
        {"in, stopped at the minimum", 3.2f, 100, false, 3, 1.0f / 3},
        {"out, stopped at the maximum", 6.8f, -100, false, 7, -1.0f / 7},
        {"already at the minimum", 3, 1, false, 3, 0},
        {"already at the maximum", 7, -50, false, 7, 0},
        {"zoom blocked", 5, 100, true, 5, 0},
    };
    // This is 2 units right and 1 up of the centre at size 5. At other sizes the same pixels mean
    // another distance, for example 1.2 units right at size 3.
    const Vector2 pointer{kCentre.x + 2 * kPixelsPerUnit, kCentre.y + kPixelsPerUnit};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place({1, -1});
        camera->SetOrthographicSize(c.size);
        cam->SetEnableBlockZoom(c.blockZoom);
        Input::InjectMouseMove(pointer);
        Frame();
        ASSERT_EQ(Pos(), Vector2(1, -1));
        // Read before the wheel frame, because the zoom changes which world point lies under the
        // pointer.
        const Vector2 target = camera->ScreenToWorldPoint(pointer);
        Input::InjectWheel({0, c.scroll});
        Frame();
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.expectedSize);
        const Vector2 expected = Vector2{1, -1} + (target - Vector2{1, -1}) * c.shift;
        EXPECT_NEAR(Pos().x, expected.x, 1e-5f);
        EXPECT_NEAR(Pos().y, expected.y, 1e-5f);
    }
    // Ordinary numbers for the first case: size 5 to 4 toward (3, 0) from (1, -1).
    Place({1, -1});
    camera->SetOrthographicSize(5);
    cam->SetEnableBlockZoom(false);
    // The pointer still rests where the loop left it, over world (3, 0). A quarter of the way from
    // (1, -1) gives x 1 + 2 * 0.25 = 1.5 and y -1 + 0.25 = -0.75.
    Input::InjectWheel({0, 100});
    Frame();
    EXPECT_FLOAT_EQ(Pos().x, 1.5f);
    EXPECT_FLOAT_EQ(Pos().y, -0.75f);
}

// A minimum of 8 above a maximum of 7 leaves no valid size, so 3 and 7 are used instead. The huge
// zoom amounts push the size against each limit to show which values apply.
TEST_F(CamControllerTest, ZoomLimitsThatMakeNoRangeAreReportedAndReplaced) {
    UseStoreLoadedBy([] {
        LocalSettings::Add(CamKeys::minCamZoom, 8.0f);
        LocalSettings::Add(CamKeys::maxCamZoom, 7.0f);
    });
    engine::LogCapture log;
    cam->ZoomOrthoCamera({0, 0}, 1000);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3);
    cam->ZoomOrthoCamera({0, 0}, -1000);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
    // Two zooms give one error, so the bad pair is reported once and not at each use.
    EXPECT_EQ(CountAtLeast(log, engine::LogLevel::Error), 1);

    // Without the keys the data asset's 3 to 7 applies, silently.
    UseStoreLoadedBy([] {});
    // A second capture, so that the error above is not counted. The size went to 7 before, and
    // reaching 3 shows that the limits of the new store are in use.
    engine::LogCapture quiet;
    cam->ZoomOrthoCamera({0, 0}, 1000);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3);
    EXPECT_EQ(CountAtLeast(quiet, engine::LogLevel::Warning), 0);
}

// The change in finger distance works like the wheel, 100 pixels to one unit of size. The first
// case widens the gap from 100 to 200 and goes from 5 to 4; the centred squeeze narrows it from
// 300 to 100 and goes from 5 to 7. The latter's midpoint is the screen centre, so x stays 0.
TEST_F(CamControllerTest, TwoFingerPinchZoomsTowardTheirMidpointWithinTheLimits) {
    struct Case {
        const char* name;
        Vector2 from0, from1, to0, to1;
        bool pinchEnabled;
        float expectedSize;
        float expectedX;
    };
    const Case cases[] = {
        // Spread by 100 pixels around screen x 420 (world 1.5625): size 4, a quarter of the way there.
        {"spread", {370, 480}, {470, 480}, {320, 480}, {520, 480}, true, 4, 0.390625f},
        {"centred squeeze", {120, 480}, {420, 480}, {220, 480}, {320, 480}, true, 7, 0},
        {"squeeze past the maximum", {0, 480}, {540, 480}, {260, 480}, {280, 480}, true, 7, 0},
        {"spread past the minimum", {260, 480}, {280, 480}, {0, 480}, {540, 480}, true, 3, 0},
        {"pinch off", {370, 480}, {470, 480}, {320, 480}, {520, 480}, false, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInput();
        Place({0, 0});
        camera->SetOrthographicSize(5);
        cam->SetPinchEnable(c.pinchEnabled);
        // No drag is started for these fingers, so a change of position can come from the zoom
        // alone.
        Input::InjectTouchBegin(1, c.from0);
        Input::InjectTouchBegin(2, c.from1);
        // This frame records the starting distance; the next one has something to compare it with.
        Frame();
        Input::InjectTouchMove(1, c.to0);
        Input::InjectTouchMove(2, c.to1);
        Frame();
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.expectedSize);
        EXPECT_NEAR(Pos().x, c.expectedX, 1e-5f);
        EXPECT_EQ(Pos().y, 0);
    }
}

// The controller itself ends the drag when the pinch zooms: SetCameraMovement(false) is not called
// in this test, and finger 1 stays down throughout.
TEST_F(CamControllerTest, APinchEndsTheDragSoTheFingerLeftBehindDoesNotDrag) {
    TouchDown(1, kCentre);
    Input::InjectTouchBegin(2, {400, 480});
    Frame();
    Input::InjectTouchMove(2, {500, 480});
    Frame();
    EXPECT_LT(camera->orthographicSize(), 5);
    Input::InjectTouchEnd(2, {500, 480});
    Frames(2);
    // Taken after the pinch, since zooming toward the midpoint has already moved the camera.
    const Vector2 before = Pos();
    MoveFinger(1, kCentre - Vector2{kPixelsPerUnit, 0});
    EXPECT_EQ(Pos(), before);
}

TEST_F(CamControllerTest, BoundsKeepTheViewInsideAtEveryZoom) {
    struct Case {
        float size;
        Vector2 start, expected;
    };
    // Bounds left 0, right 20, bottom -10, top 10; the half-height limits both axes.
    const Case cases[] = {
        {5, {-100, 100}, {5, 5}},     {5, {100, -100}, {15, -5}}, {5, {8, 2}, {8, 2}},
        {3, {-100, 100}, {3, 7}},     {3, {100, -100}, {17, -7}}, {7, {-100, 100}, {7, 3}},
        {7, {100, -100}, {13, -3}},   {7, {10, 0}, {10, 0}},
    };
    cam->SetBounds(0, 20, -10, 10);
    EXPECT_EQ(cam->HorizontalBounds(), std::make_pair(0.0f, 20.0f));
    EXPECT_EQ(cam->VerticalBounds(), std::make_pair(-10.0f, 10.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " from " + std::to_string(c.start.x) + ", " +
                     std::to_string(c.start.y));
        camera->SetOrthographicSize(c.size);
        Place(c.start);
        // Neither SetBounds nor Place clamps; the frame does. At size 5 the centre may lie between
        // 0 + 5 and 20 - 5 across, and between -10 + 5 and 10 - 5 upward.
        Frame();
        EXPECT_EQ(Pos(), c.expected);
    }
    // A range narrower than the view pins the camera at the left (and bottom) limit.
    cam->SetBounds(0, 8, -2, 2);
    camera->SetOrthographicSize(5);
    Place({4, 0});
    Frame();
    // Across, the limits cross at 0 + 5 = 5 and 8 - 5 = 3, and the left one wins. Upward they are
    // -2 + 5 = 3 and 2 - 5 = -3, and the bottom one wins.
    EXPECT_EQ(Pos(), Vector2(5, 3));
}

TEST_F(CamControllerTest, BoundsFromTheArenaAddTheMapLimitsAndTheArenasThresholds) {
    auto* arenaObject = engine::GameObject::Create("Arena");
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform().SetParent(&arenaObject->transform());
    ground->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-12, -5}, {12, -5}, {12, 10}, {-12, 10}});
    auto* arena = arenaObject->AddComponent<Arena>();
    arena->CollectShapes();
    arena->m_auxLeftCamLimitThreshold = 0.25f;
    arena->m_auxRightCamLimitThreshold = 0.5f;
    arena->m_auxBottomCamLimitThreshold = 1.5f;
    arena->m_auxTopCamLimitThreshold = -2;

    // Each side is the ground's extent plus the map limit plus the arena's own threshold, added
    // with their signs: left -12.75, right 14.5, bottom -6.5, top 12. A negative value therefore
    // widens the range at the left or bottom and narrows it at the right or top.
    cam->SetBoundsFromArena(*arena);
    // Map limits: left -1, right 2, bottom -3, top 4.
    EXPECT_EQ(cam->HorizontalBounds(), std::make_pair(-12 - 1 + 0.25f, 12 + 2 + 0.5f));
    EXPECT_EQ(cam->VerticalBounds(), std::make_pair(-5 - 3 + 1.5f, 10 + 4 - 2.0f));
}

TEST_F(CamControllerTest, ACurvedMoveArrivesAtTheCurvesEndTimeChangingOnlyX) {
    // Half the way at 0.75 s, and an overshoot at 1.25 s that must not carry past the target.
    cam->_cameraAnimationCurve = engine::Curve({{0, 0, 0, 0}, {0.75f, 0.5f, 0, 0}, {1.25f, 2, 0, 0}, {1.5f, 1, 0, 0}});
    Place({0, 2});
    cam->AnimateTo({10, 50}, true);
    EXPECT_TRUE(cam->IsCameraAnimating());
    // A quarter second is exact in binary, so the frames meet the curve's keys precisely: the
    // third at 0.75 s and the fifth at 1.25 s.
    const float dt = 0.25f;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frame({}, dt);
        xs.push_back(Pos().x);
        // At 1.25 s the camera is already at the target, yet the move is still running: the
        // curve's last key ends it, not the arrival.
        EXPECT_TRUE(cam->IsCameraAnimating()) << "after " << (i + 1) * dt << " s";
        EXPECT_EQ(Pos().y, 2);
    }
    EXPECT_FLOAT_EQ(xs[2], 5);  // 0.75 s
    EXPECT_FLOAT_EQ(xs[4], 10); // 1.25 s: the curve's 2 is held at the target
    Frame({}, dt); // 1.5 s
    EXPECT_FALSE(cam->IsCameraAnimating());
    EXPECT_EQ(Pos(), Vector2(10, 2));
    // One frame more shows that a finished move leaves no glide behind.
    Frame({}, dt);
    EXPECT_EQ(Pos(), Vector2(10, 2));
}

TEST_F(CamControllerTest, MovesPauseWithTheMatch) {
    cam->_cameraAnimationCurve = engine::Curve::Linear(0, 0, 1, 1);
    cam->AnimateTo({4, 0}, true);
    Frame({}, 0.25f);
    EXPECT_FLOAT_EQ(Pos().x, 1);
    // Half a second passes while paused. If the move's clock ran on, the camera would be at 3
    // instead of 1 and would arrive too early after resuming.
    match->paused = true;
    Frame({}, 0.25f);
    Frame({}, 0.25f);
    EXPECT_FLOAT_EQ(Pos().x, 1);
    EXPECT_TRUE(cam->IsCameraAnimating());
    match->paused = false;
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(Pos().x, 4);
    EXPECT_FALSE(cam->IsCameraAnimating());
}

TEST_F(CamControllerTest, AStraightMoveRunsRightAtItsSpeedAndSettlesWhereTheBoundsStopIt) {
    cam->m_camSpeedWithoutAnimCurve = 2; // 0.5 per 0.25 s frame
    cam->AnimateTo({1.2f, 9}, false);
    // Steps of 0.5 reach 1.0, and the last one is cut to 0.2 so as not to pass the target. The
    // target's y of 9 is ignored.
    const float expected[] = {0.5f, 1.0f, 1.2f};
    for (float x : expected) {
        EXPECT_TRUE(cam->IsCameraAnimating());
        Frame({}, 0.25f);
        EXPECT_FLOAT_EQ(Pos().x, x);
        EXPECT_EQ(Pos().y, 0);
    }
    EXPECT_FALSE(cam->IsCameraAnimating());

    // The introduction's pan on an arena narrower than the view: the move still ends.
    cam->SetBounds(0, 8, -10, 10);
    Place({0, 0});
    // The target is x 2.9, but the bounds pin the camera at 5, so it can never stand on the
    // target. The move has to end by itself all the same.
    cam->AnimateTo({8 - 5 - 0.1f, 0}, false);
    int frames = 0;
    // The frame cap turns a move that never ends into a failed check instead of a hanging test.
    while (cam->IsCameraAnimating() && frames < 600) {
        Frame({}, 0.25f);
        ++frames;
    }
    EXPECT_FALSE(cam->IsCameraAnimating());
    EXPECT_LE(frames, 10);
    EXPECT_EQ(Pos().x, 5);
}

TEST_F(CamControllerTest, AFingerHeldThroughAMoveDragsOnFromWhereTheMoveEnded) {
    cam->_cameraAnimationCurve = engine::Curve::Linear(0, 0, 0.5f, 1);
    TouchDown(1, kCentre);
    cam->AnimateTo({6, 0}, true);
    // The curve lasts 0.5 s, which is 30 frames, so the move is over well before the 40th with the
    // finger still down.
    Frames(40);
    ASSERT_FALSE(cam->IsCameraAnimating());
    EXPECT_EQ(Pos().x, 6);
    Frame();
    EXPECT_EQ(Pos().x, 6);
    // The drag continues from the place the move reached: one unit of finger movement leads from 6
    // to 7, not back to a position based on the original grab.
    MoveFinger(1, kCentre - Vector2{kPixelsPerUnit, 0});
    EXPECT_FLOAT_EQ(Pos().x, 7);
}

TEST_F(CamControllerTest, TheCameraStaysStillUntilAMatchHasStartedOrTheSandboxRuns) {
    enum class Match { None, NotStarted, Started };
    struct Case {
        const char* name;
        Match match;
        bool sandbox;
        bool runs;
    };
    const Case cases[] = {
        {"no match controller", Match::None, false, false},
        {"controller not started", Match::NotStarted, false, false},
        {"started", Match::Started, false, true},
        {"sandbox", Match::None, true, true},
        {"sandbox with a controller not started", Match::NotStarted, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInput();
        if (match) engine::Destroy(match->gameObject());
        // Destroyed objects go away during a frame, so the old match must be given one before its
        // successor is installed. The sandbox gets the same below.
        Frame();
        match = c.match == Match::None ? nullptr : StartedMatch();
        if (match) match->started = c.match == Match::Started;
        if (Sandbox* sandbox = Sandbox::instance()) engine::Destroy(sandbox->gameObject());
        Frame();
        if (c.sandbox) engine::GameObject::Create("Sandbox")->AddComponent<Sandbox>();
        // The previous case left narrow bounds behind; these are wide enough not to disturb the
        // drag.
        cam->SetBounds(-100, 100, -100, 100);
        Place({0, 0});
        TouchDown(1, kCentre);
        MoveFinger(1, kCentre - Vector2{kPixelsPerUnit, 0});
        EXPECT_EQ(Pos().x, c.runs ? 1 : 0);
        Release(1, Input::GetTouch(0).position);
        // At size 5 the left limit becomes 10 + 5 = 15. A running camera, near 1 after the drag,
        // is pushed there; an idle one stays at 0, outside the bounds.
        cam->SetBounds(10, 30, -10, 10);
        Frame();
        EXPECT_EQ(Pos().x >= 15, c.runs); // clamped only while running
    }
}

TEST_F(CamControllerTest, TheFirstControllerIsKeptAndALaterOneRemovesItsObject) {
    auto* second = engine::GameObject::Create("Second Camera");
    second->AddComponent<engine::Camera>();
    second->AddComponent<CamController>();
    EXPECT_EQ(CamController::instance(), cam);
    // The raw pointer dangles once the object has been removed, so the check goes through a Ref,
    // which then turns false.
    engine::Ref<engine::GameObject> secondRef(second);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(CamController::instance(), cam);

    // The kept controller has to be gone before another can take its place; until then a newcomer
    // would remove its own object.
    engine::Destroy(cam->gameObject());
    Frame();
    EXPECT_EQ(CamController::instance(), nullptr);
    auto* third = engine::GameObject::Create("Next Camera");
    third->AddComponent<engine::Camera>();
    EXPECT_EQ(CamController::instance(), third->AddComponent<CamController>());
}

TEST_F(CamControllerTest, AControllerWithoutACameraSaysSoOnceAndStaysSafe) {
    engine::Destroy(cam->gameObject());
    Frame();
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<CamController>();
    // Opened after the controller was added, so the expected error must come from using it. The
    // calls and frames below share that single report.
    engine::LogCapture log;
    bare->SetCameraMovement(true);
    bare->ZoomOrthoCamera({1, 1}, 100);
    bare->SetBounds(0, 1, 0, 1);
    Frames(3);
    EXPECT_EQ(CountAtLeast(log, engine::LogLevel::Error), 1);
    // Bounds of 0 to 1 would move a working camera off the origin, but without a camera there is
    // no view size to clamp by.
    EXPECT_EQ(bare->transform().position(), Vector2(0, 0));
}

} // namespace
} // namespace Tarvik
