// A world view inside the UI: objects on its layers drawn in its rectangle, over the panel
// under it, clipped to it, and left out by a camera that culls their layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/WorldLayerView.h"

namespace {
using namespace engine;
using render_test::Near;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 0.8f, 0.2f, 1};
const Color kBackground{0.1f, 0.12f, 0.2f, 1};
constexpr int kDemoLayer = 9;

// 360 x 640 pixels; the camera shows 5 units each way (64 pixels per unit) and culls layer 9;
// the canvas is laid out at 720 x 1280 (scale 0.5).
class WorldLayerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        ui::Screen::Reset();
        ui::EventSystem::Reset();
        ui::LayoutRebuilder::Reset();
        ui::InputBridge::Reset();
        m_previousDataDir = Resources::DataDir();
        Resources::SetDataDir(render_test::FixtureDir());
        Sprites::ClearCache();
        DisplayOptions o;
        o.headless = true;
        o.width = 360;
        o.height = 640;
        ASSERT_TRUE(Display::Open(o));
        Presentation::Install();
        auto* cam = GameObject::Create("Camera");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground);
        camera->SetCullingMask(~ui::WorldLayerView::LayerBit(kDemoLayer));
        canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
        canvas->SetReferenceResolution({720, 1280});
    }
    void TearDown() override {
        World::Reset();
        Presentation::Uninstall();
        Display::Close();
        ui::Screen::Reset();
        ui::LayoutRebuilder::Reset();
        Sprites::ClearCache();
        Resources::SetDataDir(m_previousDataDir);
    }
    static SpriteRenderer* Square(const std::string& name, Transform* parent, Vector2 at, Color color, int layer) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform().SetParent(parent, false);
        go->transform().SetLocalPosition(at);
        go->SetLayer(layer);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite("white");
        sprite->SetColor(color);
        sprite->SetSize({1, 1});
        return sprite;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Presentation::Update(1.0f / 60);
            RenderSystem::RenderFrame();
        }
    }

    Camera* camera = nullptr;
    ui::Canvas* canvas = nullptr;

private:
    std::filesystem::path m_previousDataDir;
};

TEST_F(WorldLayerViewTest, DrawsItsLayerInsideItsRectangleOverThePanel) {
    // A blue panel: canvas (160, 400) to (560, 800), screen (80, 200) to (280, 400).
    auto* panel = ui::RectTransform::Create("Panel", canvas->rectTransform());
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    panel->SetAnchoredPosition({160, 400});
    panel->SetSizeDelta({400, 400});
    auto* image = panel->gameObject()->AddComponent<ui::Image>();
    image->SetSprite("white");
    image->SetColor(kBlue);
    // The view over the panel: one unit above and below its centre, so 100 pixels per unit,
    // centred on screen (180, 300).
    auto* window = ui::RectTransform::Create("View", panel);
    window->SetAnchors({0, 0}, {1, 1});
    window->SetSizeDelta({0, 0});
    auto* view = window->gameObject()->AddComponent<ui::WorldLayerView>();
    view->SetLayerMask(ui::WorldLayerView::LayerBit(kDemoLayer));
    view->SetOrthographicSize(1);
    Frames(1);

    // Children of the view in world units: one at its centre, one half out over its right edge.
    Square("inside", &window->transform(), {0, 0}, kRed, kDemoLayer);
    Square("across", &window->transform(), {1.0f, 0.5f}, kRed, kDemoLayer);
    // The camera's own: one on the culled layer, one on the default layer.
    Square("culled", nullptr, {-2, -3}, kRed, kDemoLayer);
    Square("world", nullptr, {2, -3}, kGreen, 0);
    Frames(2);

    EXPECT_TRUE(Near(Display::ReadPixel(180, 300), kRed)) << "the centre unit over the panel";
    EXPECT_TRUE(Near(Display::ReadPixel(100, 220), kBlue)) << "the panel around it";
    EXPECT_TRUE(Near(Display::ReadPixel(270, 350), kRed)) << "the part inside the rectangle";
    EXPECT_TRUE(Near(Display::ReadPixel(290, 350), kBackground)) << "clipped at the rectangle's edge";
    EXPECT_TRUE(Near(Display::ReadPixel(52, 128), kBackground)) << "the camera leaves the culled layer out";
    EXPECT_TRUE(Near(Display::ReadPixel(308, 128), kGreen)) << "and draws the rest";
    EXPECT_EQ(RenderSystem::DrawOrder(camera->cullingMask()).size(), 1u);
}

} // namespace
