// The UI toolkit wired to the display and input: the loop order Presentation::Update runs,
// canvases drawn over the world, and pointer input reaching buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;
using engine::ui::PointerPhase;
using engine::ui::PointerSample;
using render_test::Near;

constexpr float kFrame = 1.0f / 60;
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 0.8f, 0.2f, 1};
const Color kBackground{0.1f, 0.12f, 0.2f, 1};

// Game code: reads the same input in its Update as the UI did before it.
class InputReader : public Component {
public:
    const int* clicks = nullptr;
    int clicksSeenAtRelease = -1;
    int releases = 0;

protected:
    void Update() override {
        if (!Input::GetMouseButtonUp(0)) return;
        ++releases;
        clicksSeenAtRelease = *clicks;
    }
};

// A 360 x 640 headless display under a camera showing 5 units each way (64 pixels per unit),
// and a canvas laid out at 720 x 1280 (scale 0.5).
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        ui::Screen::Reset();
        ui::EventSystem::Reset();
        ui::LayoutRebuilder::Reset();
        ui::InputBridge::Reset();
        Input::Reset();
        TextIcons::Clear();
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
        cam->AddComponent<Camera>()->SetBackgroundColor(kBackground);

        canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
        canvas->SetReferenceResolution({720, 1280});
        button = MakeRect("Button", {210, 200, 300, 120})->gameObject()->AddComponent<ui::Image>();
        button->SetSprite("white");
        button->SetColor(kGreen);
        auto* control = button->gameObject()->AddComponent<ui::Button>();
        clickToken = control->onClick().AddListener([this] { ++clicks; });
        auto* label = ui::RectTransform::Create("Label", button->rectTransform());
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        auto* text = label->gameObject()->AddComponent<ui::Text>();
        text->SetText("Play");
        text->SetFontSize(56);
        text->SetAlignment(ui::TextAnchor::MiddleCenter);
        text->SetColor({0.05f, 0.15f, 0.05f, 1});
    }
    void TearDown() override {
        clickToken.Reset();
        World::Reset();
        Presentation::Uninstall();
        Display::Close();
        Input::Reset();
        ui::Screen::Reset();
        ui::LayoutRebuilder::Reset();
        TextIcons::Clear();
        Sprites::ClearCache();
        Resources::SetDataDir(m_previousDataDir);
    }

    // A rectangle in canvas units from the canvas's lower-left corner.
    ui::RectTransform* MakeRect(const std::string& name, ui::Rect r) {
        auto* rt = ui::RectTransform::Create(name, canvas->rectTransform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(r.min());
        rt->SetSizeDelta(r.size());
        return rt;
    }
    // The loop as the game runs it, drawing included.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Presentation::Update(kFrame);
            RenderSystem::RenderFrame();
        }
    }

    ui::Canvas* canvas = nullptr;
    ui::Image* button = nullptr; // screen (105, 100) to (255, 160)
    int clicks = 0;
    Subscription clickToken;
    const Vector2 buttonCentre{180, 130};

private:
    std::filesystem::path m_previousDataDir;
};

