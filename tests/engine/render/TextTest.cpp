/*
 * Checks text measuring on its own first, then text drawn by whole frames. The measuring test
 * mostly compares sizes with each other, so it doesn't depend on the exact metrics of a font. The
 * drawing tests put a label into the world, call RenderFrame, and then count pixels by colour or
 * read the label's raster counter. A change to a label has to be followed by another RenderFrame
 * before its pixels or counter are checked.
 */
#include "RenderTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "engine/render/Text.h"
#include "engine/render/TextRenderer.h"

using engine::Color;
using engine::Display;
using engine::TextStyle;
using engine::Vector2;

namespace {
TextStyle Style(std::string text, float size = 20) {
    TextStyle s;
    s.text = std::move(text);
    s.fontSize = size;
    return s;
}

struct PixelCount {
    int lit = 0;   // any channel above 0.5
    int red = 0;   // red clearly above green and blue
    int blue = 0;
};
PixelCount Count() {
    PixelCount c;
    for (int y = 0; y < Display::height(); ++y)
        for (int x = 0; x < Display::width(); ++x) {
            const Color p = Display::ReadPixel(x, y);
            // The counters overlap: a pure red pixel adds to both lit and red. Glyph edges blended
            // down to half brightness or less add to none of them.
            if (p.r > 0.5f || p.g > 0.5f || p.b > 0.5f) ++c.lit;
            if (p.r > 0.5f && p.g < 0.25f && p.b < 0.25f) ++c.red;
            if (p.b > 0.5f && p.r < 0.25f && p.g < 0.25f) ++c.blue;
        }
    return c;
}
} // namespace

TEST(TextMeasureTest, LongerTextIsWiderAndWrappingAddsLines) {
    const Vector2 one = engine::Text::Measure(Style("Hello"));
    const Vector2 two = engine::Text::Measure(Style("Hello, world"));
    ASSERT_GT(one.x, 0);
    EXPECT_GT(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, one.y);

    // Double the size should give about double the width; 1.8 leaves room for rounding in the
    // glyph widths.
    EXPECT_GT(engine::Text::Measure(Style("Hello", 40)).x, one.x * 1.8f);
    EXPECT_GT(engine::Text::Measure(Style("<size=200%>Hello")).x, one.x * 1.8f);
    EXPECT_NEAR(engine::Text::Measure(Style("<size=40>Hello")).x, engine::Text::Measure(Style("Hello", 40)).x, 1);
    EXPECT_GE(engine::Text::Measure(Style("<b>Hello</b>")).x, one.x);

    const Vector2 broken = engine::Text::Measure(Style("Hello\nHello"));
    EXPECT_FLOAT_EQ(broken.x, one.x);
    EXPECT_FLOAT_EQ(broken.y, 2 * one.y);
    EXPECT_FLOAT_EQ(engine::Text::Measure(Style("Hello<br>Hello")).y, 2 * one.y);

    TextStyle wrapped = Style("one two three four five six");
    const float unwrapped = engine::Text::Measure(wrapped).x;
    // Half the full width can't hold the text on one line, so at least two lines must follow.
    wrapped.maxWidth = unwrapped / 2;
    const Vector2 w = engine::Text::Measure(wrapped);
    EXPECT_LE(w.x, wrapped.maxWidth);
    EXPECT_GE(w.y, 2 * one.y);

    // A no-break space joins its words: "10 000" never splits there.
    TextStyle nbsp = Style("a 10\u00A0000");
    const float whole = engine::Text::Measure(Style("10\u00A0000")).x;
    // Wide enough for "10 000" but not for "a " in front of it, so the only break is at the
    // ordinary space. The width check below matters as much as the line count: a split inside the
    // number could also give two lines, but the widest would be narrower than the whole number.
    nbsp.maxWidth = whole + 2;
    EXPECT_FLOAT_EQ(engine::Text::Measure(nbsp).y, 2 * one.y);
    EXPECT_NEAR(engine::Text::Measure(nbsp).x, whole, 1);

    TextStyle outlined = Style("Hello");
    outlined.outlineWidth = 3;
    // The outline adds its width on both sides: 3 + 3 = 6.
    EXPECT_FLOAT_EQ(engine::Text::Measure(outlined).x, one.x + 6);
}

