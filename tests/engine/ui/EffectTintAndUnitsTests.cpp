// Additions the menus use: sibling order in drawing and hits, the effect tint on images and
// labels, and the conversion of screen pixels and camera points into UI units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiUnits.h"

namespace uitest {
namespace {

// An own name for the fixture, so that these tests form a suite of their own.
class UiAdditionsTest : public UiTest {};

// The first fill in drawing order, or null if there was none. The pointer leads into the painter's
// own list, so use it only while that painter lives and records nothing more.
const PaintCall* FirstFill(const RecordingPainter& painter) {
    for (const auto& c : painter.calls)
        if (c.kind == PaintCall::Fill) return &c;
    return nullptr;
}

TEST_F(UiAdditionsTest, AChildMovedLastDrawsOnTopAndTakesThePress) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("back", canvas->rectTransform(), {0, 0, 200, 200});
    Image* front = MakeImage("front", canvas->rectTransform(), {0, 0, 200, 200});
    std::vector<std::string> log;
    back->gameObject()->AddComponent<RecordingHandler>(&log);
    front->gameObject()->AddComponent<RecordingHandler>(&log);
    // Both images cover the same square, so only the sibling order decides which is drawn last and
    // which takes the press.
    back->transform().SetAsLastSibling();
    RecordingPainter painter;
    UiRenderer::Draw(painter);
    EXPECT_EQ(painter.Order(), (std::vector<std::string>{"front", "back"}));
    const auto has = [&log](const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); };
    Press({100, 100});
    EXPECT_TRUE(has("back:down"));
    EXPECT_FALSE(has("front:down"));
    // The first press is ended before the order changes, and the log is cleared so that the second
    // press is judged alone.
    Release({100, 100});
    back->transform().SetAsFirstSibling();
    log.clear();
    Press({100, 100}, 1);
    EXPECT_TRUE(has("front:down"));
    EXPECT_FALSE(has("back:down"));
}

TEST_F(UiAdditionsTest, TheEffectTintLaysALookOverTheColoursWithoutWritingThem) {
    Canvas* canvas = MakeCanvas();
    Image* solid = MakeImage("solid", canvas->rectTransform(), {0, 0, 100, 100}, "");
    solid->SetSprite("");
    solid->SetColor({1, 0, 0, 1});
    Image* sprite = MakeImage("sprite", canvas->rectTransform(), {0, 0, 100, 100}, "Sprites/UI/Panel");
    sprite->SetColor({0, 1, 0, 1});
    Text* label = MakeRect("label", canvas->rectTransform(), {0, 0, 100, 100})->gameObject()->AddComponent<Text>();
    label->SetText("Locked");
    label->SetColor({0, 0, 1, 1});
    label->SetOutlineColor({1, 1, 1, 1});
    label->SetOutlineWidth(2);
    // The fields are a colour to blend towards, how far to blend, and a colour to multiply by
    // afterwards.
    const EffectTint grey{{0.5f, 0.5f, 0.5f, 1}, 0.5f, {0.5f, 0.5f, 0.5f, 1}};
    for (Graphic* g : std::initializer_list<Graphic*>{solid, sprite, label}) g->SetEffectTint(grey);

    RecordingPainter painter;
    UiRenderer::Draw(painter);
    // lerp((1, 0, 0), grey, 0.5) x 0.5
    const Color solidLook{0.375f, 0.125f, 0.125f, 1};
    ASSERT_NE(FirstFill(painter), nullptr);
    EXPECT_EQ(FirstFill(painter)->color, solidLook);
    // Painters that cannot tint pixels take the look on the colour.
    EXPECT_EQ(painter.Find("Sprites/UI/Panel")->color, grey.Apply({0, 1, 0, 1}));
    EXPECT_EQ(painter.Find("Locked")->style.color, grey.Apply({0, 0, 1, 1}));
    // The outline takes the tint as well: white blends to 0.75 and is then halved to 0.375.
    EXPECT_EQ(painter.Find("Locked")->style.outlineColor, grey.Apply({1, 1, 1, 1}));
    EXPECT_EQ(solid->color(), (Color{1, 0, 0, 1})) << "the colour itself stays";

    // A default tint has to bring back the plain colours. A fresh painter is used because the
    // first one still holds its earlier calls.
    for (Graphic* g : std::initializer_list<Graphic*>{solid, sprite, label}) g->SetEffectTint({});
    RecordingPainter plain;
    UiRenderer::Draw(plain);
    EXPECT_EQ(FirstFill(plain)->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(plain.Find("Sprites/UI/Panel")->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(plain.Find("Locked")->style.outlineColor, (Color{1, 1, 1, 1}));
}

TEST_F(UiAdditionsTest, TheEffectTintComesOnTopOfTheTransitionTint) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("button", canvas->rectTransform(), {0, 0, 100, 100}, "");
    image->SetTransitionTint({0.5f, 0.5f, 0.5f, 1});
    // A blend amount of 0 means the black has no effect; only the multiplier counts, and it halves
    // the alpha.
    image->SetEffectTint({{0, 0, 0, 1}, 0, {1, 1, 1, 0.5f}});
    // The white image keeps 0.5 from the transition tint. Its alpha is 0.5 from the effect times
    // the 0.5 passed in, so 0.25.
    EXPECT_EQ(image->FinalColor(0.5f), (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    EXPECT_TRUE(EffectTint{}.IsNone());
    EXPECT_EQ(EffectTint{}.Apply({0.2f, 0.4f, 0.6f, 0.8f}), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(UiAdditionsTest, ScreenPixelsAndCameraPointsLandOnTheSameUiPoint) {
    Canvas* canvas = MakeCanvas();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetMatchWidthOrHeight(0);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    Camera* camera = cameraObject->AddComponent<Camera>();
    const Vector2 unit{1.5f, -2};
    // The three sizes have the same 9:16 shape as the reference resolution, so matching by width
    // or by height comes to the same scale.
    for (const Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.x));
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The scale factor is read right after this, so the canvas has to take in the new screen
        // size first.
        Canvas::UpdateCanvases();
        const float scale = canvas->scaleFactor();
        // Pixels are divided by the scale: at a scale of 0.5, the point (100, 50) becomes (200,
        // 100) units.
        EXPECT_EQ(UiUnits::FromScreen({100, 50}, canvas), (Vector2{100 / scale, 50 / scale}));
        EXPECT_EQ(UiUnits::ToScreen(UiUnits::FromScreen({100, 50}, canvas), canvas), (Vector2{100, 50}));
        // A label put at the converted point is drawn on that pixel.
        RectTransform* label = MakeRect("gain", canvas->rectTransform(), {0, 0, 10, 10});
        // The label itself is passed here instead of the canvas; the conversion works from either.
        label->transform().SetPosition(UiUnits::FromScreen({300, 400}, label));
        EXPECT_NEAR(label->screenRect().x, 300, 1e-3f);
        EXPECT_NEAR(label->screenRect().y, 400, 1e-3f);
        const Vector2 ui = UiUnits::FromCamera(unit, *camera, canvas);
        // A camera point goes to screen pixels first and is then divided by the same scale, so
        // both routes agree.
        EXPECT_EQ(ui, camera->WorldToScreenPoint(unit) / scale);
    }
    // Without a canvas there is no scale, and the point comes back unchanged. The cast says which
    // overload a bare null pointer should pick.
    EXPECT_EQ(UiUnits::FromScreen({7, 9}, static_cast<const Canvas*>(nullptr)), (Vector2{7, 9}));
}

} // namespace
} // namespace uitest
