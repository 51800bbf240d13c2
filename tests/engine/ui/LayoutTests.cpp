/*
 * Checks that layout groups and size fitters turn preferred sizes, padding and spacing into exact
 * rectangles. The tests build a small hierarchy under a canvas, set properties, run a layout pass
 * and compare the result with sums worked out by hand. A changed preferred size only marks the
 * layout as pending, so rectangles read before Canvas::UpdateCanvases, UiRenderer::Draw or
 * ForceRebuildLayoutImmediate still show the old placement. Children state their wishes through
 * LayoutElement, or through text and sprite sizes taken from an installed UiMetrics. Y grows
 * upwards, so distances from a group's top edge are subtracted.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace uitest {

class LayoutTest : public UiTest {
protected:
    // Replaced inside the row test after each ResetAll, so parent new rectangles through the
    // current value and not through a saved copy.
    Canvas* canvas = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // A child with preferred width w and height h given by a LayoutElement.
    static RectTransform* Child(RectTransform* parent, const std::string& name, float w, float h) {
        // The child gets no size of its own here. Tests that need one call SetSizeDelta
        // afterwards, since the LayoutElement states a wish to the group and does not size the
        // child itself.
        RectTransform* rt = RectTransform::Create(name, parent);
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(w);
        le->SetPreferredHeight(h);
        return rt;
    }
};

// One setup of the 500-unit row and the placement expected for its three children, whose preferred
// widths are 100, 50 and 60.
struct RowCase {
    const char* label;
    bool control, expand;
    TextAnchor alignment;
    // A negative value leaves the LayoutElement's flexible width untouched; 0 would be set
    // explicitly.
    float flexibleOfMiddle; // -1: none
    // Left edges and widths in canvas units, in child order.
    float xs[3], widths[3];
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndExpansion) {
    // The padding leaves 500 - 10 - 20 = 470 units, and two gaps of 8 leave 454 for the children.
    // Their preferred 210 leaves a surplus of 244: expansion gives each a third (100 + 81.333), a
    // flexible middle takes it whole (50 + 244 = 294), and packing right starts at 480 - 226 =
    // 254. Uncontrolled children keep their 40 units, while their cells grow to 40 + 334 / 3 =
    // 151.333, so the second starts at 10 + 151.333 + 8.
    const RowCase cases[] = {
        {"controlled and expanded", true, true, TextAnchor::UpperLeft, -1, {10, 199.333f, 338.667f}, {181.333f, 131.333f, 141.333f}},
        {"controlled, packed left", true, false, TextAnchor::UpperLeft, -1, {10, 118, 176}, {100, 50, 60}},
        {"controlled, packed right", true, false, TextAnchor::UpperRight, -1, {254, 362, 420}, {100, 50, 60}},
        {"flexible middle takes the surplus", true, false, TextAnchor::UpperLeft, 1, {10, 118, 420}, {100, 294, 60}},
        {"uncontrolled sizes stay, cells expand", false, true, TextAnchor::UpperLeft, -1, {10, 169.333f, 328.667f}, {40, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResetAll();
        canvas = MakeCanvas();
        // The row sits at the canvas origin, so a child's canvas x is also its distance from the
        // row's left edge.
        RectTransform* row = MakeRect("row", canvas->rectTransform(), {0, 0, 500, 100});
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({10, 20, 5, 15});
        group->SetSpacing(8);
        group->SetChildControlWidth(c.control);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildAlignment(c.alignment);
        RectTransform* kids[3] = {Child(row, "a", 100, 30), Child(row, "b", 50, 30), Child(row, "c", 60, 30)};
        // This own width of 40 shows through only where the group does not control widths;
        // otherwise the group overwrites it.
        for (RectTransform* k : kids) k->SetSizeDelta({40, 30});
        if (c.flexibleOfMiddle >= 0) kids[1]->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(c.flexibleOfMiddle);
        Canvas::UpdateCanvases();
        for (int i = 0; i < 3; ++i) {
            const Rect r = kids[i]->canvasRect();
            EXPECT_NEAR(r.x, c.xs[i], 0.01f) << i;
            EXPECT_NEAR(r.width, c.widths[i], 0.01f) << i;
            // Height: the inner 80 units (expanded), from 5 below the top.
            EXPECT_NEAR(r.yMax(), 95, 0.01f) << i;
            EXPECT_NEAR(r.height, 80, 0.01f) << i;
        }
        // Padding and spacing 46, plus the preferred (or, uncontrolled, the own) widths.
        EXPECT_NEAR(group->preferredWidth(), c.control ? 256 : 166, 0.01f);
    }
}

TEST_F(LayoutTest, VerticalGroupWithFitterStacksChildrenAndSizesItself) {
    RectTransform* column = MakeRect("column", canvas->rectTransform(), {100, 1000, 300, 10});
    column->SetPivot({0, 1}); // grows downwards from its top edge
    // Read after SetPivot, because a new pivot moves the rectangle around its anchored point. With
    // the pivot on the top edge, the fitter can change the height and leave this value alone.
    const float top = column->canvasRect().yMax();
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({4, 6, 10, 20});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // No preferred width is asked for (-1); the column still stretches the child to its inner
    // width, 300 - 4 - 6 = 290.
    RectTransform* a = Child(column, "a", -1, 40);
    RectTransform* b = Child(column, "b", -1, 60);
    RectTransform* ignored = Child(column, "ignored", -1, 500);
    // An ignored child must cost neither its height nor a gap. It stands between b and c so that a
    // stray spacing would shift c.
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* c = Child(column, "c", -1, 25);
    ignored->SetSizeDelta({33, 33});

    Canvas::UpdateCanvases();
    // Top padding, three heights with two gaps of 5, then bottom padding: 165 in place of the
    // initial 10.
    EXPECT_NEAR(column->rect().height, 10 + 40 + 5 + 60 + 5 + 25 + 20, 0.01f);
    EXPECT_NEAR(column->canvasRect().yMax(), top, 0.01f);
    ExpectRect(a->canvasRect(), {104, top - 10 - 40, 290, 40});
    ExpectRect(b->canvasRect(), {104, top - 55 - 60, 290, 60});
    ExpectRect(c->canvasRect(), {104, top - 120 - 25, 290, 25});
    // The group left the ignored child's size alone, although its LayoutElement asks for a height
    // of 500.
    EXPECT_EQ(ignored->sizeDelta(), (Vector2{33, 33}));

    // Deactivating a child closes the gap at the next frame's pass.
    b->gameObject()->SetActive(false);
    Canvas::UpdateCanvases();
    ExpectRect(c->canvasRect(), {104, top - 55 - 25, 290, 25});
    // One gap goes together with b's 60 units, so the height drops from 165 to 100.
    EXPECT_NEAR(column->rect().height, 10 + 40 + 5 + 25 + 20, 0.01f);
}

TEST_F(LayoutTest, GridFillsCellsFromTheStartCorner) {
    RectTransform* grid = MakeRect("grid", canvas->rectTransform(), {0, 0, 400, 300});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetPadding({4, 0, 6, 0});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // The cells carry no LayoutElement: a grid sizes them from its cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Create("cell" + std::to_string(i), grid));

    // The same grid is laid out twice, so the second round also shows that a new start corner
    // moves cells that were already placed.
    for (auto corner : {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Corner::UpperRight}) {
        g->SetStartCorner(corner);
        Canvas::UpdateCanvases();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            int col = i % 3;
            const int row = i / 3;
            // Starting at the right mirrors the columns within the block of three, not against the
            // grid's right edge. Cell 0 moves from x = 4 to x = 224, although the grid is 400
            // wide.
            if (corner == GridLayoutGroup::Corner::UpperRight) col = 2 - col;
            // A column step is 100 + 10 and a row step 50 + 5. Cell 4 is in row 1, column 1, so it
            // lies at x = 114, y = 300 - 6 - 55 - 50 = 189.
            ExpectRect(cells[static_cast<size_t>(i)]->canvasRect(), {4.0f + 110 * col, 300 - 6 - 55.0f * row - 50, 100, 50});
        }
    }
    // A gap lies between cells but not after the last one, hence the 10 taken off: 324 wide. Five
    // cells in three columns need two rows, 111 high.
    EXPECT_NEAR(g->preferredWidth(), 4 + 110 * 3 - 10, 0.01f);
    EXPECT_NEAR(g->preferredHeight(), 6 + 55 * 2 - 5, 0.01f);
}

TEST_F(LayoutTest, ChangesWaitForTheFramePassUnlessRebuiltImmediately) {
    RectTransform* row = MakeRect("row", canvas->rectTransform(), {0, 0, 500, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(row, "a", 100, 50);
    RectTransform* b = Child(row, "b", 100, 50);
    Canvas::UpdateCanvases();
    EXPECT_NEAR(b->canvasRect().x, 100, 0.01f);

    a->gameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(150);
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    EXPECT_NEAR(b->canvasRect().x, 100, 0.01f); // not yet
    // Lays out the row at once and also takes it off the pending list, so the next check finds
    // nothing left to do.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(b->canvasRect().x, 150, 0.01f);
    EXPECT_FALSE(LayoutRebuilder::HasPending());

    // A child added through the Transform alone is noticed by the frame pass.
    RectTransform* c = Child(canvas->rectTransform(), "c", 70, 50);
    // Goes through the plain Transform, not RectTransform::SetParent, so the row has to find its
    // new child by itself. It lands after a and b, at 150 + 100 = 250.
    c->transform().SetParent(&row->transform(), false);
    Canvas::UpdateCanvases();
    ExpectRect(c->canvasRect(), {250, 0, 70, 100}); // heights fill the row

    // A marked layout rebuilds once, in the next pass, and then rests.
    b->gameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(10);
    // Drawing runs the pending layout pass too, with no UpdateCanvases before it. The temporary
    // painter lives until the end of the full expression, so the reference stays valid during the
    // call.
    UiRenderer::Draw(*std::make_unique<RecordingPainter>());
    EXPECT_NEAR(c->canvasRect().x, 160, 0.01f);
    EXPECT_FALSE(LayoutRebuilder::HasPending());
}

TEST_F(LayoutTest, TextReportsItsMeasuredSizeToTheLayout) {
    struct FixedMetrics : UiMetrics {
        std::optional<Vector2> SpriteSize(const std::string&) override { return Vector2{64, 32}; }
        // Width is characters times half the font size, which makes results exact: "hello" at 20
        // gives 5 * 20 * 0.5 = 50. The last argument is ignored.
        Vector2 MeasureText(const std::string& text, const TextStyle& style, float) override {
            return {static_cast<float>(text.size()) * style.fontSize * 0.5f, style.fontSize};
        }
    } metrics;
    // Installed before the label exists, so its measurements come from these metrics.
    UiMetrics::Install(&metrics);
    RectTransform* label = MakeRect("label", canvas->rectTransform(), {0, 0, 10, 10});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("hello");
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::UpdateCanvases();
    EXPECT_EQ(label->rect().size(), (Vector2{50, 20}));
    // Changing the text must be enough to have the label fitted again: 11 characters give 110, and
    // the height stays 20.
    text->SetText("hello world");
    Canvas::UpdateCanvases();
    EXPECT_EQ(label->rect().size(), (Vector2{110, 20}));

    Image* icon = MakeImage("icon", canvas->rectTransform(), {0, 0, 1, 1});
    icon->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::UpdateCanvases();
    EXPECT_EQ(icon->rectTransform()->rect().width, 64);
    // The metrics object is a local of this test, so it must be uninstalled before it goes out of
    // scope.
    UiMetrics::Install(nullptr);
}

} // namespace uitest
