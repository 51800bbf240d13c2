// The safe-area arithmetic: margins from the screen's safe area, their conversion into UI
// units, the containers that grow by them and the spacers as large as them.
#include <gtest/gtest.h>

#include "../TableCases.h"
#include "UiToolkitTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/safearea/SafeAreaContainer.h"
#include "ui/safearea/SafeAreaOffsets.h"
#include "ui/safearea/SafeAreaSeparator.h"
#include "ui/safearea/SafeAreaTester.h"

namespace Tarvik::UiTests {
namespace {

using engine::Vector2;
using engine::ui::Rect;
using KSafeAreaHelper::SafeAreaContainer;
using KSafeAreaHelper::SafeAreaOffsets;
using KSafeAreaHelper::SafeAreaSeparator;
using KSafeAreaHelper::Utils;
using Tarvik::Tests::CaseName;
using Tarvik::Tests::TableTest;

// Rectangles are x, y, width and height from the lower left corner; offsets are in the order left,
// right, bottom, top.
struct OffsetCase {
    const char* name;
    Rect safeArea; // on a 1000 x 2000 screen
    SafeAreaOffsets expected;
};

class SafeAreaOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

// The screen size is passed in, so this needs neither a canvas nor a simulated screen.
TEST_P(SafeAreaOffsetTest, MarginsAreTheDistancesFromEachEdge) {
    const OffsetCase& c = GetParam();
    EXPECT_EQ(Utils::OffsetsFor(1000, 2000, c.safeArea), c.expected);
}

// The home bar row: the area starts at 60 and ends at 60 + 1840 = 1900, leaving 60 at the bottom
// and 100 at the top. In the last row the right edge is at 1080, which would give -80 and is held
// at 0.
const OffsetCase kOffsetCases[] = {
    {"the whole screen", {0, 0, 1000, 2000}, {0, 0, 0, 0}},
    {"a notch", {0, 0, 1000, 1900}, {0, 0, 0, 100}},
    {"a notch and a home bar", {0, 60, 1000, 1840}, {0, 0, 60, 100}},
    {"landscape cut-outs", {90, 0, 820, 2000}, {90, 90, 0, 0}},
    {"an area past the screen gives no negative margin", {-20, -20, 1100, 2100}, {0, 0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(, SafeAreaOffsetTest, ::testing::ValuesIn(kOffsetCases), CaseName{});

class SafeAreaTest : public UiToolkitTest {
protected:
    // The 540 x 960 screen with cut-outs in pixels; the canvas shows 2 UI units per pixel.
    static void CutOuts(float left, float right, float bottom, float top) {
        engine::ui::Screen::SetSimulatedSafeArea({left, right, bottom, top});
    }
    // Created on first use and then kept, so a test may set its cut-outs before or after the
    // canvas exists.
    engine::ui::RectTransform* Root() {
        if (!m_canvas) m_canvas = UIBuilder::CreateCanvas("Screen", 0);
        return m_canvas->rectTransform();
    }
    engine::ui::Canvas* m_canvas = nullptr;
};

// At a scale of 0.5 a pixel is 2 units, so 15, 20 and 40 pixels become 30, 40 and 80.
TEST_F(SafeAreaTest, ScaledMarginsArePixelsOverTheCanvasScale) {
    CutOuts(15, 0, 20, 40);
    EXPECT_EQ(Utils::GetSafeAreaOffsets(), (SafeAreaOffsets{15, 0, 20, 40}));
    auto* rect = UIBuilder::Place("Panel", Root(), {0.5f, 0.5f}, {}, {400, 300});
    ASSERT_FLOAT_EQ(m_canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(Utils::GetScaledSafeAreaOffsets(rect, m_canvas), (SafeAreaOffsets{30, 0, 40, 80}));
    // A panel drawn at twice its size needs half as many of its own units.
    rect->transform().SetLocalScale({2, 4});
    // Each axis is divided by its own scale: 30 / 2 = 15 across, 40 / 4 = 10 and 80 / 4 = 20
    // upwards.
    EXPECT_EQ(Utils::GetScaledSafeAreaOffsets(rect, m_canvas), (SafeAreaOffsets{15, 0, 10, 20}));
    // A scale of zero must not end in a division by zero. The horizontal margins become 0, and the
    // vertical ones, now at scale 1, are back at 40 and 80.
    rect->transform().SetLocalScale({0, 1});
    EXPECT_EQ(Utils::GetScaledSafeAreaOffsets(rect, m_canvas), (SafeAreaOffsets{0, 0, 40, 80})) << "no width, no margin";
    // Without a canvas there is no scale to convert by, so the result is all zeros.
    EXPECT_EQ(Utils::GetScaledSafeAreaOffsets(rect, nullptr), SafeAreaOffsets{});
}

// The cut-out is in screen pixels; the minimum and the expected values are in UI units, twice as
// many.
struct ContainerCase {
    const char* name;
    bool stretchedHorizontally;
    float leftCutOutPixels;
    float minLeft;
    float expectedWidth;
    float expectedLeftInset;
};

class SafeAreaContainerTest : public TableTest<SafeAreaTest, ContainerCase> {};

// A point-anchored panel grows by the margin while its content is inset by the same amount, so 430
// - 30 leaves the designed 400. A stretched panel cannot grow, and its content gives up the space.
TEST_P(SafeAreaContainerTest, GrowsByItsMarginsAndKeepsItsInnerSize) {
    const ContainerCase& c = GetParam();
    CutOuts(c.leftCutOutPixels, 0, 0, 0);
    engine::ui::RectTransform* rect = nullptr;
    if (c.stretchedHorizontally) {
        rect = engine::ui::RectTransform::Create("Panel", Root());
        // Anchored to both sides of the parent with a size delta of 0, the panel is as wide as the
        // canvas, 1080.
        rect->SetAnchors({0, 0.5f}, {1, 0.5f});
        rect->SetSizeDelta({0, 300});
    } else {
        rect = UIBuilder::Place("Panel", Root(), {0, 0.5f}, {}, {400, 300});
    }
    auto* container = rect->gameObject()->AddComponent<SafeAreaContainer>();
    container->SetSides(true, true, false, false);
    container->SetMinMargins(c.minLeft, 0, 0, 0);
    // Repeated because the margin must be added to the design size, not to the current one:
    // otherwise 430 would become 460 and then 490.
    for (int pass = 0; pass < 3; ++pass) {
        container->UpdateAnchors();
        Frame();
        EXPECT_FLOAT_EQ(rect->rect().width, c.expectedWidth) << "after update " << pass;
        const engine::ui::RectTransform* content = container->content();
        EXPECT_EQ(content->anchorMin(), (Vector2{0, 0}));
        EXPECT_EQ(content->anchorMax(), (Vector2{1, 1}));
        EXPECT_FLOAT_EQ(content->offsetMin().x, c.expectedLeftInset);
        EXPECT_FLOAT_EQ(content->offsetMax().x, 0);
        EXPECT_FLOAT_EQ(rect->rect().height, 300) << "bottom and top do not follow";
    }
}

// The larger of margin and minimum counts, not their sum: 5 pixels are 10 units, less than 24,
// which gives 424.
const ContainerCase kContainerCases[] = {
    {"point anchored, 30 units of cut-out", false, 15, 0, 430, 30},
    {"point anchored, the minimum beats a smaller cut-out", false, 5, 24, 424, 24},
    {"point anchored, the whole screen safe: minimum only", false, 0, 12, 412, 12},
    {"point anchored, nothing at all", false, 0, 0, 400, 0},
    {"stretched keeps its width", true, 15, 0, 1080, 30},
};
INSTANTIATE_TEST_SUITE_P(, SafeAreaContainerTest, ::testing::ValuesIn(kContainerCases), CaseName{});

// UpdateAnchors is never called here, so the container has to notice the change by itself within a
// frame.
TEST_F(SafeAreaTest, AContainerFollowsAChangeOfTheSafeAreaOnTheNextLayoutPass) {
    auto* rect = UIBuilder::Place("TopBar", Root(), {0.5f, 1}, {}, {1080, 180});
    auto* container = rect->gameObject()->AddComponent<SafeAreaContainer>();
    container->SetSides(false, false, false, true);
    Frame();
    EXPECT_FLOAT_EQ(rect->rect().height, 180);
    CutOuts(0, 0, 0, 50); // a notch appears: 100 units
    Frame();
    EXPECT_FLOAT_EQ(rect->rect().height, 280);
    EXPECT_FLOAT_EQ(container->content()->offsetMax().y, -100);
    // The container must take back the 100 units it added, and not keep the larger height as its
    // new design size.
    engine::ui::Screen::ClearSimulatedSafeArea();
    Frame();
    EXPECT_FLOAT_EQ(rect->rect().height, 180) << "back to its design height";
    EXPECT_EQ(container->previousArea(), SafeAreaOffsets{});
}

// Margins in pixels, the minimum and the expected width in UI units.
struct SeparatorCase {
    const char* name;
    float leftPixels, rightPixels;
    float minHorizontal;
    float expectedWidth;
};

class SafeAreaSeparatorTest : public TableTest<SafeAreaTest, SeparatorCase> {};

// The spacer reports its width through the layout values, and the row then sizes it by them.
TEST_P(SafeAreaSeparatorTest, IsAsWideAsTheMarginsOfItsSides) {
    const SeparatorCase& c = GetParam();
    CutOuts(c.leftPixels, c.rightPixels, 0, 0);
    auto* row = UIBuilder::Place("Row", Root(), {0, 0.5f}, {}, {1080, 100});
    // Without a layout group on the parent nothing would read those values, and the last check on
    // the rectangle would not hold.
    row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    auto* rect = engine::ui::RectTransform::Create("Spacer", row);
    auto* separator = rect->gameObject()->AddComponent<SafeAreaSeparator>();
    separator->SetSides(true, true, false, false);
    separator->SetMinMargins(c.minHorizontal, 0);
    Frame();
    EXPECT_FLOAT_EQ(separator->size().x, c.expectedWidth);
    EXPECT_FLOAT_EQ(separator->preferredWidth(), c.expectedWidth);
    // Minimum and preferred width are equal and the flexible width is 0, so the row has no reason
    // to squeeze or stretch the spacer.
    EXPECT_FLOAT_EQ(separator->minWidth(), c.expectedWidth);
    EXPECT_FLOAT_EQ(separator->flexibleWidth(), 0);
    EXPECT_FLOAT_EQ(rect->rect().width, c.expectedWidth);
}

// The minimum applies to the sum of both sides: 30 + 0 beats 10 and gives 30, not 40. In the last
// row 15 and 10 pixels are 30 + 20 = 50 units.
const SeparatorCase kSeparatorCases[] = {
    {"margins 30 and 0 over a minimum of 10", 15, 0, 10, 30},
    {"no margins: the minimum", 0, 0, 10, 10},
    {"both sides add up", 15, 10, 0, 50},
};
INSTANTIATE_TEST_SUITE_P(, SafeAreaSeparatorTest, ::testing::ValuesIn(kSeparatorCases), CaseName{});

// Checked in screen pixels, so the cut-outs show up unscaled: the area runs from 17 to 960 - 44 =
// 916 at full width.
TEST_F(SafeAreaTest, AScreensSafeAreaIsTheCanvasLessTheCutOuts) {
    CutOuts(0, 0, 17, 44);
    engine::ui::RectTransform* safe = UIBuilder::CreateSafeArea(Root());
    Frame();
    const Rect pixels = safe->screenRect();
    EXPECT_FLOAT_EQ(pixels.yMin(), 17);
    EXPECT_FLOAT_EQ(pixels.yMax(), 960 - 44);
    EXPECT_FLOAT_EQ(pixels.width, 540);
    EXPECT_EQ(safe->parentRect()->rect().size(), (Vector2{1080, 1920})) << "the canvas-wide rectangle keeps its size";
}

// No frame runs between the calls and the checks: both setting the offsets and disabling the
// tester must lay the container out on the spot. 20 pixels are 40 units, hence 440, and 400 again
// afterwards.
TEST_F(SafeAreaTest, TheTesterStandsInForAPhoneWhileItIsOn) {
    auto* rect = UIBuilder::Place("Panel", Root(), {0, 0.5f}, {}, {400, 300});
    auto* container = rect->gameObject()->AddComponent<SafeAreaContainer>();
    container->SetSides(true, false, false, false);
    auto* tester = engine::GameObject::Create("Tester")->AddComponent<KSafeAreaHelper::SafeAreaTester>();
    tester->SetOffsets(20, 0, 0, 0);
    EXPECT_FLOAT_EQ(rect->rect().width, 440) << "applied at once";
    tester->SetEnabled(false);
    EXPECT_FALSE(engine::ui::Screen::hasSimulatedSafeArea());
    EXPECT_FLOAT_EQ(rect->rect().width, 400);
}

// The flags are in the order of the parameters of GenerateName: left, right, bottom, top.
struct NameCase {
    const char* name;
    bool left, right, bottom, top;
    const char* expected;
};

class GenerateNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GenerateNameTest, NamesTheSidesInBrackets) {
    const NameCase& c = GetParam();
    EXPECT_EQ(Utils::GenerateName("Panel", c.left, c.right, c.bottom, c.top), c.expected);
}

// Sides are listed in that fixed order, and with none chosen the brackets are left out altogether.
const NameCase kNameCases[] = {
    {"left and top", true, false, false, true, "Panel (left, top)"},
    {"none", false, false, false, false, "Panel"},
    {"all", true, true, true, true, "Panel (left, right, bottom, top)"},
    {"bottom", false, false, true, false, "Panel (bottom)"},
};
INSTANTIATE_TEST_SUITE_P(, GenerateNameTest, ::testing::ValuesIn(kNameCases), CaseName{});

} // namespace
} // namespace Tarvik::UiTests
