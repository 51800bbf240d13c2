/*
 * Checks how anchors, pivot, anchored position and size delta become rectangles in canvas units
 * and screen pixels, and how the Transform stays in step with them. Canvas units are screen pixels
 * divided by the canvas scale, which follows from the screen size, the reference resolution (1080
 * by 1920 by default) and the width/height match. The first tests cover scaling and stretching,
 * the next ones edits, reparenting and rotation, and the last ones the safe area and refused or
 * clamped input. Y grows upwards from the lower-left corner.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace uitest {

class RectTransformTest : public UiTest {};

// One rectangle under a canvas on a given screen, with the result expected both in canvas units
// and in pixels.
struct RectCase {
    const char* label;
    int screenW, screenH;
    // 0 scales by the width ratio, 1 by the height ratio, and values between blend the two.
    float match;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect canvasRect, screenRect;
};

TEST_F(RectTransformTest, AnchorPivotAndStretchAcrossScreensAndScaling) {
    // On the 1080 by 2400 screen, matching width gives scale 1 and a canvas 2400 high, so the
    // corner box starts at 2400 - 30 - 50 = 2320. Matching height gives 2400 / 1920 = 1.25 and a
    // canvas of 864 by 1920, so it starts at x = 864 - 20 - 100 = 744, or 930 pixels. With
    // stretched anchors the size delta is added to the parent's size: 1080 - 100 = 980.
    const RectCase cases[] = {
        {"centre, reference screen", 1080, 1920, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {440, 910, 200, 100}, {440, 910, 200, 100}},
        {"centre, half-size screen", 540, 960, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {440, 910, 200, 100}, {220, 455, 100, 50}},
        {"top-right corner, tall screen matching width", 1080, 2400, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50},
         {960, 2320, 100, 50}, {960, 2320, 100, 50}},
        {"top-right corner, tall screen matching height", 1080, 2400, 1, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50},
         {744, 1840, 100, 50}, {930, 2300, 125, 62.5f}},
        {"bottom bar stretched across", 1080, 1920, 0.5f, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 200},
         {50, 0, 980, 200}, {50, 0, 980, 200}},
        {"landscape screen matching width", 1920, 1080, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {440, 253.75f, 200, 100}, {782.222f, 451.111f, 355.556f, 177.778f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResetAll();
        Screen::SetSize(c.screenW, c.screenH);
        Canvas* canvas = MakeCanvas();
        canvas->SetMatchWidthOrHeight(c.match);
        RectTransform* rt = RectTransform::Create("r", canvas->rectTransform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        // No UpdateCanvases comes first: anchored rectangles, unlike layout results, can be read
        // right after the setters.
        ExpectRect(rt->canvasRect(), c.canvasRect);
        ExpectRect(rt->screenRect(), c.screenRect);
        // The Transform follows the rectangle: its world position is the pivot.
        const Vector2 pivotWorld = c.canvasRect.min() + Vector2::Scale(c.canvasRect.size(), c.pivot);
        // The position is in canvas units, not pixels: on the half-size screen the centred pivot
        // is still at (540, 960).
        EXPECT_NEAR(rt->transform().position().x, pivotWorld.x, 0.01f);
        EXPECT_NEAR(rt->transform().position().y, pivotWorld.y, 0.01f);
    }
}

TEST_F(RectTransformTest, FullStretchWithOffsetsUnderBlendedScaling) {
    Screen::SetSize(1080, 2400);
    Canvas* canvas = MakeCanvas(); // match 0.5: scale sqrt(1.25)
    // The blend is geometric: ratios 1 and 1.25 at match 0.5 give sqrt(1 * 1.25), not the average
    // 1.125.
    EXPECT_NEAR(canvas->scaleFactor(), 1.118034f, 1e-4f);
    RectTransform* panel = RectTransform::Create("panel", canvas->rectTransform());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({10, 20});
    // Offsets run from the anchors to the corners, so a negative maximum pulls the right and top
    // edges inwards. Together with the minimum they take 40 off the width and 60 off the height.
    panel->SetOffsetMax({-30, -40});
    EXPECT_EQ(panel->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(panel->offsetMax(), (Vector2{-30, -40}));
    ExpectRect(panel->canvasRect(), {10, 20, 965.981f - 40, 2146.625f - 60});
    ExpectRect(panel->screenRect(), {11.180f, 22.361f, 1035.279f, 2332.918f});

    // A child stretched inside follows the panel when the screen changes.
    RectTransform* child = RectTransform::Create("child", panel);
    // Anchored to the panel's left and right edges at half its height: a size delta of 0 across
    // means the panel's full width, while 100 is the real height.
    child->SetAnchors({0, 0.5f}, {1, 0.5f});
    child->SetSizeDelta({0, 100});
    Screen::SetSize(1080, 1920);
    Canvas::UpdateCanvases();
    // At the reference size the scale is 1 again, so the panel is 1080 - 40 by 1920 - 60 without
    // its offsets being set again.
    ExpectRect(panel->canvasRect(), {10, 20, 1040, 1860});
    ExpectRect(child->canvasRect(), {10, 20 + 930 - 50, 1040, 100});
    EXPECT_NEAR(child->transform().position().y, 20 + 930, 0.01f);
}

TEST_F(RectTransformTest, SizePivotAndOutsideMovesKeepTheRectangleConsistent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->rectTransform(), {100, 100, 400, 300});

    RectTransform* bar = RectTransform::Create("bar", panel);
    bar->SetAnchors({0, 0}, {1, 0});
    // Converts a wanted size into a size delta for the current anchors. Across, they span the
    // panel's 400 units, so 250 is stored as 250 - 400 = -150; upwards they coincide, and 40 is
    // stored as it is.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    EXPECT_EQ(bar->sizeDelta(), (Vector2{-150, 40}));
    EXPECT_EQ(bar->rect().size(), (Vector2{250, 40}));

    // A pivot change keeps the anchored point: the rectangle hangs from it now.
    ExpectRect(bar->canvasRect(), {175, 80, 250, 40});
    // The pivot also picks the reference point between the stretched anchors. It moves from the
    // middle of the panel's bottom edge (300, 100) to its left end (100, 100), and the bar's
    // top-left corner now lies there.
    bar->SetPivot({0, 1});
    ExpectRect(bar->canvasRect(), {100, 60, 250, 40});

    // Moving the Transform directly moves the anchored position with it.
    RectTransform* icon = MakeRect("icon", panel, {10, 10, 50, 50});
    icon->transform().Translate({5, 7});
    EXPECT_EQ(icon->anchoredPosition(), (Vector2{15, 17}));
    ExpectRect(icon->canvasRect(), {115, 117, 50, 50});

    // Reparenting keeps the anchored values by default, or the world place on request.
    RectTransform* other = MakeRect("other", canvas->rectTransform(), {600, 600, 200, 200});
    icon->SetParent(other);
    ExpectRect(icon->canvasRect(), {615, 617, 50, 50});
    // Keeping the world place means recomputing the anchored position against the new parent: 615
    // - 100 = 515 and 617 - 100 = 517.
    icon->SetParent(panel, true);
    ExpectRect(icon->canvasRect(), {615, 617, 50, 50});
    EXPECT_EQ(icon->anchoredPosition(), (Vector2{515, 517}));
}

TEST_F(RectTransformTest, WorldCornersAndHitsFollowRotationAndCanvasScale) {
    Screen::SetSize(540, 960); // canvas scale 0.5
    Canvas* canvas = MakeCanvas();
    RectTransform* r = RectTransform::Create("r", canvas->rectTransform());
    r->SetSizeDelta({200, 100}); // centred at (540, 960) in canvas units
    r->transform().SetLocalRotation(90);
    const auto corners = r->GetWorldCorners();
    // Lower-left (-100,-50) turned a quarter counter-clockwise lands at (+50,-100).
    EXPECT_NEAR(corners[0].x, 540 + 50, 0.01f);
    EXPECT_NEAR(corners[0].y, 960 - 100, 0.01f);
    // For a turned rectangle this is the upright box around its corners, so 200 by 100 becomes 100
    // by 200 about the same centre.
    ExpectRect(r->canvasRect(), {490, 860, 100, 200});
    ExpectRect(r->screenRect(), {245, 430, 50, 100});
    // In canvas units the point is (540, 1040), 80 above the centre: within the turned half-height
    // of 100 but beyond the unturned 50. The next point lies 80 to the right, where the two swap.
    EXPECT_TRUE(r->ContainsScreenPoint({270, 520}));  // inside the turned rectangle
    EXPECT_FALSE(r->ContainsScreenPoint({310, 480})); // inside the unturned one only
}

TEST_F(RectTransformTest, SafeAreaFollowsTheSimulatedNotchAndReLaysOut) {
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));

    // A layout controller reading the safe area, as the game's containers do.
    struct SafeTop : Component, ILayoutController {
        int runs = 0;
        // Starts at a value the layout cannot produce here, so the later 0 proves that
        // SetLayoutVertical ran.
        float topInset = -1;
        void SetLayoutHorizontal() override {}
        void SetLayoutVertical() override {
            ++runs;
            topInset = static_cast<float>(Screen::height()) - Screen::safeArea().yMax();
        }
    };
    Canvas* canvas = MakeCanvas();
    SafeTop* safe = canvas->gameObject()->AddComponent<SafeTop>();
    Canvas::UpdateCanvases();
    EXPECT_EQ(safe->topInset, 0);
    // The count is compared with itself, so the test does not depend on how many runs the first
    // pass took.
    const int runs = safe->runs;
    Canvas::UpdateCanvases();
    EXPECT_EQ(safe->runs, runs); // nothing changed, no layout pass

    // The fourth inset is taken off the top: the area keeps y = 0 and its height falls to 1920 -
    // 80 = 1840. This change alone must bring on a new layout pass.
    Screen::SetSimulatedSafeArea({0, 0, 0, 80});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1840}));
    Canvas::UpdateCanvases();
    EXPECT_EQ(safe->topInset, 80);

    // The notch survives a resize and overrides what the platform reports.
    Screen::SetSize(1170, 2532);
    // Stored but not used while the simulated insets are set: the area is still 2532 - 80 = 2452
    // high. The reported rectangle comes into force once they are cleared.
    Screen::SetReportedSafeArea({0, 100, 1170, 2300});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1170, 2452}));
    Screen::ClearSimulatedSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1170, 2300}));
    Canvas::UpdateCanvases();
    EXPECT_EQ(safe->topInset, 2532 - 2400);

    // Insets larger than the screen are clipped to it.
    Screen::SetSimulatedSafeArea({0, 0, 0, 5000});
    EXPECT_TRUE(Screen::safeArea().IsEmpty());
}

TEST_F(RectTransformTest, UnusableScreenAndReferenceValuesAreRefused) {
    // Must exist before the calls below so that it catches their warnings.
    LogCapture log;
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not usable"));
    Canvas* canvas = MakeCanvas();
    // One unusable component refuses the whole value: the valid 100 is dropped too and the former
    // resolution stays.
    canvas->SetReferenceResolution({0, 100});
    EXPECT_EQ(canvas->referenceResolution(), (Vector2{1080, 1920}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reference resolution"));
    // Unlike the resolution, an out-of-range match is clamped to the nearest limit rather than
    // refused.
    canvas->SetMatchWidthOrHeight(7);
    EXPECT_EQ(canvas->matchWidthOrHeight(), 1);
}

} // namespace uitest
