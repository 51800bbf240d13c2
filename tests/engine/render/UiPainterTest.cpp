/*
 * Draws images, rectangles and text with the UI painter and checks them by reading pixels back,
 * then checks the text metrics and the mapping of label styles. The fixture opens a frame for each
 * painter test, and Frame() ends it, clears to black and begins the next, so one case doesn't
 * paint over another. Rectangles and pixel reads both have y pointing up from the bottom of the
 * screen. The painter and the metrics are shared objects, so tests count from a starting value,
 * clear caches and put back what they install.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Text.h"
#include "engine/render/UiPainter.h"

using engine::Color;
using engine::Display;
using engine::UiPainter;
using engine::Vector2;
using engine::ui::FillMethod;
using engine::ui::ImageFill;
using engine::ui::ImageType;
using engine::ui::Rect;
using engine::ui::TextAnchor;
using render_test::Near;

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// The casts cut off the fraction, so a point at 98.9 reads pixel 98.
Color Pixel(Vector2 p) { return Display::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

// The box of pixels brighter than the background inside an area, as min/max pixel corners.
struct Box {
    // The minimums start above any screen coordinate and the maximums below, so the first hit sets
    // all four. With no hit maxX stays at -1, which is what empty() tests.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};
// The area excludes x1 and y1, but the corners of the returned box are themselves lit pixels.
Box LitBox(int x0, int y0, int x1, int y1) {
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color c = Display::ReadPixel(x, y);
            // The three channels must add up to 1.2. White text over black counts from 40 percent
            // coverage and yellow from 60 percent, while pure red, green or blue adds up to 1 at
            // most and is never counted.
            if (c.r + c.g + c.b < 1.2f) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
        }
    return b;
}

engine::ui::TextStyle Label(float size = 20, TextAnchor anchor = TextAnchor::UpperLeft) {
    engine::ui::TextStyle s;
    s.fontSize = size;
    s.alignment = anchor;
    return s;
}
} // namespace

class UiPainterTest : public render_test::HeadlessRenderTest {
protected:
    void SetUp() override {
        HeadlessRenderTest::SetUp();
        Display::Resize(200, 200);
        // Emptied before the first frame, so that cachedTextCount() sees only the texts of the
        // current test.
        painter.ClearTextCache();
        Frame();
    }
    void TearDown() override {
        // The painter finishes its frame and drops its cached text while the display is still
        // open; the base TearDown closes it.
        painter.EndFrame();
        painter.ClearTextCache();
        HeadlessRenderTest::TearDown();
    }
    // A fresh black frame for the painter.
    void Frame() {
        // Ending first lets a test call this halfway through a frame. It also runs when no frame
        // is open, from SetUp and after a test's own EndFrame, so EndFrame has to accept that.
        painter.EndFrame();
        engine::Graphics::Clear(kBlack);
        painter.BeginFrame();
    }

    UiPainter& painter = UiPainter::Shared();
};

TEST_F(UiPainterTest, FilledImagesShowOnlyTheirPart) {
    struct Probe {
        Vector2 uv; // in the image's unit square, y up
        Color expected;
    };
    struct Case {
        const char* name;
        std::string sprite; // empty: a solid quad
        ImageFill fill;
        std::vector<Probe> probes;
    };
    // The meaning of origin depends on the method. Horizontal takes 0 for left and 1 for right,
    // vertical 0 for bottom and 1 for top, and radial 0 for bottom, 1 for right, 2 for top and 3
    // for left.
    auto filled = [](FillMethod m, float amount, int origin, bool clockwise = true) {
        return ImageFill{ImageType::Filled, m, amount, origin, clockwise};
    };
    // A radial amount is a share of the full turn, swept around the centre from the origin. An
    // eighth clockwise from the left covers the 45 degrees above the left edge's middle: the probe
    // (0.1, 0.6) lies about 14 degrees up and is filled, while (0.4, 0.9) lies about 76 degrees up
    // and isn't. Probes keep a little away from the cut, as 0.48 and 0.52 do around 0.5, so that
    // blending at the edge doesn't matter.
    const std::vector<Case> cases = {
        {"horizontal from the left", "", filled(FillMethod::Horizontal, 0.5f, 0), {{{0.48f, 0.5f}, kWhite}, {{0.52f, 0.5f}, kBlack}}},
        {"horizontal from the right", "", filled(FillMethod::Horizontal, 0.3f, 1), {{{0.9f, 0.5f}, kWhite}, {{0.6f, 0.5f}, kBlack}}},
        {"vertical from the bottom", "", filled(FillMethod::Vertical, 0.5f, 0), {{{0.5f, 0.45f}, kWhite}, {{0.5f, 0.55f}, kBlack}}},
        {"vertical from the top", "", filled(FillMethod::Vertical, 0.25f, 1), {{{0.5f, 0.9f}, kWhite}, {{0.5f, 0.6f}, kBlack}}},
        {"radial quarter from the top, clockwise", "", filled(FillMethod::Radial360, 0.25f, 2, true),
         {{{0.75f, 0.75f}, kWhite}, {{0.9f, 0.6f}, kWhite}, {{0.25f, 0.75f}, kBlack}, {{0.75f, 0.25f}, kBlack}}},
        {"radial quarter from the top, counter-clockwise", "", filled(FillMethod::Radial360, 0.25f, 2, false),
         {{{0.25f, 0.75f}, kWhite}, {{0.75f, 0.75f}, kBlack}}},
        {"radial three quarters from the bottom, clockwise", "", filled(FillMethod::Radial360, 0.75f, 0, true),
         {{{0.25f, 0.25f}, kWhite}, {{0.25f, 0.75f}, kWhite}, {{0.75f, 0.75f}, kWhite}, {{0.75f, 0.25f}, kBlack}}},
        {"radial half from the right, counter-clockwise", "", filled(FillMethod::Radial360, 0.5f, 1, false),
         {{{0.5f, 0.8f}, kWhite}, {{0.1f, 0.55f}, kWhite}, {{0.5f, 0.2f}, kBlack}}},
        {"radial eighth from the left, clockwise", "", filled(FillMethod::Radial360, 0.125f, 3, true),
         {{{0.1f, 0.6f}, kWhite}, {{0.4f, 0.9f}, kBlack}, {{0.1f, 0.4f}, kBlack}}},
        {"nothing at zero", "", filled(FillMethod::Radial360, 0, 0), {{{0.5f, 0.5f}, kBlack}, {{0.1f, 0.1f}, kBlack}}},
        {"simple ignores the amount", "", ImageFill{ImageType::Simple, FillMethod::Horizontal, 0.3f, 0, true},
         {{{0.9f, 0.9f}, kWhite}}},
        // The sprite's own pixels follow the cut: the left half of "split" is red, its right half blue.
        {"sprite cut from the left", "split", filled(FillMethod::Horizontal, 0.5f, 0), {{{0.25f, 0.5f}, kRed}, {{0.75f, 0.5f}, kBlack}}},
        {"sprite cut from the right", "split", filled(FillMethod::Horizontal, 0.5f, 1), {{{0.25f, 0.5f}, kBlack}, {{0.75f, 0.5f}, kBlue}}},
        // "topdot" is green in its upper half and clear below.
        {"sprite rows are not upside down", "topdot", filled(FillMethod::Vertical, 0.5f, 1), {{{0.5f, 0.75f}, kGreen}, {{0.5f, 0.25f}, kBlack}}},
    };
    const Rect r{50, 50, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame();
        painter.DrawImage(c.sprite, r, kWhite, c.fill, 0, r.center());
        // Maps the probe from the unit square to the screen: (0.25, 0.5) in this rectangle reads
        // pixel (75, 100).
        for (const Probe& p : c.probes) EXPECT_TRUE(Near(Pixel({r.x + p.uv.x * r.width, r.y + p.uv.y * r.height}), p.expected, 0.05f)) << p.uv.x << "," << p.uv.y;
    }
}

TEST_F(UiPainterTest, ImagesTintTurnAndShowMissingSprites) {
    const Rect r{50, 50, 100, 100};
    // A quarter turn counter-clockwise carries the red left half to the bottom.
    painter.DrawImage("split", r, kWhite, {}, 90, r.center());
    // Turned back by 90 degrees, a point 30 pixels below the centre lies 30 pixels to its left, in
    // the red half.
    EXPECT_TRUE(Near(Pixel({100, 70}), kRed, 0.05f));
    EXPECT_TRUE(Near(Pixel({100, 130}), kBlue, 0.05f));

    Frame();
    // The cut belongs to the image and turns with it: the left half is kept and lands at the
    // bottom, and the empty half lands on top.
    painter.DrawImage("split", r, kWhite, {ImageType::Filled, FillMethod::Horizontal, 0.5f, 0, true}, 90, r.center());
    EXPECT_TRUE(Near(Pixel({100, 70}), kRed, 0.05f));
    EXPECT_TRUE(Near(Pixel({100, 130}), kBlack, 0.05f));

    Frame();
    painter.DrawImage("white", r, {0, 1, 0, 0.5f}, {}, 0, r.center());
    // White times the tint is full green at alpha 0.5, which blends over black to 0.5 green. The
    // background is opaque, so the result's alpha stays 1.
    EXPECT_TRUE(Near(Pixel(r.center()), {0, 0.5f, 0, 1}));

    Frame();
    engine::LogCapture log;
    // The fill also cuts the missing-sprite colour, so only y 50 to 100 is painted and the probe
    // at 130 stays black.
    painter.DrawImage("no/such/sprite", r, kWhite, {ImageType::Filled, FillMethod::Vertical, 0.5f, 0, true}, 0, r.center());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no/such/sprite"));
    EXPECT_TRUE(Near(Pixel({100, 70}), engine::Graphics::kMissingSpriteColor, 0.05f));
    EXPECT_TRUE(Near(Pixel({100, 130}), kBlack, 0.05f));
}

TEST_F(UiPainterTest, ClipsNestAndPopBack) {
    painter.PushClip({0, 0, 100, 200});
    painter.PushClip({0, 0, 100, 100}); // already the intersection, as UiRenderer passes it
    painter.FillRect({0, 0, 200, 200}, kGreen);
    painter.PopClip();
    // One pop brings the outer clip back, not the whole screen. The strip is painted only up to x
    // = 100, so (50, 175) turns blue and (150, 175) stays black.
    painter.FillRect({0, 150, 200, 50}, kBlue);
    painter.PopClip();
    // This corner lies outside both earlier clips, so it turns red only if the second pop removed
    // the last one.
    painter.FillRect({190, 0, 10, 10}, kRed);
    EXPECT_TRUE(Near(Pixel({50, 50}), kGreen));
    EXPECT_TRUE(Near(Pixel({50, 130}), kBlack));
    EXPECT_TRUE(Near(Pixel({150, 50}), kBlack));
    EXPECT_TRUE(Near(Pixel({50, 175}), kBlue));
    EXPECT_TRUE(Near(Pixel({150, 175}), kBlack));
    EXPECT_TRUE(Near(Pixel({195, 5}), kRed));

    // SDL would read an empty clip rectangle as none at all.
    Frame();
    // A clip 0.2 pixels wide can round to a width of zero. The rectangle and the turned image both
    // cover (100, 100), so either one ignoring the clip would turn that pixel green.
    painter.PushClip({20, 20, 0.2f, 50});
    painter.FillRect({0, 0, 200, 200}, kGreen);
    painter.DrawImage("", {0, 0, 200, 200}, kGreen, {}, 10, {100, 100});
    painter.DrawText("Hello", {0, 0, 200, 200}, Label());
    EXPECT_TRUE(Near(Pixel({100, 100}), kBlack));
    painter.PopClip();

    engine::LogCapture log;
    // The pushes and pops above are balanced, so this one finds an empty stack and must only warn.
    painter.PopClip();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PopClip without a PushClip"));
    painter.PushClip({0, 0, 10, 10});
    // A clip left open is reported here and dropped. The later probe at (150, 150) is outside its
    // 10 by 10 pixels, so green there shows that it didn't carry over.
    painter.EndFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "still pushed"));
    // The next frame starts unclipped.
    Frame();
    painter.FillRect({0, 0, 200, 200}, kGreen);
    EXPECT_TRUE(Near(Pixel({150, 150}), kGreen));
}

TEST_F(UiPainterTest, TextIsRasterisedOnceWhileItStaysTheSame) {
    const Rect r{10, 10, 180, 60};
    engine::ui::TextStyle s = Label();
    // The painter is shared, so earlier tests' rasters are already counted.
    const long before = painter.textRasterCount();
    painter.DrawText("Score", r, s);
    ASSERT_EQ(painter.textRasterCount() - before, 1);
    for (int i = 0; i < 5; ++i) {
        Frame();
        // Alpha falls from 1 to 0.4 over the five frames, so it can't be part of what decides
        // whether a raster is reused.
        s.color.a = 1.0f - 0.15f * static_cast<float>(i); // fading costs no new raster
        painter.DrawText("Score", r, s);
    }
    EXPECT_EQ(painter.textRasterCount() - before, 1);
    EXPECT_EQ(painter.cachedTextCount(), 1u);

    Frame();
    painter.DrawText("Score 2", r, s);
    EXPECT_EQ(painter.textRasterCount() - before, 2);
    // The old text lingers a few frames, then goes; the drawn one stays.
    for (long i = 0; i < UiPainter::kTextKeepFrames; ++i) {
        Frame();
        painter.DrawText("Score 2", r, s);
    }
    // One more frame takes "Score" past its keep time, while "Score 2" was drawn in the frame
    // before. One text is therefore left, and drawing it again needs no new raster.
    Frame();
    EXPECT_EQ(painter.cachedTextCount(), 1u);
    EXPECT_EQ(painter.textRasterCount() - before, 2);
    painter.DrawText("Score 2", r, s);
    EXPECT_EQ(painter.textRasterCount() - before, 2);
}

TEST_F(UiPainterTest, TextSitsInItsRectangleByAnchor) {
    const Rect r{10, 100, 180, 80};
    struct Case {
        TextAnchor anchor;
        // Which edges of the rectangle the glyphs must hug (within a few pixels).
        bool left, right, top, bottom;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.anchor));
        Frame();
        painter.DrawText("Hi", r, Label(24, c.anchor));
        const Box b = LitBox(0, 0, 200, 200);
        ASSERT_FALSE(b.empty());
        // These four bounds hold for every anchor: the glyphs stay within x 10 to 190 and y 100 to
        // 180. The checks after them test the edges that the anchor names.
        EXPECT_GE(b.minX, 10);
        EXPECT_LE(b.maxX, 190);
        EXPECT_GE(b.minY, 100);
        EXPECT_LE(b.maxY, 180);
        if (c.left) { EXPECT_LE(b.minX, 14); }
        if (c.right) { EXPECT_GE(b.maxX, 185); }
        if (c.top) { EXPECT_GE(b.maxY, 172); }
        if (c.bottom) { EXPECT_LE(b.minY, 110); } // the line keeps room for descenders below "Hi"
        if (!c.left && !c.right) { EXPECT_NEAR((b.minX + b.maxX) / 2.0f, 100, 3); }
        // The middle of the rectangle is 100 + 80 / 2 = 140. The tolerance is wider than for x
        // because "Hi" leaves the descender space of its line empty and so sits off the middle.
        if (!c.top && !c.bottom) { EXPECT_NEAR((b.minY + b.maxY) / 2.0f, 140, 6); }
    }
}

TEST_F(UiPainterTest, OutlinedTextWrapsInsideItsRectangle) {
    engine::ui::TextStyle s = Label(20, TextAnchor::UpperLeft);
    s.outlineWidth = 4;
    s.outlineColor = {1, 1, 0, 1}; // bright, so it counts as drawn
    auto& metrics = engine::UiRenderMetrics::Shared();
    // A width of 0 means no wrapping, so both sizes measured here are of a single line.
    const Vector2 one = metrics.MeasureText("Hello", s, 0);
    const Vector2 two = metrics.MeasureText("Hello Hello", s, 0);
    // Just too narrow for both words: the second wraps, outline and all.
    const Vector2 wrapped = metrics.MeasureText("Hello Hello", s, two.x - 1);
    // A single line already includes 4 pixels of outline above and 4 below. Doubling it counts 16,
    // but a wrapped block has only 8, hence the 8 taken off.
    EXPECT_NEAR(wrapped.y, 2 * one.y - 8, 1.5f); // the outline pads the block once, not each line
    EXPECT_LE(wrapped.x, two.x - 1);
    // A width that fits the text exactly must not wrap it, so the limit itself is still allowed.
    EXPECT_FLOAT_EQ(metrics.MeasureText("Hello Hello", s, two.x).y, one.y);

    // Painted in a rectangle that narrow, it wraps the same way and nothing spills out.
    const Rect r{20, 20, two.x - 1, 150};
    painter.DrawText("Hello Hello", r, s);
    const Box b = LitBox(0, 0, 200, 200);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.minX, 20);
    EXPECT_LT(b.maxX, static_cast<int>(r.xMax()));
    EXPECT_LE(b.maxY, 170);
    // One line is at most one.y high with its outline, so a taller box needs a second line.
    EXPECT_GT(b.maxY - b.minY, static_cast<int>(one.y)); // two lines
}

TEST(UiRenderMetricsTest, SpriteSizesAndTextExtentsComeFromTheRenderer) {
    // This test has no fixture and opens no display, so it sets the data directory and sprite
    // cache itself and puts them back at the end.
    const auto previousDataDir = engine::Resources::DataDir();
    engine::Resources::SetDataDir(render_test::FixtureDir());
    engine::Sprites::ClearCache();
    auto& metrics = engine::UiRenderMetrics::Shared();
    engine::LogCapture log;
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE(metrics.SpriteSize("white").has_value());
    EXPECT_EQ(*metrics.SpriteSize("white"), (Vector2{32, 32}));
    EXPECT_EQ(*metrics.SpriteSize("topdot"), (Vector2{40, 40}));
    // An empty name, which the painter draws as a solid quad, has no size of its own. A missing
    // sprite also gives no value, rather than the size of a placeholder.
    EXPECT_FALSE(metrics.SpriteSize("").has_value());
    EXPECT_FALSE(metrics.SpriteSize("missing/one").has_value());

    engine::ui::TextStyle s = Label(30);
    engine::TextStyle display;
    display.text = "Play <sprite=1>";
    display.fontSize = 30;
    // Layout has to reserve the room that drawing takes, so both measurements must be equal, first
    // with the tag read as an icon and then with its characters counted as text.
    EXPECT_EQ(metrics.MeasureText("Play <sprite=1>", s, 0), engine::Text::Measure(display));
    s.richText = false;
    display.richText = false;
    EXPECT_EQ(metrics.MeasureText("Play <sprite=1>", s, 0), engine::Text::Measure(display));

    // Installing makes layout use them.
    engine::UiRenderMetrics::Install();
    EXPECT_EQ(&engine::ui::UiMetrics::Get(), &metrics);
    // Takes the renderer's metrics out again, so that later layout tests don't run with them.
    // Get() returns a reference and still has another object to give.
    engine::ui::UiMetrics::Install(nullptr);
    EXPECT_NE(&engine::ui::UiMetrics::Get(), &metrics);
    engine::Sprites::ClearCache();
    engine::Resources::SetDataDir(previousDataDir);
}

TEST(UiTextStyleTest, LabelsMapToDisplayStyles) {
    engine::LogCapture log;
    struct FontCase {
        std::string font;
        bool bold;
        bool logged;
    };
    // An empty name and the two built-in fonts are accepted without a warning. Other names warn,
    // and still decide the weight: "Fonts/Heading-Bold" becomes bold and "Fonts/Fancy" regular.
    const FontCase fonts[] = {
        {"", false, false},
        {engine::Text::kRegularFont, false, false},
        {engine::Text::kBoldFont, true, false},
        {"Fonts/Heading-Bold", true, true},
        {"Fonts/Fancy", false, true},
    };
    for (const FontCase& f : fonts) {
        SCOPED_TRACE(f.font);
        engine::ui::TextStyle s;
        s.font = f.font;
        log.Clear();
        EXPECT_EQ(engine::ToDisplayTextStyle("x", s, 0).bold, f.bold);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "not available"), f.logged);
        // Clearing between the two calls makes sure that the check below sees only what the second
        // call logs.
        log.Clear();
        engine::ToDisplayTextStyle("x", s, 0);
        EXPECT_FALSE(log.Contains("not available")); // once per font
    }

    // Only the column of the anchor reaches the display style: UpperLeft and LowerLeft both become
    // Left.
    const std::pair<TextAnchor, engine::TextAlignment> columns[] = {
        {TextAnchor::UpperLeft, engine::TextAlignment::Left},     {TextAnchor::MiddleCenter, engine::TextAlignment::Center},
        {TextAnchor::LowerRight, engine::TextAlignment::Right},   {TextAnchor::LowerLeft, engine::TextAlignment::Left},
        {TextAnchor::UpperCenter, engine::TextAlignment::Center}, {TextAnchor::MiddleRight, engine::TextAlignment::Right},
    };
    for (const auto& [anchor, alignment] : columns) {
        engine::ui::TextStyle s;
        s.alignment = anchor;
        EXPECT_EQ(engine::ToDisplayTextStyle("x", s, 0).alignment, alignment) << engine::EnumName(anchor);
    }

    engine::ui::TextStyle faded;
    faded.color = {0.2f, 0.4f, 0.6f, 0.5f};
    faded.outlineColor = {0, 0, 0, 0.25f};
    faded.outlineWidth = 2;
    // The face comes back opaque, and the outline's alpha is divided by the face's: 0.25 / 0.5 =
    // 0.5. Fading the finished text by the label's 0.5 then gives the outline its 0.25 again.
    const engine::TextStyle d = engine::ToDisplayTextStyle("x", faded, 50);
    EXPECT_EQ(d.color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FLOAT_EQ(d.outlineColor.a, 0.5f); // half the face's alpha, as given
    EXPECT_FLOAT_EQ(d.maxWidth, 50);
    EXPECT_FLOAT_EQ(d.outlineWidth, 2);
}
