// HUD transitions, the floating text, the in-match menu and the winner sequence the HUD runs
// at the end of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HudTestSupport.h"
#include "battle/hud/FadingFloatingText.h"
#include "battle/hud/HUDCurves.h"
#include "battle/hud/InOutHUDTransition.h"
#include "battle/hud/PauseGamePopup.h"
#include "battle/hud/ShakeHUDTransition.h"
#include "battle/hud/UnitCounter.h"
#include "battle/camera/CamController.h"
#include "battle/match/Helpers.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"

namespace Tarvik::BattleTests {
namespace {

using engine::Vector2;

// Steps the HUD's timed behaviour through fixed frames and compares positions, colours and flags
// at chosen moments. Slides and shakes are tried on a bare element, then the real counters and
// bottom bar are hidden and shown again. The menu tests press the popup's own buttons and follow a
// match through its end: a win rule decides it, the HUD slides away, the camera heads for the
// winner, and the results are loaded. A forfeit takes the short way to the results. Objects that
// may vanish during a test are held in a Ref, which reads false once they are gone.
class TransitionTest : public HudTest {
protected:
    static engine::ui::RectTransform* Element(Vector2 at) {
        auto* rect = engine::ui::RectTransform::Create("element");
        rect->SetAnchoredPosition(at);
        return rect;
    }
    // Rounds up, so the wait is not cut short by a part frame. A step is 0.02 s, so half a second
    // takes about 25 frames; rounding in the division can add one, which is why callers leave some
    // slack.
    static void Seconds(float s) { Frame(static_cast<int>(std::ceil(s / engine::Time::kFixedDeltaTime))); }
};

TEST_F(TransitionTest, SlidesFollowTheCurveAndEndExactlyInPlace) {
    const float duration = HUDCurves::Duration(*HUDCurves::InOut());
    // A curve of only a few frames would leave no room for a meaningful half-way reading.
    ASSERT_GT(duration, 0.1f);
    auto* rect = Element({5, 5});
    auto* slide = rect->gameObject()->AddComponent<InOutHUDTransition>();
    const Vector2 in{0, 0}, out{0, -400};
    slide->SetPositions(in, out);

    slide->PlayIn(0);
    EXPECT_TRUE(slide->IsMoving());
    Seconds(duration / 2);
    const float y = rect->anchoredPosition().y;
    // Only asks for a point strictly between the ends, since an eased curve need not be at the
    // midpoint at half time.
    EXPECT_GT(y, out.y);
    EXPECT_LT(y, in.y) << "half-way along the slide";
    // Half the slide is left and a full duration passes, so it is surely over. The end position is
    // compared exactly, not within a tolerance.
    Seconds(duration);
    EXPECT_EQ(rect->anchoredPosition(), in);
    EXPECT_FALSE(slide->IsMoving());

    // A play starts from its far end, wherever the element was.
    slide->PlayIn(0);
    Frame();
    // The element rested at y = 0 a frame ago, so only a jump back to -400 can put it below -300
    // this soon.
    EXPECT_LT(rect->anchoredPosition().y, -300) << "restarted from the out position";
    slide->PlayOut(0);
    Frame();
    // The reverse case: it was below -300 a frame ago, so being above -100 shows that the slide
    // began again from 0.
    EXPECT_GT(rect->anchoredPosition().y, -100) << "PlayOut restarts from the in position";
    slide->Stop();
    const Vector2 stopped = rect->anchoredPosition();
    Seconds(duration);
    EXPECT_EQ(rect->anchoredPosition(), stopped) << "a stopped slide stays where it was";
}

TEST_F(TransitionTest, ADelayedSlideWaitsBeforeMoving) {
    auto* rect = Element({0, 0});
    auto* slide = rect->gameObject()->AddComponent<InOutHUDTransition>();
    slide->SetPositions({0, 0}, {-300, 0});
    slide->PlayOut(0.3f);
    Seconds(0.2f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
    // With the 0.2 s already waited this makes 0.4 s plus the whole slide, which leaves 0.1 s of
    // slack after the 0.3 s delay.
    Seconds(0.2f + HUDCurves::Duration(*HUDCurves::InOut()));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-300, 0}));
}