class TextRenderTest : public render_test::HeadlessRenderTest {
protected:
    void SetUp() override {
        HeadlessRenderTest::SetUp();
        Display::Resize(400, 200);
        camera->SetOrthographicSize(5); // 20 pixels per unit
        // The icon table is shared between tests, so it is cleared before and after each one. The
        // test for an unknown icon needs index 7 to be empty.
        engine::TextIcons::Clear();
    }
    void TearDown() override {
        engine::TextIcons::Clear();
        HeadlessRenderTest::TearDown();
    }
    engine::TextRenderer* Label(std::string text) {
        auto* t = engine::GameObject::Create("label")->AddComponent<engine::TextRenderer>();
        t->SetText(std::move(text));
        t->SetFontSize(1.5f); // 30 pixels
        return t;
    }
};

TEST_F(TextRenderTest, DrawsGlyphsColoursIconsAndOutlines) {
    auto* label = Label("Hello");
    engine::RenderSystem::RenderFrame();
    const PixelCount plain = Count();
    EXPECT_GT(plain.lit, 50);
    // Shows that a plain label has no red pixels, so those counted after the colour tag come from
    // the tag.
    EXPECT_EQ(plain.red, 0);

    label->SetText("Hello, world");
    engine::RenderSystem::RenderFrame();
    EXPECT_GT(Count().lit, plain.lit);

    label->SetText("<color=#FF0000>Hello</color>");
    engine::RenderSystem::RenderFrame();
    EXPECT_GT(Count().red, 50);

    // Icons come from the sheet; split.svg is red on its left and blue on its right.
    engine::TextIcons::Register(0, "split");
    label->SetText("+<sprite=0>150");
    engine::RenderSystem::RenderFrame();
    EXPECT_GT(Count().blue, 50);

    label->SetText("Hello");
    label->SetColor({0, 0, 0, 1});
    label->SetOutline({0, 0, 1, 1}, 0.1f);
    engine::RenderSystem::RenderFrame();
    EXPECT_GT(Count().blue, 50); // only the outline shows on black
}

TEST_F(TextRenderTest, UnknownIconDrawsThePlaceholderAndLogsOnce) {
    engine::LogCapture log;
    Label("<sprite=7>");
    engine::RenderSystem::RenderFrame();
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(log.Count("No text icon registered at index 7"), 1);
    // The label holds nothing but the icon, so these pixels can only be the placeholder.
    EXPECT_GT(Count().lit, 100);
}

TEST_F(TextRenderTest, RasterisesOnlyWhenTheTextChanges) {
    auto* label = Label("Score 10");
    engine::RenderSystem::RenderFrame();
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(label->rasterCount(), 1);
    label->SetColor({1, 1, 1, 0.5f}); // fading keeps the raster
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(label->rasterCount(), 1);
    label->SetText("Score 11");
    engine::RenderSystem::RenderFrame();
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(label->rasterCount(), 2);
    // Half the size doubles the scale: 200 pixels over 5 units is 40 per unit, so the font grows
    // from 30 to 60 pixels and the old raster would have to be stretched.
    camera->SetOrthographicSize(2.5f); // zooming in needs sharper glyphs
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(label->rasterCount(), 3);
}

TEST_F(TextRenderTest, AlignmentPlacesLinesInTheWrappingBox) {
    struct Case {
        engine::TextAlignment alignment;
        bool leftLit, rightLit;
    };
    for (const Case& c : std::vector<Case>{{engine::TextAlignment::Left, true, false},
                                           {engine::TextAlignment::Right, false, true}}) {
        // Removes the label of the previous case, and the fixture's camera with it, so a new
        // camera is needed before the frame. The pixel ranges below rely on its initial size
        // giving 20 pixels per unit.
        engine::World::Reset();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor({0, 0, 0, 1});
        auto* label = Label("Hi");
        label->SetWidth(16); // 320 pixels wide box centred on the screen: 40..360
        label->SetAlignment(c.alignment);
        engine::RenderSystem::RenderFrame();
        // Counts lit pixels in the outer 60 columns at each end of the box. "Hi" is far narrower
        // than 320 pixels, so it can reach only one of them.
        int left = 0, right = 0;
        for (int y = 0; y < Display::height(); ++y) {
            for (int x = 40; x < 100; ++x) left += Display::ReadPixel(x, y).r > 0.5f;
            for (int x = 300; x < 360; ++x) right += Display::ReadPixel(x, y).r > 0.5f;
        }
        EXPECT_EQ(left > 0, c.leftLit);
        EXPECT_EQ(right > 0, c.rightLit);
        // The style measures in pixels at size 30; dividing by 20 pixels per unit gives the
        // label's size in world units.
        EXPECT_NEAR(label->PreferredSize().x, engine::Text::Measure(Style("Hi", 30)).x / 20, 0.01f);
    }
}
