/*
 * Clicks through a dropdown on a canvas and checks its value, its caption, its open state and the
 * changes its listener heard. Clicks go in at canvas positions, as a press, a release and one
 * frame, so they take the same route through the event system as a player's. The fixture's
 * geometry is fixed, and Row works out where to click from it; moving the dropdown means changing
 * Row and the literal positions too.
 */
#include <gtest/gtest.h>

#include "../../TableCases.h"
#include "UiTestSupport.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace uitest {

// The centre of the open list's row.
Vector2 Row(int index) { return {250, 500 - 40 - 80.0f * static_cast<float>(index)}; }

// A dropdown of three choices at (100, 500)-(400, 580) on the canvas; its list opens
// below it, 80 units a row.
class DropdownTest : public UiTest {
protected:
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> heard;
    // Holds the listener's registration for as long as the fixture lives.
    Subscription changed;

    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* back = MakeImage("dropdown", canvas->rectTransform(), {100, 500, 300, 80});
        back->SetRaycastTarget(true);
        dropdown = back->gameObject()->AddComponent<Dropdown>();
        caption = MakeRect("caption", back->rectTransform(), {0, 0, 300, 80})->gameObject()->AddComponent<Text>();
        dropdown->SetCaptionText(caption);
        dropdown->SetOptions({"Aggressive", "Passive", "Mixed"});
        changed = dropdown->onValueChanged().AddListener([this](int v) { heard.push_back(v); });
        Frame();
    }
    static void Frame() { World::Get().Frame(1.0f / 60); }
    static void Click(Vector2 at) {
        Press(at);
        Release(at);
        Frame();
    }
};

TEST_F(DropdownTest, StartsOnTheFirstChoiceAndShowsItsCaption) {
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "Aggressive");
    EXPECT_FALSE(dropdown->isExpanded());
}

// One row of the table: clicks made on the open list and the state they must leave behind.
struct PickCase {
    const char* name;
    std::vector<Vector2> clicks; // after the click that opens the list
    int value;                   // afterwards
    std::vector<int> heard;
    bool open;
};

class DropdownPickTest : public Tarvik::Tests::TableTest<DropdownTest, PickCase> {};

TEST_P(DropdownPickTest, ClicksOnTheOpenListChooseOrClose) {
    const PickCase& c = GetParam();
    // The centre of the dropdown itself. The same point in a case's clicks closes the list again.
    Click({250, 540});
    ASSERT_TRUE(dropdown->isExpanded());
    for (Vector2 at : c.clicks) Click(at);
    EXPECT_EQ(dropdown->value(), c.value);
    // The caption has to follow the value even in cases where nothing was heard.
    EXPECT_EQ(caption->text(), dropdown->options()[static_cast<size_t>(c.value)]);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(dropdown->isExpanded(), c.open);
}

// Choosing the row that is already chosen closes the list but reports no change. In the last case
// the middle click reopens the list, so two changes are heard.
const PickCase kPickCases[] = {
    {"third row", {Row(2)}, 2, {2}, false},
    {"second row", {Row(1)}, 1, {1}, false},
    {"the row already chosen", {Row(0)}, 0, {}, false},
    {"outside the list", {{800, 100}}, 0, {}, false},
    {"the dropdown again", {{250, 540}}, 0, {}, false},
    {"nothing yet", {}, 0, {}, true},
    {"reopened and another row", {Row(2), {250, 540}, Row(1)}, 1, {2, 1}, false},
};
INSTANTIATE_TEST_SUITE_P(, DropdownPickTest, ::testing::ValuesIn(kPickCases), Tarvik::Tests::CaseName{});

TEST_F(DropdownTest, ANonInteractableDropdownDoesNotOpenAndAnOpenOneClosesWhenSwitchedOff) {
    dropdown->SetInteractable(false);
    Click({250, 540});
    EXPECT_FALSE(dropdown->isExpanded());

    dropdown->SetInteractable(true);
    Click({250, 540});
    ASSERT_TRUE(dropdown->isExpanded());
    dropdown->SetInteractable(false);
    // The open list gets one frame to notice that it was switched off.
    Frame();
    EXPECT_FALSE(dropdown->isExpanded());
    Click(Row(2)); // where the list was
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownTest, ValuesOutsideTheChoicesAreRefusedAndNewOptionsKeepAValidValue) {
    dropdown->SetValue(5);
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->SetValue(2);
    // Changes the value and the caption but is not heard, so the list of heard values stays at 2.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "Passive");

    // Index 1 still exists among two choices and is kept. With one choice it falls back to 0, and
    // with none to -1 and an empty caption.
    dropdown->SetOptions({"One", "Two"});
    EXPECT_EQ(dropdown->value(), 1);
    dropdown->SetValue(1);
    dropdown->SetOptions({"Only"});
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "Only");
    dropdown->SetOptions({});
    EXPECT_EQ(dropdown->value(), -1);
    EXPECT_EQ(caption->text(), "");
    Click({250, 540});
    EXPECT_FALSE(dropdown->isExpanded()); // nothing to choose from
}

TEST_F(DropdownTest, TheOpenListLiesUnderTheDropdownOneRowPerChoice) {
    Click({250, 540});
    for (int i = 0; i < 3; ++i) {
        GameObject* item = dropdown->ListItem(i);
        ASSERT_NE(item, nullptr) << i;
        // Rows go down from the dropdown's lower edge at 500: row 0 spans 420 to 500 and row 2
        // spans 260 to 340, whose centre is the 300 that Row(2) gives.
        ExpectRect(item->GetComponent<RectTransform>()->screenRect(), {100, 420 - 80.0f * static_cast<float>(i), 300, 80});
    }
    EXPECT_EQ(dropdown->ListItem(3), nullptr);
    dropdown->Hide();
    EXPECT_EQ(dropdown->ListItem(0), nullptr);
}

} // namespace uitest
