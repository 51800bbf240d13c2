// What a tutorial step finds in the battle scene: the HUD canvas its popups and finger hint go
// under, and the world object its leaf hints go under.
#include <gtest/gtest.h>

#include "battle/BattleTestSupport.h"
#include "battle/hud/GUIManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik::BattleTests {
namespace {

TEST_F(BattleTest, TheSceneOffersTheTutorialItsCanvasAndItsHintsParent) {
    GameManager* match = StartMatch({Participant(0), Participant(1)});
    ASSERT_NE(match, nullptr);
    const auto canvases = engine::World::Get().FindGameObjectsWithTag("GameCanvas");
    ASSERT_EQ(canvases.size(), 1u);
    ASSERT_NE(GUIManager::instance(), nullptr);
    EXPECT_NE(canvases[0]->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(canvases[0], GUIManager::instance()->gameObject()) << "the HUD's canvas";

    // Found by name, so it must be the first "Content" of the scene; it sits at the world
    // origin, unscaled, so a hint placed at a world position under it shows there.
    engine::GameObject* content = engine::World::Get().Find(GameplayScene::kHintsParentName);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->transform().parent(), nullptr);
    EXPECT_EQ(content->transform().parent(), match->GetOverlayCanvas());
    EXPECT_EQ(content->transform().position(), (engine::Vector2{0, 0}));
    EXPECT_EQ(content->transform().lossyScale(), (engine::Vector2{1, 1}));
    EXPECT_EQ(content->GetComponent<engine::ui::RectTransform>(), nullptr) << "a world object, not UI";
}

} // namespace
} // namespace Tarvik::BattleTests
