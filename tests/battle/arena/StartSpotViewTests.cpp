// Every start spot of every shipped arena, played as a match plays it: the human's first unit
// drops from the spot and comes to rest, the camera's introduction settles on it, and the unit
// must then be inside the camera's view and above the HUD's bottom strip, at the portrait and
// at the landscape window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/camera/CamController.h"
#include "battle/hud/BattleHUD.h"
#include "battle/hud/GUIManager.h"
#include "core/catalogues/MatchSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace Tarvik::BattleTests {
namespace {

using engine::Vector2;

struct Window {
    const char* name;
    int width, height;
};
constexpr Window kWindows[] = {{"portrait", 540, 960}, {"landscape", 960, 540}};
// Time for a unit dropped at a spot to settle after the introduction has ended.
constexpr float kSettleSeconds = 3;

class StartSpotViewTest : public BattleTest {
protected:
    void TearDown() override {
        engine::ui::Screen::Reset();
        BattleTest::TearDown();
    }

    // A match on the arena with the human forced onto the spot; reproduction and the
    // computer players are off so that the unit rests where the ground takes it.
    GameManager* PlayFromSpot(const std::string& arenaTemplate, int spot) {
        Reset();
        auto settings = std::make_shared<MatchSettings>();
        settings->forcedPlayerStartingSpotIndex = spot;
        meta->override = settings;
        MatchInfo::instance().playersInfos = {Participant(0), Participant(1)};
        GameManager* match = GameplayScene::Build([&arenaTemplate] {
            engine::GameObject* arena = engine::Resources::Instantiate(arenaTemplate);
            return arena ? arena->GetComponent<Arena>() : nullptr;
        });
        if (!match) return nullptr;
        Frame();
        for (PlayerManager* player : match->PlayerManagers()) {
            player->reproductionActive = false;
            player->RemoveAI();
        }
        FinishIntroduction(match);
        Frame(static_cast<int>(kSettleSeconds / engine::Time::kFixedDeltaTime));
        return match;
    }
};

TEST_F(StartSpotViewTest, TheFirstUnitRestsInViewAboveTheHudFromEveryStartSpot) {
    const std::vector<std::string> arenas = ArenaTemplates::RegisterAll();
    ASSERT_FALSE(arenas.empty());
    int checked = 0;
    for (const std::string& arenaTemplate : arenas) {
        int spots = 1;
        for (int spot = 0; spot < spots; ++spot) {
            SCOPED_TRACE(arenaTemplate + " spot " + std::to_string(spot));
            GameManager* match = PlayFromSpot(arenaTemplate, spot);
            ASSERT_NE(match, nullptr);
            ASSERT_NE(Arena::Instance(), nullptr);
            spots = static_cast<int>(Arena::Instance()->Spots().size());
            ASSERT_FALSE(match->gameIsPreparing());
            const Quog* unit = FirstUnit(0);
            ASSERT_NE(unit, nullptr) << "the first unit fell out of the arena";
            const Vector2 at = unit->transform().position();
            const Vector2 half = unit->BoxSize() * unit->transform().localScale().x * 0.5f;
            const Vector2 cam = CamController::instance()->transform().position();
            const float size = engine::Camera::main()->orthographicSize();
            const engine::ui::Canvas* canvas = GUIManager::instance()->GetComponent<engine::ui::Canvas>();
            ASSERT_NE(canvas, nullptr);
            for (const Window& window : kWindows) {
                engine::ui::Screen::SetSize(window.width, window.height);
                const float aspect = static_cast<float>(window.width) / static_cast<float>(window.height);
                const float hudShare = (BattleHUD::kBottomContainerHeight * canvas->scaleFactor() +
                                        engine::ui::Screen::safeArea().yMin()) /
                                       static_cast<float>(window.height);
                const float hudTop = cam.y - size + 2 * size * hudShare;
                EXPECT_GE(at.x - half.x, cam.x - size * aspect) << window.name << ": left of the view at x " << at.x;
                EXPECT_LE(at.x + half.x, cam.x + size * aspect) << window.name << ": right of the view at x " << at.x;
                EXPECT_GE(at.y - half.y, hudTop) << window.name << ": behind the HUD at " << at.x << "," << at.y
                                                 << " (camera y " << cam.y << ")";
                EXPECT_LE(at.y + half.y, cam.y + size) << window.name << ": above the view at y " << at.y;
            }
            engine::ui::Screen::Reset();
            ++checked;
        }
    }
    EXPECT_GE(checked, static_cast<int>(arenas.size()) * ArenaTemplates::kMinStartSpots);
}

} // namespace
} // namespace Tarvik
