// The tab bar: which template each caption gets, its size, and selection by index, by
// press and out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TableCases.h"
#include "UiToolkitTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/tabs/ButtonTab.h"
#include "ui/tabs/NavigationTab.h"

namespace Tarvik::UiTests {
namespace {

using Tarvik::Tests::CaseName;
using Tarvik::Tests::TableTest;

// Keeps what the tab tests share; the canvas and bar made here live in the engine's world, which
// the base fixture resets before and after a test.
class TabBarTest : public UiToolkitTest {
protected:
    NavigationTab* MakeBar() {
        auto* canvas = UIBuilder::CreateCanvas("Shop", 0);
        return NavigationTab::Create(canvas->rectTransform(), {0.5f, 1}, {0, -40});
    }
    // Compares the three coloured parts of a tab with one of the tab's own palettes, so the tests
    // hold no colour values and survive a change of style.
    static void ExpectColors(const ButtonTab* tab, const ButtonTab::Colors& colors) {
        EXPECT_EQ(tab->back()->color(), colors.back);
        EXPECT_EQ(tab->topEdge()->color(), colors.topEdge);
        EXPECT_EQ(tab->bottomEdge()->color(), colors.bottomEdge);
    }
};

struct CaptionCase {
    const char* name;
    std::vector<std::string> captions;
    // Runs parallel to captions: the test reads both with the same index, so a case needs as many
    // templates as captions.
    std::vector<std::string> templates;
};

class TabCaptionTest : public TableTest<TabBarTest, CaptionCase> {};

TEST_P(TabCaptionTest, EachCaptionGetsTheTemplateOfItsPlace) {
    const CaptionCase& c = GetParam();
    NavigationTab* bar = MakeBar();
    bar->RefreshItems(c.captions);
    ASSERT_EQ(bar->tabCount(), static_cast<int>(c.captions.size()));
    for (int i = 0; i < bar->tabCount(); ++i) {
        const ButtonTab* tab = bar->GetTab(i);
        EXPECT_EQ(tab->gameObject()->name(), c.templates[static_cast<size_t>(i)]) << "tab " << i;
        EXPECT_EQ(tab->text()->text(), c.captions[static_cast<size_t>(i)]);
        EXPECT_FALSE(tab->selected());
        ExpectColors(tab, tab->idleColors());
        EXPECT_EQ(bar->GetButton(i), tab->button());
    }
    EXPECT_EQ(bar->selectedIndex(), -1) << "the owner picks the first selection";
    const auto* rect = bar->GetComponent<engine::ui::RectTransform>();
    // A tab adds 250 units of width while the height stays fixed: one tab gives 250, four give
    // 1000, still inside the 1080 units of the design.
    EXPECT_FLOAT_EQ(rect->rect().width, 250.0f * static_cast<float>(c.captions.size()));
    EXPECT_FLOAT_EQ(rect->rect().height, 120);
    // Laid out in a row, in caption order, inside the bar.
    Frame();
    // Starts left of the screen so the first tab can pass; from then on a centre must lie strictly
    // right of the one before, and two tabs on the same spot fail.
    float lastX = -1;
    for (int i = 0; i < bar->tabCount(); ++i) {
        const float x = CentreOf(bar->GetTab(i)).x;
        EXPECT_GT(x, lastX);
        lastX = x;
    }
}

// The first caption takes the left end and the last the right end, with the middle template for
// what lies between. A lone tab is both first and last, and the left end wins.
const CaptionCase kCaptionCases[] = {
    {"one tab", {"Coins"}, {"LeftTab"}},
    {"two tabs", {"Coins", "Gems"}, {"LeftTab", "RightTab"}},
    {"four tabs", {"Offers", "Coins", "Gems", "Quogs"}, {"LeftTab", "MiddleTab", "MiddleTab", "RightTab"}},
};
INSTANTIATE_TEST_SUITE_P(, TabCaptionTest, ::testing::ValuesIn(kCaptionCases), CaseName{});

TEST_F(TabBarTest, SelectingATabUnselectsTheOthersAndOutOfRangeChangesNothing) {
    NavigationTab* bar = MakeBar();
    bar->RefreshItems({"A", "B", "C"});
    bar->SelectButtonTab(1);
    EXPECT_EQ(bar->selectedIndex(), 1);
    ExpectColors(bar->GetTab(1), bar->GetTab(1)->selectedColors());
    // With three tabs the valid indices are 0 to 2, so -1 and 3 sit just past the two ends and 100
    // lies far out.
    for (const int outside : {-1, 3, 100}) {
        bar->SelectButtonTab(outside);
        EXPECT_EQ(bar->selectedIndex(), 1) << "index " << outside;
        EXPECT_EQ(bar->GetButton(outside), nullptr);
    }
    // The cast picks the overload that takes a tab; a null tab must leave the selection at 1 too.
    bar->SelectButtonTab(static_cast<const ButtonTab*>(nullptr));
    EXPECT_EQ(bar->selectedIndex(), 1);
    bar->SelectButtonTab(2);
    EXPECT_TRUE(bar->GetTab(2)->selected());
    EXPECT_FALSE(bar->GetTab(1)->selected());
    ExpectColors(bar->GetTab(1), bar->GetTab(1)->idleColors());
}

TEST_F(TabBarTest, PressingATabSelectsItAndReachesTheOwnersHandler) {
    NavigationTab* bar = MakeBar();
    bar->RefreshItems({"A", "B", "C", "D"});
    // Selecting another tab first means the press has to move the selection from 0 to 2.
    bar->SelectButtonTab(0);
    int pressed = 0;
    // Declared after the counter, so it is destroyed before the variable its listener captures by
    // reference.
    const engine::Subscription owner = bar->GetButton(2)->onClick().AddListener([&] { ++pressed; });
    Frame();
    Click(CentreOf(bar->GetTab(2)));
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_EQ(pressed, 1);
}

TEST_F(TabBarTest, RefreshingReplacesTheTabs) {
    NavigationTab* bar = MakeBar();
    bar->RefreshItems({"A", "B", "C", "D"});
    // Taken before the second refresh, this handle shows whether the old tab object itself is
    // gone, which the new count alone would not.
    const engine::Ref<ButtonTab> old = bar->GetTab(0);
    bar->RefreshItems({"X", "Y"});
    Frame();
    EXPECT_FALSE(old.Get());
    ASSERT_EQ(bar->tabCount(), 2);
    EXPECT_EQ(bar->GetTab(0)->text()->text(), "X");
    // Old tabs left under the bar would show up here even when tabCount is right.
    EXPECT_EQ(bar->gameObject()->transform().childCount(), 2);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::ui::RectTransform>()->rect().width, 500);
}

} // namespace
} // namespace Tarvik::UiTests
