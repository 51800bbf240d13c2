// A look at a drawn match: a real arena with trees, four sides breeding for a while, then one
// frame written to /tmp/visuals.png. Disabled by default; run it with
//   battle_tests --gtest_also_run_disabled_tests --gtest_filter='MatchScreenshot*'
// (QUOGS_SHOT_SECONDS sets the game time before the shot, QUOGS_SHOT_ARENA the arena asset,
// QUOGS_SHOT_VIEW "x,y,size" the camera's centre and half height, QUOGS_SHOT_RACES four
// creature types such as "Hover,Ghost,Balloon,Smog", QUOGS_SHOT_WATER the height the
// sudden-death water has risen to).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/camera/CamController.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "battle/suddendeath/WaterSuddenDeathController.h"
#include "battle/units/QuogVisual.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"

namespace Tarvik::BattleTests {
namespace {

class MatchScreenshotTest : public BattleTest {
protected:
    void TearDown() override {
        BattleTest::TearDown();
        engine::Display::Close();
    }
};

TEST_F(MatchScreenshotTest, DISABLED_DrawsASwarmingMatch) {
    const char* secondsText = std::getenv("QUOGS_SHOT_SECONDS");
    const char* arenaText = std::getenv("QUOGS_SHOT_ARENA");
    const float seconds = secondsText ? std::strtof(secondsText, nullptr) : 20.0f;
    const char* viewText = std::getenv("QUOGS_SHOT_VIEW");
    float viewX = 0, viewY = 3, viewSize = 12;
    if (viewText) std::sscanf(viewText, "%f,%f,%f", &viewX, &viewY, &viewSize);
    const std::string arenaPath = arenaText ? arenaText : "Battle/Arenas/LevelOne/0";

    engine::DisplayOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    ASSERT_TRUE(engine::Display::Open(options));
    engine::Sprites::ClearCache();

    QuogRaceID races[4] = {QuogRaceID::Origin, QuogRaceID::Spike, QuogRaceID::Turtle, QuogRaceID::Virus};
    if (const char* racesText = std::getenv("QUOGS_SHOT_RACES")) {
        std::string rest = racesText;
        for (QuogRaceID& race : races) {
            const std::string name = rest.substr(0, rest.find(','));
            rest = rest.find(',') == std::string::npos ? "" : rest.substr(rest.find(',') + 1);
            if (const auto parsed = engine::EnumParse<QuogRaceID>(name)) race = *parsed;
        }
    }
    MatchInfo::instance().playersInfos = {Participant(0, races[0]), Participant(1, races[1]), Participant(2, races[2]),
                                          Participant(3, races[3])};
    const engine::Color bodies[] = {{0.25f, 0.55f, 0.95f, 1}, {0.9f, 0.3f, 0.25f, 1}, {0.95f, 0.75f, 0.2f, 1},
                                    {0.55f, 0.3f, 0.85f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        auto& preset = MatchInfo::instance().playersInfos[i]->quogColorPreset;
        preset = {bodies[i], {1, 0.97f, 0.9f, 1}, {0.1f, 0.08f, 0.12f, 1}};
    }
    const char* waterText = std::getenv("QUOGS_SHOT_WATER");
    if (waterText) LocalSettings::Update(Keys::Game::suddenDeathActive, true, LocalSettings::UpdateMode::OnlyUpdate);
    // Quick births, so a swarm has grown by the shot.
    SetFloat(Keys::Game::Quog::maximumHealthPoints, 6);
    SetInt(Keys::Game::quogsVictoryAmount, 1000);
    GameManager* match = GameplayScene::Build([&arenaPath] {
        engine::GameObject* arena = ArenaTemplates::Build(arenaPath);
        return arena ? arena->GetComponent<Arena>() : nullptr;
    });
    ASSERT_NE(match, nullptr);
    // A fixed view: the scene's camera without the controller that would sweep and bound it.
    match->SetCameraController(nullptr);
    if (CamController* controller = CamController::instance()) engine::Destroy(controller);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->transform().SetPosition({viewX, viewY});
    camera->SetOrthographicSize(viewSize);

    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    // A few looks to check: the human's nearest units selected, one rival unit infected.
    int selected = 0;
    for (const auto& unit : Side(0)->AliveQuogs)
        if (unit && selected++ < 4) unit->GetVisual()->OnSelected();
    if (Quog* rival = FirstUnit(1)) rival->GetVisual()->OnInfected(0);
    // Effects under way: a death, a growth and a unit feeding.
    if (Side(2)->QuogsCount() > 1)
        if (Quog* victim = FirstUnit(2)) victim->Kill();
    if (Quog* grower = FirstUnit(3)) grower->UpgradeSize(true);
    if (waterText) {
        if (auto* timer = SuddenDeathTimer::Find()) timer->ForceSuddenDeath();
        if (auto* water = engine::FindObjectOfType<WaterSuddenDeathController>())
            water->transform().SetPosition({0, std::strtof(waterText, nullptr) - WaterSuddenDeathController::kTopAbove});
    }
    for (int i = 0; i < 8; ++i) engine::World::Get().Frame(1.0f / 60.0f);

    engine::RenderSystem::RenderFrame();
    ASSERT_TRUE(engine::Display::SaveScreenshot("/tmp/visuals.png"));
    for (PlayerManager* player : match->PlayerManagers())
        std::printf("side %d: %d units\n", player->index(), player->QuogsCount());
}

} // namespace
} // namespace Tarvik::BattleTests