TEST_F(PresentationTest, UiDrawsOverTheWorldWithFillsTextIconsAndOutlines) {
    // The world: a red square from screen (52, 192) to (308, 448), and a small yellow spray.
    auto* square = GameObject::Create("square")->AddComponent<SpriteRenderer>();
    square->SetSprite("white");
    square->SetColor(kRed);
    square->SetSize({4, 4});
    auto* spray = GameObject::Create("spray");
    spray->transform().SetPosition({-2.2f, -3.6f});
    auto* effect = spray->AddComponent<ParticleSystem>();
    effect->shape = {ParticleShapeType::Circle, 0.6f, 0};
    effect->startSpeed = 0;
    effect->startLifetime = 100;
    effect->rateOverTime = 0;
    effect->startSize = FloatRange{0.1f, 0.25f};
    effect->startColor = ColorRange{Color{1, 0.9f, 0.2f, 1}, Color{1, 0.6f, 0.1f, 0.8f}};
    effect->bursts = {{0, 24}};
    effect->SetRandomSeed(7);
    spray->AddComponent<ParticleRenderer>();
    effect->Play();

    // A bar filled to half: screen (80, 250) to (280, 290), cut at x = 180.
    auto* bar = MakeRect("Bar", {160, 500, 400, 80})->gameObject()->AddComponent<ui::Image>();
    bar->SetSprite("white");
    bar->SetColor(kBlue);
    bar->SetType(ui::ImageType::Filled);
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    // An outlined label with a coin icon over the square: screen (60, 380) to (300, 430).
    TextIcons::Register(0, "coin");
    auto* label = MakeRect("Coins", {120, 760, 480, 100})->gameObject()->AddComponent<ui::Text>();
    label->SetText("<sprite=0> 250 coins");
    label->SetFontSize(40);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetOutlineWidth(3);
    label->SetOutlineColor({0, 0, 0, 1});

    const long rastersBefore = UiPainter::Shared().textRasterCount();
    Frames(2);
    ASSERT_TRUE(Display::SaveScreenshot("/tmp/glue-check.png"));

    EXPECT_TRUE(Near(Display::ReadPixel(200, 210), kRed));       // the world where no UI is
    EXPECT_TRUE(Near(Display::ReadPixel(20, 600), kBackground)); // the camera's background
    // The fill covers the world on its filled half only, and cuts where half the bar ends.
    EXPECT_TRUE(Near(Display::ReadPixel(100, 270), kBlue));
    EXPECT_TRUE(Near(Display::ReadPixel(260, 270), kRed));
    int lastBlue = -1;
    for (int x = 80; x < 280; ++x)
        if (Near(Display::ReadPixel(x, 270), kBlue, 0.1f)) lastBlue = x;
    EXPECT_NEAR(lastBlue, 179, 1);
    // The button over the background, its label on it.
    EXPECT_TRUE(Near(Display::ReadPixel(110, 105), kGreen));
    int dark = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 105; x < 255; ++x)
            if (Display::ReadPixel(x, y).g < 0.3f) ++dark;
    EXPECT_GT(dark, 40);

    // The label: white faces, black outlines and the gold icon, all over the red square.
    int white = 0, black = 0, gold = 0, outside = 0;
    for (int y = 360; y < 450; ++y)
        for (int x = 52; x < 308; ++x) {
            const Color c = Display::ReadPixel(x, y);
            const bool inRect = x >= 60 && x < 300 && y >= 380 && y < 430;
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
            if (c.r < 0.1f && c.g < 0.1f && c.b < 0.1f) ++black;
            if (c.r > 0.9f && c.g > 0.7f && c.b < 0.3f) ++gold;
            if (!inRect && y < 448 && !Near(c, kRed, 0.05f)) ++outside;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 100);
    EXPECT_GT(gold, 60);
    EXPECT_EQ(outside, 0); // nothing of the label strays out of its rectangle

    // Two texts on screen, each rasterised once over both frames.
    EXPECT_EQ(UiPainter::Shared().cachedTextCount(), 2u);
    EXPECT_EQ(UiPainter::Shared().textRasterCount() - rastersBefore, 2);
}