TEST_F(TransitionTest, ShakingSwingsSidewaysAndStopsAtRest) {
    auto* rect = Element({40, 70});
    auto* shake = rect->gameObject()->AddComponent<ShakeHUDTransition>();
    shake->SetOffset(10);
    shake->StartShaking();
    // Both extremes start at the rest position, so a shake that swings to one side only leaves the
    // other at 40 and fails below.
    float minX = 40, maxX = 40;
    for (int i = 0; i < 40; ++i) {
        Frame();
        minX = std::min(minX, rect->anchoredPosition().x);
        maxX = std::max(maxX, rect->anchoredPosition().x);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 70);
    }
    // An offset of 10 around x = 40 allows 30 to 50. Passing 45 and 35 asks for at least half the
    // swing on each side, while the outer limits grant half a unit for rounding.
    EXPECT_GT(maxX, 45);
    EXPECT_LT(minX, 35);
    EXPECT_LE(maxX, 50.5f);
    EXPECT_GE(minX, 29.5f);
    // No frame runs before the checks, so StopShaking itself has to put the element back, wherever
    // in the swing it was.
    shake->StopShaking();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{40, 70}));
}

TEST_F(TransitionTest, HidingTheHudSlidesCountersAndBottomBarOffScreenAndBack) {
    StartQuietMatch();
    Frame();
    auto* bottom = Hud()->bottomContainerInOutTransition();
    auto* bottomRect = bottom->GetComponent<engine::ui::RectTransform>();
    const Vector2 bottomIn = bottomRect->anchoredPosition();
    auto* counter = Hud()->GetUnitCounter(1)->GetComponent<engine::ui::RectTransform>();
    const Vector2 counterIn = counter->anchoredPosition();
    Hud()->HideUI();
    Seconds(1);
    // Compared with the transition's own out position; the canvas checks after it make sure that
    // this position really lies outside the screen.
    EXPECT_EQ(bottomRect->anchoredPosition(), bottom->outPosition());
    // Canvas coordinates grow from the bottom left, so a bar whose top edge is at 0 or below is
    // out of sight. The 0.5 absorbs rounding.
    EXPECT_LE(bottomRect->canvasRect().yMax(), 0.5f) << "the bottom bar is below the screen";
    EXPECT_LE(counter->canvasRect().xMax(), 0.5f) << "the counter is past the left edge";
    Hud()->ShowUI();
    Seconds(1);
    EXPECT_EQ(bottomRect->anchoredPosition(), bottomIn);
    EXPECT_EQ(counter->anchoredPosition(), counterIn);
}

class FloatingTextTest : public HudTest {};

TEST_F(FloatingTextTest, RisesStaysFadesAndRemovesItself) {
    // Instantiate finds the template by its key, so it has to be registered first.
    FadingFloatingText::RegisterTemplate();
    engine::GameObject* go = engine::Resources::Instantiate(FadingFloatingText::kTemplate);
    ASSERT_NE(go, nullptr);
    go->transform().SetPosition({2, 3});
    auto* floating = go->GetComponent<FadingFloatingText>();
    floating->Initialize("Split!");
    // Reads false once the object is destroyed. After the last frames only this handle may be
    // used, since the plain pointers no longer lead to a live object.
    engine::Ref<engine::GameObject> handle = go;
    ASSERT_EQ(floating->text()->text(), "Split!");

    Frame(25); // 0.5 s
    EXPECT_GT(go->transform().position().y, 3.1f) << "it rises";
    EXPECT_FLOAT_EQ(go->transform().position().x, 2);
    EXPECT_FLOAT_EQ(floating->text()->color().a, 1);
    Frame(50); // 1.5 s: half-way through the fade
    // Half the alpha at 1.5 s and an end near 2 s put the fade in about the last second; at 1.98 s
    // some 0.02 remains, under the 0.05 allowed below.
    EXPECT_NEAR(floating->text()->color().a, 0.5f, 0.03f);
    Frame(24); // 1.98 s
    ASSERT_TRUE(handle);
    EXPECT_LT(floating->text()->color().a, 0.05f);
    // Goes from 1.98 s to 2.04 s, just past the end of the fade.
    Frame(3);
    EXPECT_FALSE(handle) << "gone once faded";
}

class PauseMenuTest : public HudTest {
protected:
    // Tests register no result screen, so the sequence's end reads as this line.
    static constexpr const char* kNoResultScene = "no scene ResultScene";
    // Uses the HUD's real button and gives it a frame before asking for the popup. Callers assert
    // the result before they use it, and keep it in a Ref because closing the menu destroys it.
    static PauseGamePopup* Open() {
        Hud()->pauseGameButton()->Press();
        Frame();
        return Hud()->openPauseGamePopup();
    }
};

