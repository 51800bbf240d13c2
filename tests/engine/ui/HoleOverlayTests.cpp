#include <gtest/gtest.h>

#include <cmath>

#include "TableCases.h"
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleOverlay.h"

namespace uitest {

namespace {
struct CoverCase {
    const char* name;
    std::vector<Rect> holes;
    float darkArea;    // what the cover must add up to
    size_t rectangles; // after merging neighbours with the same spans
};

const Rect kArea{0, 0, 100, 200};

class HoleCoverTest : public Tarvik::Tests::TableTest<UiTest, CoverCase> {};
} // namespace

TEST_P(HoleCoverTest, CoversEverythingButTheHoles) {
    const CoverCase& c = GetParam();
    const std::vector<Rect> cover = HoleOverlay::CoverAround(kArea, c.holes);
    EXPECT_EQ(cover.size(), c.rectangles);
    float total = 0;
    for (size_t i = 0; i < cover.size(); ++i) {
        const Rect& r = cover[i];
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_EQ(Rect::Intersect(r, kArea), r) << "rectangle " << i << " leaves the area";
        for (size_t j = i + 1; j < cover.size(); ++j)
            EXPECT_TRUE(Rect::Intersect(r, cover[j]).IsEmpty()) << "rectangles " << i << " and " << j << " overlap";
        for (const Rect& h : c.holes)
            EXPECT_TRUE(Rect::Intersect(r, h).IsEmpty()) << "rectangle " << i << " darkens a hole";
        total += r.width * r.height;
    }
    EXPECT_FLOAT_EQ(total, c.darkArea);
}

const CoverCase kCoverCases[] = {
    {"no hole", {}, 20000, 1},
    {"one in the middle", {{40, 90, 20, 20}}, 19600, 4},
    {"two apart", {{10, 10, 20, 20}, {60, 150, 20, 20}}, 19200, 7},
    {"two overlapping", {{10, 10, 40, 40}, {30, 30, 40, 40}}, 20000 - 2800, 8},
    {"one inside another", {{10, 10, 50, 50}, {20, 20, 10, 10}}, 17500, 4},
    {"side by side", {{10, 10, 20, 20}, {30, 10, 20, 20}}, 19200, 4},
    {"at the corner, reaching past it", {{-10, -10, 30, 30}}, 19600, 2},
    {"across the whole width", {{-5, 50, 200, 20}}, 18000, 2},
    {"wholly outside", {{200, 0, 10, 10}}, 20000, 1},
    {"over everything", {{-5, -5, 200, 300}}, 0, 0},
    {"of no size", {{50, 50, 0, 0}}, 20000, 1},
};
INSTANTIATE_TEST_SUITE_P(, HoleCoverTest, ::testing::ValuesIn(kCoverCases), Tarvik::Tests::CaseName{});

class HoleOverlayTest : public UiTest {
protected:
    RecordingPainter painter;
    void Draw() {
        painter.calls.clear();
        UiRenderer::Draw(painter);
    }
    float DarkArea() const {
        float total = 0;
        for (const auto& c : painter.calls)
            if (c.kind == PaintCall::Fill) total += c.rect.width * c.rect.height;
        return total;
    }
};

TEST_F(HoleOverlayTest, HolesFollowTheirTargetsAndFadeWithTheGroup) {
    Canvas::SetScreenSize(100, 200);
    Canvas* canvas = MakeCanvas();
    canvas->SetReferenceResolution({100, 200}); // canvas units are pixels
    Image* button = MakeImage("button", canvas->rectTransform(), {10, 10, 20, 20});
    RectTransform* mask = MakeRect("mask", canvas->rectTransform(), {10, 10, 20, 20});
    RectTransform* other = MakeRect("other", canvas->rectTransform(), {60, 150, 10, 10});
    RectTransform* cover = MakeRect("overlay", canvas->rectTransform(), {0, 0, 100, 200});
    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    auto* overlay = cover->gameObject()->AddComponent<HoleOverlay>();
    overlay->SetTargets({mask, other});

    group->SetAlpha(0.5f);
    Draw();
    EXPECT_FLOAT_EQ(DarkArea(), 20000 - 400 - 100);
    for (const auto& c : painter.calls) {
        if (c.kind == PaintCall::Fill) {
            EXPECT_FLOAT_EQ(c.color.a, 0.35f); // 0.7 dark at half the group
        }
    }
    // A press in a hole reaches what is under the overlay; elsewhere the overlay takes it.
    EXPECT_EQ(EventSystem::Raycast({20, 20}).gameObject, button->gameObject());
    EXPECT_EQ(EventSystem::Raycast({50, 100}).gameObject, cover->gameObject());

    // The holes are read at each draw: a moved target moves its hole, a hidden one closes it.
    mask->SetAnchoredPosition({50, 50});
    other->gameObject()->SetActive(false);
    Draw();
    EXPECT_FLOAT_EQ(DarkArea(), 20000 - 400);
    ExpectRect(overlay->HoleRects().at(0), {50, 50, 20, 20});
    EXPECT_EQ(EventSystem::Raycast({20, 20}).gameObject, cover->gameObject());

    // A destroyed target leaves no hole; a group at 0 draws nothing.
    Destroy(mask->gameObject());
    World::Get().Frame(1.0f / 60);
    EXPECT_TRUE(overlay->HoleRects().empty());
    group->SetAlpha(0);
    Draw();
    EXPECT_FLOAT_EQ(DarkArea(), 0);
    EXPECT_NE(painter.Find("button"), nullptr);
}

// A hole on fractional pixels is drawn around on whole ones, so the rectangles of the cover
// meet edge to edge without a seam.
TEST_F(HoleOverlayTest, TheCoverLiesOnWholePixels) {
    Canvas::SetScreenSize(100, 200);
    Canvas* canvas = MakeCanvas();
    canvas->SetReferenceResolution({100, 200});
    RectTransform* mask = MakeRect("mask", canvas->rectTransform(), {10.4f, 20.6f, 30.3f, 15.2f});
    RectTransform* cover = MakeRect("overlay", canvas->rectTransform(), {0, 0, 100, 200});
    cover->gameObject()->AddComponent<HoleOverlay>()->SetTargets({mask});
    Draw();
    size_t fills = 0;
    for (const auto& c : painter.calls) {
        if (c.kind != PaintCall::Fill) continue;
        ++fills;
        for (float edge : {c.rect.xMin(), c.rect.xMax(), c.rect.yMin(), c.rect.yMax()}) EXPECT_FLOAT_EQ(edge, std::round(edge));
    }
    EXPECT_EQ(fills, 4u);
    EXPECT_FLOAT_EQ(DarkArea(), 20000 - 31 * 15); // the hole from 10 to 41 across, 21 to 36 up
}

} // namespace uitest