TEST_F(PresentationTest, AMouseClickReachesTheButtonOnceBeforeGameCodeRuns) {
    auto* reader = GameObject::Create("game")->AddComponent<InputReader>();
    reader->clicks = &clicks;
    Frames(1);

    Input::InjectMouseMove(buttonCentre);
    Input::InjectMouseButton(0, true, buttonCentre);
    Input::InjectMouseButton(0, false, buttonCentre); // within the same frame
    Frames(1);
    EXPECT_EQ(clicks, 0); // pressed; the release shows next frame
    EXPECT_TRUE(ui::EventSystem::IsPointerOverUI(PointerSample::kMouseId));
    EXPECT_TRUE(ui::InputBridge::IsTouchOverUI(Input::kMouseTouchId));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reader->releases, 1);
    EXPECT_EQ(reader->clicksSeenAtRelease, 1); // the UI had its turn first
    Frames(3);
    EXPECT_EQ(clicks, 1);

    // Off the button the mouse is over no UI, and a click there does nothing.
    Input::InjectMouseMove({20, 600});
    Frames(1);
    EXPECT_FALSE(ui::EventSystem::IsPointerOverUI(PointerSample::kMouseId));
    Input::InjectMouseButton(0, true, {20, 600});
    Frames(1);
    Input::InjectMouseButton(0, false, {20, 600});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PresentationTest, TouchesClickByFingerAndDragsOffCancelTheClick) {
    Input::InjectTouchBegin(1, buttonCentre);
    Input::InjectTouchEnd(1, buttonCentre);
    Frames(1);
    EXPECT_TRUE(ui::InputBridge::IsTouchOverUI(1));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui::InputBridge::IsTouchOverUI(1)); // still known in the frame it ended
    Frames(1);
    EXPECT_FALSE(ui::InputBridge::IsTouchOverUI(1));

    Input::InjectDrag(2, buttonCentre, {180, 500}, 4);
    Frames(8);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PresentationTest, TheUiScreenFollowsTheDisplay) {
    Frames(1);
    EXPECT_EQ(ui::Screen::width(), 360);
    EXPECT_EQ(ui::Screen::height(), 640);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

    // An unchanged display leaves the screen alone, so a reported safe area survives.
    ui::Screen::SetReportedSafeArea({0, 20, 360, 580});
    const long version = ui::Screen::version();
    Frames(2);
    EXPECT_EQ(ui::Screen::version(), version);
    EXPECT_EQ(ui::Screen::safeArea(), (ui::Rect{0, 20, 360, 580}));

    Display::Resize(720, 1280);
    Frames(1);
    EXPECT_EQ(ui::Screen::width(), 720);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    // The button moved with the canvas: a click at its new place lands.
    const Vector2 centre = buttonCentre * 2;
    Input::InjectMouseButton(0, true, centre);
    Input::InjectMouseButton(0, false, centre);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PresentationTest, InputTurnsIntoPointerSamples) {
    struct Step {
        const char* what;
        void (*inject)();
        std::vector<PointerSample> expected;
    };
    const Step steps[] = {
        {"a mouse move hovers", [] { Input::InjectMouseMove({10, 20}); }, {{PointerSample::kMouseId, {10, 20}, PointerPhase::Hover, {}}}},
        {"a still mouse sends nothing", [] {}, {}},
        {"the left button presses", [] { Input::InjectMouseButton(0, true, {10, 20}); },
         {{PointerSample::kMouseId, {10, 20}, PointerPhase::Began, {}}}},
        {"moving while held drags", [] { Input::InjectMouseMove({15, 20}); },
         {{PointerSample::kMouseId, {15, 20}, PointerPhase::Moved, {}}}},
        {"the wheel scrolls where the mouse is", [] { Input::InjectWheel({0, 1}); },
         {{PointerSample::kMouseId, {15, 20}, PointerPhase::Hover, {0, 1}}}},
        {"the release ends the press", [] { Input::InjectMouseButton(0, false, {15, 20}); },
         {{PointerSample::kMouseId, {15, 20}, PointerPhase::Ended, {}}}},
        {"a touch keeps its finger id beside the mouse",
         [] {
             Input::InjectTouchBegin(1, {50, 50});
             Input::InjectMouseMove({60, 60});
         },
         {{1, {50, 50}, PointerPhase::Began, {}}, {PointerSample::kMouseId, {60, 60}, PointerPhase::Hover, {}}}},
        {"a still touch sends nothing", [] {}, {}},
        {"the right button is not a pointer", [] { Input::InjectMouseButton(1, true, {60, 60}); }, {}},
        {"a touch moves", [] { Input::InjectTouchMove(1, {55, 50}); }, {{1, {55, 50}, PointerPhase::Moved, {}}}},
        {"a touch ends", [] { Input::InjectTouchEnd(1, {55, 50}); }, {{1, {55, 50}, PointerPhase::Ended, {}}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.inject();
        Input::Poll();
        const auto got = ui::InputBridge::CollectSamples();
        ASSERT_EQ(got.size(), s.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, s.expected[i].id);
            EXPECT_EQ(got[i].screenPos, s.expected[i].screenPos);
            EXPECT_EQ(got[i].phase, s.expected[i].phase) << EnumName(got[i].phase);
            EXPECT_EQ(got[i].scroll, s.expected[i].scroll);
        }
    }
}

} // namespace