TEST_F(PauseMenuTest, ContinueClosesTheMenuAndTheMatchGoesOn) {
    GameManager* match = StartQuietMatch();
    engine::Ref<PauseGamePopup> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(match->IsPaused) << "the menu does not pause the match";
    // Asks for the menu a second time while it is open, past the button; the count must stay at
    // one.
    Hud()->PauseGamePopup();
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<PauseGamePopup>().size(), 1u) << "one menu at a time";
    popup->continueButton()->Press();
    Frame();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(MatchInfo::instance().forfeitedGame);
    // A forfeit takes effect through its flag in the next win-rule pass, so one more frame shows
    // that closing the menu left nothing pending.
    Frame();
    EXPECT_FALSE(match->GameHasEnded);
}

TEST_F(PauseMenuTest, ForfeitEndsTheMatchAsALossAndGoesStraightToTheNextScene) {
    engine::Ref<GameManager> match = StartQuietMatch();
    // Capturing starts before the press, so the line logged when the result scene is requested
    // cannot be missed.
    engine::LogCapture log;
    engine::Ref<PauseGamePopup> popup = Open();
    ASSERT_TRUE(popup);
    popup->forfeitButton()->Press();
    EXPECT_TRUE(MatchInfo::instance().forfeitedGame);
    EXPECT_FALSE(match->GameHasEnded) << "the next win-rule pass ends it";
    // The press only raised the flag. This one frame closes the menu, records the defeat, ends the
    // match and runs the winner sequence through to the scene request.
    Frame();
    EXPECT_FALSE(popup);
    EXPECT_EQ(engine::Prefs::GetString(MatchInfo::playerMatchesHistoryKey), "D") << "registered as a defeat";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kNoResultScene))
        << "the winner sequence skips its camera part after a forfeit";
    EXPECT_TRUE(match->GameHasEnded);
    EXPECT_EQ(match->resultReason(), "forfeit");
}

TEST_F(PauseMenuTest, APointsEndHidesTheHudAndLoadsTheResultsAfterTheSequence) {
    engine::Ref<GameManager> match = StartQuietMatch();
    engine::LogCapture log;
    // The extra unit brings the rival up to the amount lowered to 2 on the next line, so the next
    // frame ends the match on points.
    Side(1)->SpawnNewQuog({10, 1});
    match->quogsVictoryAmount = 2;
    Frame();
    ASSERT_TRUE(match->GameHasEnded);
    ASSERT_EQ(match->resultReason(), "points");
    ASSERT_TRUE(Hud()->winnerSequenceRunning());
    for (PlayerManager* side : match->PlayerManagers()) EXPECT_FALSE(side->reproductionActive);
    EXPECT_TRUE(Hud()->bottomContainerInOutTransition()->IsMoving()) << "the HUD slides away";
    // Brackets the 4 s wait. At most 195 frames here, plus the one that ended the match, come to
    // 3.92 s; the ten frames further down carry it to about 4.1 s.
    Frame(static_cast<int>(3.9f / engine::Time::kFixedDeltaTime));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, kNoResultScene));
    EXPECT_TRUE(Hud()->winnerSequenceRunning());
    Frame(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kNoResultScene)) << "the results come after 4 s";
    EXPECT_FALSE(Hud()->winnerSequenceRunning());
}

