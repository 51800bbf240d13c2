// The battle scene's camera as the match drives it: bounds from the arena, the introduction
// sweep that play waits for, and the backdrop layers that follow the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/camera/CamController.h"
#include "battle/camera/ParallaxCameraFollow.h"
#include "battle/visuals/ArenaScenery.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Screen.h"

namespace Tarvik::BattleTests {
namespace {

using engine::Vector2;
namespace CamKeys = Keys::Game::Camera;

constexpr const char* kArena = "Battle/Arenas/LevelOne/0";

// Reports a tutorial step as both present and active, the state in which the introduction is
// expected to leave out its sweep.
class TutorialMetagame : public FakeMetagame {
public:
    bool IsTutorialStepPresent() const override { return true; }
    bool IsTutorialStepActive() const override { return true; }
};

class MatchCameraTest : public BattleTest {
protected:
    // Screen, input and bridge are reached through static calls, so their state outlives a test.
    // They are reset after the base has set up and before a scene is built.
    void SetUp() override {
        BattleTest::SetUp();
        engine::ui::Screen::Reset();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
    }
    // The base is torn down first and the input state cleared after it. The sweep test never lifts
    // its injected touch 1, so without these resets the finger would stay down in static state for
    // whatever test runs next.
    void TearDown() override {
        BattleTest::TearDown();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::ui::Screen::Reset();
    }
    // The scene on a real arena, before its first frame.
    static GameManager* BuildOnArena() {
        // The sides have to be listed before Build runs. If the arena template cannot be built,
        // the lambda passes on a null arena instead of dereferencing it.
        MatchInfo::instance().playersInfos = {Participant(0), Participant(1)};
        return GameplayScene::Build([] {
            engine::GameObject* arena = ArenaTemplates::Build(kArena);
            return arena ? arena->GetComponent<Arena>() : nullptr;
        });
    }
    static CamController* Cam() { return CamController::instance(); }
    static Vector2 CamPos() { return Cam()->transform().position(); }
    static float Size() { return engine::Camera::main()->orthographicSize(); }
    // Where the bounds let the camera's centre go along x.
    static float ClampX(float x) {
        const auto [left, right] = Cam()->HorizontalBounds();
        return std::clamp(x, left + Size(), right - Size());
    }
    // Rounds up, so the frames cover at least the time asked for. The loops below use it as a cap
    // that ends them if the introduction never does.
    static int FramesFor(float seconds) {
        return static_cast<int>(std::ceil(seconds / engine::Time::kFixedDeltaTime));
    }
};

TEST_F(MatchCameraTest, BoundsComeFromTheArenaTheMapLimitsAndTheArenasOwnMargins) {
    // The four limits differ in size, so a limit read from the wrong key gives a wrong sum. They
    // are set before the scene is built, ahead of the first frame, which sets the bounds.
    SetFloat(CamKeys::mapLimitLeftThreshold, -1);
    SetFloat(CamKeys::mapLimitRightThreshold, 2);
    SetFloat(CamKeys::mapLimitBottomThreshold, -3);
    SetFloat(CamKeys::mapLimitTopThreshold, 4);
    GameManager* match = BuildOnArena();
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(match->cameraController(), Cam());
    Frame();
    const Arena* arena = Arena::Instance();
    ASSERT_NE(arena, nullptr);
    const engine::Bounds2D b = arena->ComputeArenaBounds();
    ASSERT_TRUE(Cam()->boundsSet());
    // Each bound is the arena's edge plus the signed map limit plus the arena's own margin. With
    // an arena from -20 to 20 and no margins, these limits give -21 on the left and 22 on the
    // right.
    EXPECT_FLOAT_EQ(Cam()->HorizontalBounds().first, b.min.x - 1 + arena->AuxiliarLeftCamLimitThreshold());
    EXPECT_FLOAT_EQ(Cam()->HorizontalBounds().second, b.max.x + 2 + arena->AuxiliarRightCamLimitThreshold());
    EXPECT_FLOAT_EQ(Cam()->VerticalBounds().first, b.min.y - 3 + arena->AuxiliarBottomCamLimitThreshold());
    EXPECT_FLOAT_EQ(Cam()->VerticalBounds().second, b.max.y + 4 + arena->AuxiliarTopCamLimitThreshold());
}

TEST_F(MatchCameraTest, TheIntroductionSweepsTheArenaSettlesOnTheHumansFirstUnitThenLetsPlayBegin) {
    GameManager* match = BuildOnArena();
    Frame();
    const auto [left, right] = Cam()->HorizontalBounds();
    // The sweep is expected to stop 0.1 units short of the rightmost centre that the bounds allow.
    const float sweepEnd = right - Size() - 0.1f;
    ASSERT_GT(sweepEnd, left + Size() + 1) << "the arena is wide enough for a sweep";
    EXPECT_TRUE(match->gameIsPreparing());
    EXPECT_TRUE(match->CamIsAnimating());
    EXPECT_FLOAT_EQ(CamPos().x, left + Size()) << "the sweep starts at the left bound";
    const float y = CamPos().y;
    const float startMana = Side(0)->manaPoints();

    // Rightward at the sweep speed, then along the curve to the human's first unit.
    float furthest = CamPos().x;
    // Starts at 1 because the frame that set the bounds has already run and counts toward the
    // introduction's length.
    int frames = 1;
    while (match->gameIsPreparing() && frames < FramesFor(30)) {
        EXPECT_TRUE(match->CamIsAnimating()) << "at frame " << frames;
        EXPECT_FLOAT_EQ(CamPos().y, y) << "moves change only x";
        EXPECT_FLOAT_EQ(Side(0)->manaPoints(), startMana) << "no mana while the match prepares";
        furthest = std::max(furthest, CamPos().x);
        Frame();
        ++frames;
    }
    ASSERT_FALSE(match->gameIsPreparing());
    // The move to a unit standing right of the sweep's end goes further, up to the bound.
    EXPECT_NEAR(furthest, std::max(sweepEnd, ClampX(FirstUnit(0)->transform().position().x)), 0.05f)
        << "the sweep reaches the right bound less one view";
    // The introduction lasts for the sweep distance divided by its speed, plus a fixed time for
    // the move to the unit, however far that unit is. The tolerance of 0.1 s absorbs the rounding
    // to whole frames.
    const float sweepSeconds = (sweepEnd - (left + Size())) / GameplayScene::kIntroSweepSpeed;
    EXPECT_NEAR(static_cast<float>(frames) * engine::Time::kFixedDeltaTime,
                sweepSeconds + GameplayScene::kCameraMoveSeconds, 0.1f);
    EXPECT_FALSE(match->CamIsAnimating());
    EXPECT_NEAR(CamPos().x, ClampX(FirstUnit(0)->transform().position().x), 0.05f);

    // The camera is the player's now: a drag moves it.
    EXPECT_FALSE(Cam()->movementBlocked());
    const Vector2 centre{270, 480};
    // The camera moves against the finger, so this sign makes the drag lead it back toward zero
    // and away from the nearer bound. From x = 3 the finger goes one unit right and the camera
    // ends at 2; a drag the other way could be cut short by the bounds.
    const float sign = CamPos().x > 0 ? 1.0f : -1.0f;
    const float before = CamPos().x;
    // A drag is the difference between two polled positions. One frame runs with the finger at its
    // starting point, and the next sees it one world unit further on, converted to pixels.
    engine::Input::InjectTouchBegin(1, centre);
    engine::Input::Poll();
    Cam()->SetCameraMovement(true);
    Frame();
    engine::Input::InjectTouchMove(1, centre + Vector2{sign * engine::Camera::main()->View().PixelsPerUnit(), 0});
    engine::Input::Poll();
    Frame();
    EXPECT_NEAR(CamPos().x, before - sign, 1e-3f);
    // Play has already begun and mana may have grown since, so it is put back to make a single
    // frame's growth comparable with the starting value.
    Side(0)->SetManaPoints(startMana);
    Frame();
    EXPECT_GT(Side(0)->manaPoints(), startMana) << "mana flows once play has begun";
}

TEST_F(MatchCameraTest, ATutorialStepSkipsTheSweepAndGoesStraightToTheHumansUnit) {
    MatchMetagame::Install(std::make_unique<TutorialMetagame>());
    GameManager* match = BuildOnArena();
    // Read before the first frame, so that the last check can show that the camera really had to
    // move to reach the unit.
    const float startX = engine::Camera::main()->transform().position().x;
    Frame();
    EXPECT_TRUE(match->CamIsAnimating());
    // A sweep would have put the camera exactly at the left bound plus Size() on this first frame,
    // as the test above checks.
    EXPECT_GT(CamPos().x, Cam()->HorizontalBounds().first + Size() + 1) << "not put at the left bound";
    int frames = 1;
    while (match->gameIsPreparing() && frames < FramesFor(30)) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * engine::Time::kFixedDeltaTime, GameplayScene::kCameraMoveSeconds, 0.05f);
    const float target = ClampX(FirstUnit(0)->transform().position().x);
    EXPECT_NEAR(CamPos().x, target, 0.05f);
    EXPECT_NE(target, startX) << "the unit is elsewhere than the camera began";
}

TEST_F(MatchCameraTest, WithoutACameraControllerPlayStartsAtOnce) {
    GameManager* match = BuildOnArena();
    // Detached after the build but before the first frame, which is when the match would set the
    // bounds. The controller itself still exists, so Cam() can be asked whether anything touched
    // it.
    match->SetCameraController(nullptr);
    const Vector2 start = CamPos();
    Frame();
    EXPECT_FALSE(match->gameIsPreparing());
    EXPECT_FALSE(match->CamIsAnimating());
    EXPECT_FALSE(Cam()->boundsSet());
    EXPECT_EQ(CamPos(), start);
}

TEST_F(MatchCameraTest, BackdropLayersFollowTheCameraAtTheirShareOfItsMotion) {
    GameManager* match = BuildOnArena();
    Frame();
    // Until the introduction is over the match moves the camera itself, which would disturb the
    // position set by hand below.
    FinishIntroduction(match);
    const engine::Transform& arena = Arena::Instance()->transform();
    engine::Transform* backdrop = nullptr;
    for (engine::Transform* child : arena.children())
        if (child->gameObject()->name() == "Backdrop") backdrop = child;
    ASSERT_NE(backdrop, nullptr);
    struct Layer {
        std::string name;
        float factor;
        engine::Transform* transform = nullptr;
        Vector2 start;
    };
    std::vector<Layer> layers = {{"SkyLayer", ArenaScenery::kSkyParallax, nullptr, {}},
                                 {"HillsFarLayer", ArenaScenery::kFarHillsParallax, nullptr, {}},
                                 {"HillsNearLayer", ArenaScenery::kNearHillsParallax, nullptr, {}}};
    for (Layer& layer : layers) {
        for (engine::Transform* child : backdrop->children())
            if (child->gameObject()->name() == layer.name) layer.transform = child;
        ASSERT_NE(layer.transform, nullptr) << layer.name;
        const auto* follow = layer.transform->gameObject()->GetComponent<ParallaxCameraFollow>();
        ASSERT_NE(follow, nullptr) << layer.name;
        EXPECT_FLOAT_EQ(follow->m_parallaxFactor, layer.factor) << layer.name;
        EXPECT_FALSE(layer.transform->children().empty()) << layer.name << " draws something";
        // Recorded after the introduction, so the later difference comes from the test's own move
        // alone.
        layer.start = layer.transform->position();
    }
    const Vector2 arenaAt = arena.position();

    // Four units toward the arena's middle, within the bounds.
    const Vector2 before = CamPos();
    const float move = before.x > 0 ? -4.0f : 4.0f;
    Cam()->transform().SetPosition(before + Vector2{move, 0});
    Frame();
    // This has to hold before the layers are checked: if the bounds had shortened the move, the
    // expected shares would be worked out from the wrong distance.
    ASSERT_NEAR(CamPos().x - before.x, move, 1e-4f);
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        // A layer with a factor of 0.5 would shift by 2 when the camera moves by 4. The height
        // stays the same because the camera moved along x alone.
        EXPECT_NEAR(layer.transform->position().x - layer.start.x, move * layer.factor, 1e-4f);
        EXPECT_NEAR(layer.transform->position().y, layer.start.y, 1e-4f);
    }
    EXPECT_EQ(arena.position(), arenaAt) << "the ground itself stays put";
}

} // namespace
} // namespace Tarvik::BattleTests
