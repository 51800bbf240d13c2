/*
 * Builds small UI trees, draws them through UiRenderer and compares the calls that reach a
 * RecordingPainter with the expected order, rectangles, colours and text. The renderer tests make
 * their nodes with the UiTest helpers and call the fixture's Draw, often changing nodes and
 * drawing again, so the recording holds the latest pass. Tests that depend on sprite or text sizes
 * install a local UiMetrics and take it out again before it goes out of scope. The last test
 * leaves the renderer aside and checks how Subscription tokens tie listeners to a UiEvent.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/RichText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace uitest {

class UiRendererTest : public UiTest {
protected:
    RecordingPainter painter;
    void Draw() {
        // Without the clear a second Draw in one test would append to the first, and Find, which
        // stops at the first match, would return the outdated call.
        painter.calls.clear();
        UiRenderer::Draw(painter);
    }
};

// Top is created first but has sort order 3, so popup coming last shows that sort order decides
// between canvases. Within a canvas a parent comes before its children, and siblings follow
// creation order.
TEST_F(UiRendererTest, CanvasesAndHierarchyDrawBackToFront) {
    Canvas* top = MakeCanvas(3, "Top");
    Canvas* main = MakeCanvas(0, "Main");
    MakeImage("popup", top->rectTransform(), {0, 0, 10, 10});
    Image* panel = MakeImage("panel", main->rectTransform(), {0, 0, 500, 500});
    MakeImage("icon", panel->rectTransform(), {0, 0, 10, 10});
    MakeImage("footer", main->rectTransform(), {0, 0, 10, 10});
    Image* hidden = MakeImage("hidden", main->rectTransform(), {0, 0, 10, 10});
    Image* off = MakeImage("off", main->rectTransform(), {0, 0, 10, 10});
    MakeImage("belowHidden", hidden->rectTransform(), {0, 0, 10, 10});
    // An inactive object takes its child belowHidden out of the drawing with it; a disabled Image
    // on an active object just drops its own picture.
    hidden->gameObject()->SetActive(false);
    off->SetEnabled(false);
    Draw();
    EXPECT_EQ(painter.Order(), (std::vector<std::string>{"panel", "icon", "footer", "popup"}));
    ExpectRect(painter.Find("panel")->rect, {0, 0, 500, 500});
}

// A group's alpha also applies to the image on its own object. The factors multiply on the way
// down: panel 0.5, row 0.5 * 0.5 = 0.25, and dot, with 0.8 of its own, 0.25 * 0.8 = 0.2.
TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("panel", canvas->rectTransform(), {0, 0, 500, 500});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* row = MakeImage("row", panel->rectTransform(), {0, 0, 100, 100});
    row->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* dot = MakeImage("dot", row->rectTransform(), {0, 0, 10, 10});
    dot->SetColor({1, 0, 0, 0.8f});
    Image* solid = MakeImage("solid", row->rectTransform(), {0, 0, 10, 10});
    solid->SetSprite(""); // a plain quad: FillRect
    solid->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_FLOAT_EQ(painter.Find("panel")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(painter.Find("row")->color.a, 0.25f);
    EXPECT_FLOAT_EQ(painter.Find("dot")->color.a, 0.2f);
    EXPECT_EQ(painter.Find("dot")->color.r, 1);
    // Fill records carry no name, so Find("solid") would return null. The node is reached as the
    // last call instead, being the last one in the tree.
    ASSERT_EQ(painter.calls.back().kind, PaintCall::Fill);
    EXPECT_FLOAT_EQ(painter.calls.back().color.a, 0.25f);

    // A fully transparent group draws nothing below it.
    row->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);
    Draw();
    // The group sits on row, so row itself disappears along with dot and solid, while panel keeps
    // its alpha of 0.5 and is still drawn.
    EXPECT_EQ(painter.Order(), (std::vector<std::string>{"panel"}));
}

TEST_F(UiRendererTest, FillSettingsAndRotationReachThePainter) {
    Canvas* canvas = MakeCanvas();
    Image* node = MakeImage("node", canvas->rectTransform(), {0, 0, 100, 20}, "ui/mana_fill");
    node->SetType(ImageType::Filled);
    node->SetFillMethod(FillMethod::Radial360);
    node->SetFillOrigin(2);
    node->SetFillClockwise(false);
    node->SetFillAmount(0.4f);
    Draw();
    const PaintCall* call = painter.Find("ui/mana_fill");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->fill, (ImageFill{ImageType::Filled, FillMethod::Radial360, 0.4f, 2, false}));
    // An amount above one reaches the painter as exactly 1.
    node->SetFillAmount(1.7f);
    node->SetFillMethod(FillMethod::Horizontal);
    node->transform().SetLocalRotation(30);
    Draw();
    EXPECT_EQ(painter.Find("ui/mana_fill")->fill.amount, 1);
    EXPECT_EQ(painter.Find("ui/mana_fill")->rotation, 30);
    ExpectRect(painter.Find("ui/mana_fill")->rect, {0, 0, 100, 20}); // unrotated, turned about the pivot

    // Preserve aspect fits the sprite's shape inside the rectangle, placed by the pivot.
    struct Metrics : UiMetrics {
        // A square sprite in the 100 by 20 rectangle is limited by the height: the scale is 20 /
        // 50 = 0.4, giving 20 by 20. The lower-left pivot keeps it at x 0 instead of centring it.
        std::optional<Vector2> SpriteSize(const std::string&) override { return Vector2{50, 50}; }
        Vector2 MeasureText(const std::string&, const TextStyle&, float) override { return {}; }
    } metrics;
    // Install is given the address of a local, so it has to be undone before this test returns;
    // TearDown runs after the local is gone.
    UiMetrics::Install(&metrics);
    node->transform().SetLocalRotation(0);
    node->SetPreserveAspect(true);
    Draw();
    ExpectRect(painter.Find("ui/mana_fill")->rect, {0, 0, 20, 20});
    UiMetrics::Install(nullptr);
}

TEST_F(UiRendererTest, MasksClipTheirChildrenAndNest) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("view", canvas->rectTransform(), {100, 100, 300, 300});
    view->gameObject()->AddComponent<RectMask>();
    Image* inner = MakeImage("inner", view->rectTransform(), {200, 200, 300, 300}); // half outside
    inner->gameObject()->AddComponent<RectMask>();
    MakeImage("item", inner->rectTransform(), {0, 0, 10, 10});
    MakeImage("after", canvas->rectTransform(), {0, 0, 10, 10});
    Draw();
    // A masked node draws its own image before its clip is pushed, so the mask limits the children
    // and not the node itself. Each pop follows the last child.
    EXPECT_EQ(painter.Order(), (std::vector<std::string>{"view", "push", "inner", "push", "item", "pop", "pop", "after"}));
    // inner is placed relative to view, so it spans 300 to 600 on both axes while view spans 100
    // to 400. The second push already carries the intersection, 300 to 400, and a painter need not
    // combine nested clips.
    ExpectRect(painter.calls[1].rect, {100, 100, 300, 300});
    ExpectRect(painter.calls[3].rect, {300, 300, 100, 100}); // the overlap of both masks

    // A mask scrolled fully out of its parent's clip hides its subtree.
    inner->rectTransform()->SetAnchoredPosition({400, 400});
    Draw();
    // inner now spans 500 to 800, past view's edge at 400. Its image is still sent, inside view's
    // clip, but its empty mask pushes nothing and item is skipped, so pushes and pops stay
    // balanced.
    EXPECT_EQ(painter.Order(), (std::vector<std::string>{"view", "push", "inner", "pop", "after"}));
}

TEST_F(UiRendererTest, TextStyleIsScaledToPixelsAndAutoSized) {
    struct Metrics : UiMetrics {
        std::optional<Vector2> SpriteSize(const std::string&) override { return std::nullopt; }
        // Each character is half the font size wide and the text is one line, one font size high,
        // which keeps the expected sizes exact. The last argument is ignored, so nothing wraps.
        Vector2 MeasureText(const std::string& text, const TextStyle& style, float) override {
            return {static_cast<float>(text.size()) * style.fontSize * 0.5f, style.fontSize};
        }
    } metrics;
    UiMetrics::Install(&metrics);
    Screen::SetSize(540, 960); // canvas scale 0.5
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("box", canvas->rectTransform(), {0, 0, 200, 100});
    box->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Text* text = box->gameObject()->AddComponent<Text>();
    text->SetText("+<sprite=0>150");
    text->SetFontSize(40);
    text->SetOutlineWidth(4);
    text->SetOutlineColor({0, 0, 0, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
    Draw();
    ASSERT_EQ(painter.calls.size(), 1u);
    const PaintCall& call = painter.calls[0];
    EXPECT_EQ(call.what, "+<sprite=0>150"); // tags go through untouched
    // Position, size, font size and outline width all take the canvas scale: 200 by 100 becomes
    // 100 by 50, 40 becomes 20 and 4 becomes 2. The group's alpha reaches both the text colour and
    // the outline colour.
    ExpectRect(call.rect, {0, 0, 100, 50});
    EXPECT_EQ(call.style.fontSize, 20);
    EXPECT_EQ(call.style.outlineWidth, 2);
    EXPECT_EQ(call.style.alignment, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(call.style.color.a, 0.5f);
    EXPECT_FLOAT_EQ(call.style.outlineColor.a, 0.5f);

    // Auto-size picks the largest whole size that fits: 10 glyphs of half an em in 200 units.
    text->SetText("abcdefghij");
    text->SetAutoSize(true);
    text->SetAutoSizeRange(10, 60);
    // The width is 5 * size, so 40 fills the 200 units exactly and 41 would need 205. The result
    // is in canvas units, unlike the halved size that the painter gets.
    EXPECT_EQ(text->resolvedFontSize(), 40);
    text->SetText("abcdefghijabcdefghijabcdefghijabcdefghij"); // would need 10: the minimum
    text->SetAutoSizeRange(12, 60);
    // The minimum wins over fitting: at 12 the 40 glyphs take 240 of the 200 units.
    EXPECT_EQ(text->resolvedFontSize(), 12);
    UiMetrics::Install(nullptr);
}

// The layout measures inline sizes in canvas units; the painter works in pixels, so the label
// hands them over as shares of its own size, which the pixel scale then applies to.
TEST_F(UiRendererTest, InlineAbsoluteSizesAreCanvasUnitsAtAnyScale) {
    Screen::SetSize(540, 960); // canvas scale 0.5
    Canvas* canvas = MakeCanvas();
    Text* text = MakeRect("box", canvas->rectTransform(), {0, 0, 400, 100})->gameObject()->AddComponent<Text>();
    text->SetText("Better than <b><size=60>88%</size></b> of <size=50%>players</size>");
    text->SetFontSize(40);
    Draw();
    ASSERT_EQ(painter.calls.size(), 1u);
    // 60 / 40 gives 150%. The 50% is already a share of the label's size and passes unchanged.
    EXPECT_EQ(painter.calls[0].what, "Better than <b><size=150%>88%</size></b> of <size=50%>players</size>");
    // The rewriting happens on the way to the painter; the label's own text must stay as it was
    // set.
    EXPECT_EQ(text->text(), "Better than <b><size=60>88%</size></b> of <size=50%>players</size>");
    const auto runs = RichText::Parse(painter.calls[0].what);
    // Run 0 is the text before the first tag, so run 1 is the 88%: 150% of the 20 pixel font is
    // 30.
    EXPECT_FLOAT_EQ(runs[1].ResolveSize(painter.calls[0].style.fontSize), 30) << "60 canvas units at half scale";
}

TEST(UiEventTest, TokensOwnTheirListeners) {
    UiEvent<int> event;
    std::vector<int> heard;
    Subscription a = event.AddListener([&](int v) { heard.push_back(v); });
    // Declared outside the block so that the listener assigned inside outlives it. The scoped
    // token ends at the closing brace, which is why the second Invoke gives 2 and 200 but no 20.
    Subscription b;
    {
        Subscription scoped = event.AddListener([&](int v) { heard.push_back(v * 10); });
        event.Invoke(1);
        b = event.AddListener([&](int v) { heard.push_back(v * 100); });
    }
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2, 200}));
    EXPECT_EQ(event.ListenerCount(), 2);

    // A listener removing a later one during the call silences it at once.
    heard.clear();
    UiEvent<int> other;
    // Declared ahead of remover because remover's lambda refers to it, but given its listener
    // afterwards, so that it comes second in the call order.
    Subscription later;
    Subscription remover = other.AddListener([&](int) { later.Reset(); });
    later = other.AddListener([&](int v) { heard.push_back(v); });
    other.Invoke(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(other.ListenerCount(), 1);
    event.Invoke(4);
    EXPECT_EQ(heard, (std::vector<int>{4, 400}));

    event.RemoveAllListeners();
    // Removing all listeners from the event's side also ends the tokens, although none of them was
    // reset. The next Invoke therefore adds nothing and 400 stays last.
    EXPECT_FALSE(a.Active());
    event.Invoke(5);
    EXPECT_EQ(heard.back(), 400);
}

} // namespace uitest