TEST_F(PauseMenuTest, TheWinnerSequenceTakesTheBattleCameraToTheWinner) {
    engine::Ref<GameManager> match = StartQuietMatch();
    CamController* camera = CamController::instance();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(match->cameraController(), camera) << "the match drives the scene's battle camera";
    // Pulls the median of the winner's units to the left, so the camera has somewhere to go.
    for (float x : {-7.0f, -5.0f}) UnitAt(0, {x, 1});
    Frame(10);
    const float startX = camera->transform().position().x;
    // The rival's units all gone: a battle won, the one end that leaves the match running.
    match->KillEnemies();
    Frame();
    ASSERT_TRUE(match->GameHasEnded);
    ASSERT_EQ(match->resultReason(), "battle");
    ASSERT_FALSE(match->IsPaused);
    EXPECT_TRUE(camera->movementBlocked()) << "the player's drag is off";
    EXPECT_TRUE(camera->pinchEnabled()) << "only an end that pauses the match turns pinch off";
    Frame(static_cast<int>(1.4f / engine::Time::kFixedDeltaTime));
    EXPECT_FALSE(camera->IsCameraAnimating()) << "the camera waits while the HUD slides away";
    EXPECT_FLOAT_EQ(camera->transform().position().x, startX);
    // Together with the wait above, this accepts a start between roughly 1.4 s and 1.6 s after the
    // end, without tying the test to an exact frame.
    for (int i = 0; i < 10 && !camera->IsCameraAnimating(); ++i) Frame();
    ASSERT_TRUE(camera->IsCameraAnimating()) << "then heads for the winner's units";
    EXPECT_TRUE(match->CamIsAnimating());

    // Read when the camera sets off, not when the match ended: the match runs on in between, and
    // the median could change.
    float target = Helpers::MedianQuogsPosition(Side(0)->AliveQuogs).x;
    if (camera->boundsSet()) {
        const auto [left, right] = camera->HorizontalBounds();
        const float size = engine::Camera::main()->orthographicSize();
        // The camera stays one size away from either bound. With bounds of -20 and 20 and a size
        // of 8, a median of -15 gives a target of -12. std::clamp needs the bounds to be at least
        // two sizes apart.
        target = std::clamp(target, left + size, right - size);
    }
    // The move's length rounded up to whole frames, plus one so that its end has been processed as
    // well.
    Frame(static_cast<int>(std::ceil(GameplayScene::kCameraMoveSeconds / engine::Time::kFixedDeltaTime)) + 1);
    EXPECT_FALSE(camera->IsCameraAnimating());
    EXPECT_NEAR(camera->transform().position().x, target, 0.05f) << "the move ends on the winner";
}

TEST_F(PauseMenuTest, APointsEndPausesTheMatchYetTheCameraStillGoesToTheWinner) {
    engine::Ref<GameManager> match = StartQuietMatch();
    CamController* camera = CamController::instance();
    ASSERT_NE(camera, nullptr);
    for (float x : {9.0f, 10.0f, 11.0f}) Side(1)->SpawnNewQuog({x, 1});

    // A pause of a running match (a tutorial popup) holds camera moves.
    camera->AnimateTo({camera->transform().position().x + 2, 0}, true);
    match->PauseGame(true);
    // Taken right after the pause, before a frame can move the camera; the 20 frames that follow
    // cover 0.4 s.
    const float heldX = camera->transform().position().x;
    Frame(20);
    EXPECT_FLOAT_EQ(camera->transform().position().x, heldX);
    match->PauseGame(false);
    Frame(static_cast<int>(std::ceil(GameplayScene::kCameraMoveSeconds / engine::Time::kFixedDeltaTime)) + 1);
    // The held move has to be finished by now, or the loop further down would take it for the move
    // toward the winner.
    ASSERT_FALSE(camera->IsCameraAnimating());

    // The three units spawned above and the one the rival began with reach this amount.
    match->quogsVictoryAmount = 4;
    Frame();
    ASSERT_TRUE(match->GameHasEnded);
    ASSERT_EQ(match->resultReason(), "points");
    // Unlike the pause tried above, the one that comes with a decided match must not hold the
    // camera, which the rest of the test shows.
    ASSERT_TRUE(match->IsPaused);
    EXPECT_FALSE(camera->pinchEnabled()) << "pinch zoom is off once the match is decided";
    // Allows up to 2 s for the move to begin, as only its happening matters here and not its exact
    // start.
    for (int i = 0; i < 100 && !camera->IsCameraAnimating(); ++i) Frame();
    ASSERT_TRUE(camera->IsCameraAnimating()) << "the move toward the winner is set";
    float target = Helpers::MedianQuogsPosition(Side(1)->AliveQuogs).x;
    if (camera->boundsSet()) {
        const auto [left, right] = camera->HorizontalBounds();
        const float size = engine::Camera::main()->orthographicSize();
        target = std::clamp(target, left + size, right - size);
    }
    Frame(static_cast<int>(std::ceil(GameplayScene::kCameraMoveSeconds / engine::Time::kFixedDeltaTime)) + 1);
    EXPECT_NEAR(camera->transform().position().x, target, 0.05f) << "the paused end still shows its winner";
}

} // namespace
} // namespace Tarvik::BattleTests
