// The popup base and the simple popups: every way a popup closes, once per gesture, and
// stacked popups, driven by presses through the input queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../TableCases.h"
#include "UiToolkitTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/SimplePopup.h"
#include "ui/popups/SimpleTextPopup.h"
#include "ui/popups/SimpleYesNoPopup.h"

namespace Tarvik::UiTests {
namespace {

using engine::Vector2;
using Tarvik::Tests::CaseName;
using Tarvik::Tests::TableTest;

// Counts its closes into the test's counter; closes after a delay when told to, as a popup
// with a closing animation; may run something first, as overrides that report do.
class CountingPopup : public SimplePopup {
public:
    // Null leaves the closes uncounted. Otherwise it points at a counter in the test, which must
    // outlive the popup.
    int* closes = nullptr;
    // Seconds handed to Close. Above zero the object outlives its close, so a later gesture can
    // still reach its buttons.
    float closeDelay = 0;
    // Runs after the count and before Close, so a popup it opens appears while this one is still
    // there.
    std::function<void()> beforeClose;
    // Has no guard against a second call: each call counts, so the counter shows how often the
    // base class asked for a close, not just that the popup went away.
    void CloseOrOkClicked() override {
        if (closes) ++*closes;
        if (beforeClose) beforeClose();
        Close(closeDelay);
    }
};

// The template key. Open registers it, and a test that instantiates a popup by hand relies on an
// earlier Open having done so.
constexpr const char* kCountingPopup = "Tests/CountingPopup";

// Which parts Open hands to the popup. A part turned off is never set on it, so its getter has
// nothing to return.
struct PopupParts {
    bool closeButton = true;
    bool okButton = true;
    bool area = true;
};

// Fixture for the popup tests. Open builds a popup from a template made to order, and the screen
// rectangles read back from it give the points to press.
class PopupTest : public UiToolkitTest {
protected:
    // Registers the template anew on each call, so the parts asked for apply to this popup and not
    // to those opened before. The new popup goes under m_canvas, gets its counter and runs one
    // frame. Returns null when instantiating fails or the object has no CountingPopup. Without a
    // counter of its own the popup counts into the fixture's closes.
    CountingPopup* Open(PopupParts parts = {}, int* counter = nullptr) {
        if (!m_canvas) m_canvas = PopupCanvas();
        // The parts are captured by value because the registered function outlives this call.
        engine::Resources::RegisterTemplate(kCountingPopup, [parts] {
            const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("CountingPopup");
            auto* popup = frame.root->gameObject()->AddComponent<CountingPopup>();
            if (parts.area) popup->SetArea(frame.area);
            // BuildFrame makes a close button whether wanted or not, so an unwanted one has to be
            // hidden as well as left unset. The ok button is only built on request and needs no
            // such step.
            if (parts.closeButton)
                popup->SetCloseButton(frame.closeButton);
            else
                frame.closeButton->gameObject()->SetActive(false);
            if (parts.okButton)
                popup->SetOkButton(UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 60}, {380, 140},
                                                        UIStyle::kConfirm, "OK"));
            return frame.root->gameObject();
        });
        engine::GameObject* go = SimplePopup::Instantiate(kCountingPopup, m_canvas);
        auto* popup = go ? go->GetComponent<CountingPopup>() : nullptr;
        // The counter is set on the instance, not in the template, so two popups from the same key
        // can count separately.
        if (popup) popup->closes = counter ? counter : &closes;
        Frame(); // started
        return popup;
    }
    // Updates the canvases first, so a size changed since the last frame is already in the
    // rectangle. The popup must have an area: one opened with area = false would be a null
    // dereference here.
    static engine::ui::Rect AreaOf(const SimplePopup* popup) {
        engine::ui::Canvas::UpdateCanvases();
        return popup->area()->screenRect();
    }
    // Off the panel, on the dim layer behind it.
    static Vector2 Outside(const SimplePopup* popup) { return AreaOf(popup).min() - Vector2{20, 20}; }

    // Parent of the popups that Open makes. It stays null until the first Open, unless a test sets
    // it beforehand; replacing it sends later popups to another canvas.
    engine::GameObject* m_canvas = nullptr;
    // Shared by the popups opened without a counter of their own.
    int closes = 0;
};

// What the player does to the open popup. Each value has its own branch in the switch of
// EachGestureClosesAtMostOnce.
enum class Gesture {
    CloseButton,
    OkButton,
    PressOutside,
    PressInside,
    // Pressed on the close button's corner that juts out of the panel and released there:
    // the press closes, and the release reaches the button while the popup is still there.
    OutsideOntoCloseButton,
    // Closed by its button, then its ok button clicked while it is still there.
    CloseThenOk,
};

// One gesture on a fresh popup and the number of closes it must cause.
struct CloseCase {
    const char* name;
    Gesture gesture;
    // In seconds; zero closes without a delay.
    float closeDelay;
    int expectedCloses;
};

class PopupCloseTest : public TableTest<PopupTest, CloseCase> {};

// Every gesture runs against a popup with all its parts. The count catches a double close, which
// the disappearance of the object alone would not show.
TEST_P(PopupCloseTest, EachGestureClosesAtMostOnce) {
    const CloseCase& c = GetParam();
    CountingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->closeDelay = c.closeDelay;
    // The reference reads as null once the object is destroyed, whereas the popup pointer must not
    // be used after a close.
    const engine::Ref<engine::GameObject> object = popup->gameObject();
    const engine::ui::Rect area = AreaOf(popup);
    // Both centres are measured before any gesture, since the first click may already take the
    // popup and its buttons away.
    const Vector2 closeAt = CentreOf(popup->CloseButton());
    const Vector2 okAt = CentreOf(popup->OkButton());
    switch (c.gesture) {
    case Gesture::CloseButton: Click(closeAt); break;
    case Gesture::OkButton: Click(okAt); break;
    case Gesture::PressOutside: Click(Outside(popup)); break;
    case Gesture::PressInside: Click(area.center()); break;
    case Gesture::OutsideOntoCloseButton: {
        const engine::ui::Rect button = popup->CloseButton()->GetComponent<engine::ui::RectTransform>()->screenRect();
        // Halfway between the top right corners of the panel and the button. With the panel's edge
        // at 480 and the button's at 500, x is 490: past the panel, still on the button.
        const Vector2 corner{(area.xMax() + button.xMax()) / 2, (area.yMax() + button.yMax()) / 2};
        // If the layout changed so that the button no longer juts out, the click would become a
        // plain inside or outside press and the case would pass without testing anything.
        ASSERT_FALSE(area.Contains(corner));
        ASSERT_TRUE(button.Contains(corner));
        Click(corner);
        break;
    }
    // With a delay the ok button is still there for the second click, and the count must stay at
    // one.
    case Gesture::CloseThenOk:
        Click(closeAt);
        Click(okAt);
        break;
    }
    // Waits out the delay: without one this is 3 frames, with 0.5 it is the whole frames in half a
    // second plus 3. The extra frames make up for the fraction the cast drops and leave time for
    // the destruction.
    Frame(static_cast<int>(c.closeDelay / kFrameTime) + 3);
    EXPECT_EQ(closes, c.expectedCloses);
    // Compares two booleans, so it fails both when a closed popup lingers and when an open one
    // vanishes.
    EXPECT_EQ(object.Get() == nullptr, c.expectedCloses > 0) << "a closed popup is gone, an open one stays";
}

// The rows with a 0.5 delay matter most: the object is still there when the release or the second
// click arrives, so only the popup's own bookkeeping can keep the count at 1.
const CloseCase kCloseCases[] = {
    {"close button", Gesture::CloseButton, 0, 1},
    {"ok button", Gesture::OkButton, 0, 1},
    {"press outside", Gesture::PressOutside, 0, 1},
    {"press inside", Gesture::PressInside, 0, 0},
    {"outside press ending on the close button", Gesture::OutsideOntoCloseButton, 0, 1},
    {"outside press ending on the close button, delayed destroy", Gesture::OutsideOntoCloseButton, 0.5f, 1},
    {"close then ok, delayed destroy", Gesture::CloseThenOk, 0.5f, 1},
};
INSTANTIATE_TEST_SUITE_P(, PopupCloseTest, ::testing::ValuesIn(kCloseCases), CaseName{});

// The button sits in the lower left corner of a canvas of order 0. A press there must close the
// popup and go no further.
TEST_F(PopupTest, APressOutsideClosesEvenOverAButtonBehindThePopup) {
    engine::GameObject* screen = UIBuilder::CreateCanvas("Screen", 0)->gameObject();
    int behindClicks = 0;
    engine::ui::Button* behind = UIBuilder::AddButton("Behind", engine::ui::RectTransform::Require(screen), {0, 0},
                                                      {10, 10}, {200, 120}, UIStyle::kInfo, "Play");
    const engine::Subscription click = behind->onClick().AddListener([&] { ++behindClicks; });
    CountingPopup* popup = Open();
    const engine::Ref<engine::GameObject> object = popup->gameObject();
    const Vector2 at = CentreOf(behind);
    // Were the button under the panel, the press would count as inside and the popup would rightly
    // stay open.
    ASSERT_FALSE(AreaOf(popup).Contains(at));
    Click(at);
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(behindClicks, 0) << "the popup's dim layer takes the press";
}

// The area keeps its default of true, so a press outside can still be told from one inside.
TEST_F(PopupTest, WithoutButtonsOnlyAPressOutsideCloses) {
    CountingPopup* popup = Open({.closeButton = false, .okButton = false});
    // The frame's close button exists but is hidden; the popup knows nothing of it because Open
    // never set it.
    ASSERT_EQ(popup->CloseButton(), nullptr);
    ASSERT_EQ(popup->OkButton(), nullptr);
    const engine::Ref<engine::GameObject> object = popup->gameObject();
    Click(AreaOf(popup).center());
    Frame();
    EXPECT_TRUE(object.Get());
    Click(Outside(popup));
    Frame();
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(closes, 1);
}

// Without an area the popup cannot tell inside from outside, so it must ignore such presses rather
// than close on each of them.
TEST_F(PopupTest, AMissingAreaIsLoggedAndOnlyTheButtonsClose) {
    // Has to exist before Open, since the error is logged while the popup is created or started in
    // there.
    engine::LogCapture log;
    CountingPopup* popup = Open({.area = false});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no area"));
    const engine::Ref<engine::GameObject> object = popup->gameObject();
    // Near a corner and then in the middle of the 540 x 960 screen: neither may count as outside.
    Click({5, 5});
    Click({270, 480});
    Frame();
    ASSERT_TRUE(object.Get()) << "no area, no outside";
    EXPECT_EQ(closes, 0);
    Click(CentreOf(popup->CloseButton()));
    Frame();
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(closes, 1);
}

// Both popups share a canvas, so the one opened later is on top. Each has its own counter to show
// which of them a press closed.
TEST_F(PopupTest, StackedPopupsCloseOneAPressFromTheTop) {
    int lowerCloses = 0, upperCloses = 0;
    CountingPopup* lower = Open({}, &lowerCloses);
    CountingPopup* upper = Open({}, &upperCloses);
    // The upper one is taller, so a press can fall inside it yet outside the lower one.
    upper->area()->SetSizeDelta({880, 1200});
    const engine::Ref<engine::GameObject> lowerObject = lower->gameObject(), upperObject = upper->gameObject();
    // Asked in both directions, so an answer that is true for any pair would fail.
    ASSERT_TRUE(upper->IsDrawnAbove(*lower));
    ASSERT_FALSE(lower->IsDrawnAbove(*upper));

    // 60 pixels above the lower panel's top edge, at its horizontal middle. The lower popup alone
    // would take this for an outside press.
    const Vector2 onUpperOnly{AreaOf(lower).center().x, AreaOf(lower).yMax() + 60};
    ASSERT_TRUE(AreaOf(upper).Contains(onUpperOnly));
    ASSERT_FALSE(AreaOf(lower).Contains(onUpperOnly));
    Click(onUpperOnly);
    Frame();
    EXPECT_TRUE(lowerObject.Get() && upperObject.Get()) << "a press on the top popup closes neither";

    // The same point is pressed twice. The first press is spent on the upper popup, and only once
    // that is gone does the second reach the lower one.
    Click(Outside(lower));
    Frame();
    EXPECT_EQ(upperCloses, 1);
    EXPECT_EQ(lowerCloses, 0) << "one press, one popup: the one on top";
    EXPECT_FALSE(upperObject.Get());
    ASSERT_TRUE(lowerObject.Get());

    Click(Outside(lower));
    Frame();
    EXPECT_EQ(lowerCloses, 1);
    EXPECT_FALSE(lowerObject.Get());
}

// Puts the two popups under different canvases, where their places among siblings cannot be
// compared directly.
TEST_F(PopupTest, APopupOnAHigherCanvasIsOnTopWhateverItsHierarchy) {
    int lowerCloses = 0, upperCloses = 0;
    CountingPopup* lower = Open({}, &lowerCloses);
    // Opened first, but under a canvas drawn above the popup canvas.
    m_canvas = UIBuilder::CreateCanvas("GameCanvas", 50)->gameObject();
    // Open makes a canvas only when m_canvas is null, so this popup lands on the new one of order
    // 50.
    CountingPopup* upper = Open({}, &upperCloses);
    EXPECT_TRUE(upper->IsDrawnAbove(*lower));
    // Last among its siblings is the topmost place within its own canvas, and still not enough to
    // pass the other popup.
    lower->transform().SetAsLastSibling();
    EXPECT_TRUE(upper->IsDrawnAbove(*lower)) << "the canvas order decides before the siblings";
    Click(Outside(lower));
    Frame();
    EXPECT_EQ(upperCloses, 1);
    EXPECT_EQ(lowerCloses, 0);
}

// The close handler creates a second popup while the press is still being handled. That popup has
// an outside too, and the same press must not be applied to it.
TEST_F(PopupTest, AnOutsidePressThatOpensAnotherPopupLeavesTheNewOneOpen) {
    CountingPopup* first = Open();
    int secondCloses = 0;
    engine::Ref<engine::GameObject> second;
    first->beforeClose = [&] {
        // A follow-up popup opened by the close, in the press's own frame.
        if (engine::GameObject* go = SimplePopup::Instantiate(kCountingPopup, m_canvas)) {
            // A popup made without Open has no counter, so a wrong close would go unnoticed unless
            // one is set here.
            go->GetComponent<CountingPopup>()->closes = &secondCloses;
            second = go;
        }
    };
    Click(Outside(first));
    Frame();
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(second.Get()) << "the press that opened it does not close it";
    EXPECT_EQ(secondCloses, 0);
}

// Begin and end fall in separate frames, so the popup sees a press and then a release, as it does
// from a finger.
TEST_F(PopupTest, ATouchOutsideClosesLikeTheMouse) {
    CountingPopup* popup = Open();
    const engine::Ref<engine::GameObject> object = popup->gameObject();
    const Vector2 at = Outside(popup);
    engine::Input::InjectTouchBegin(1, at);
    Frame();
    engine::Input::InjectTouchEnd(1, at);
    Frame(2);
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(closes, 1);
}

// The parent and the texts are checked before the first frame: Create must return a popup that is
// already filled in.
TEST_F(PopupTest, SimpleTextPopupShowsItsTextsUnderItsParent) {
    m_canvas = PopupCanvas();
    engine::GameObject* go = SimpleTextPopup::Create("Not enough quog points", "Upgrade your quogs", m_canvas);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform().parent(), &m_canvas->transform());
    auto* popup = go->GetComponent<SimpleTextPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->title() && popup->description());
    EXPECT_EQ(popup->title()->text(), "Not enough quog points");
    EXPECT_EQ(popup->description()->text(), "Upgrade your quogs");
    Frame();
    // The description sits on the panel, between its title and its ok button.
    engine::ui::Canvas::UpdateCanvases();
    const engine::ui::Rect panel = popup->area()->screenRect();
    const engine::ui::Rect text = popup->description()->rectTransform()->screenRect();
    // With two opposite corners inside the panel, the whole text rectangle is inside.
    EXPECT_TRUE(panel.Contains(text.min()) && panel.Contains(text.max()));
    // Y grows upwards, so the button's centre must lie below the text's lower edge; the 1 allows
    // for a pixel of rounding.
    EXPECT_LT(CentreOf(popup->OkButton()).y, text.yMin() + 1);

    const engine::Ref<engine::GameObject> object = go;
    Click(CentreOf(popup->OkButton()));
    Frame();
    EXPECT_FALSE(object.Get()) << "its ok button closes it";
}

// A refusal has to leave nothing behind: each Create returns null and logs one line, two in all,
// and no popup is found in the world afterwards.
TEST_F(PopupTest, CreatingWithoutAParentIsRefusedWithALine) {
    engine::LogCapture log;
    EXPECT_EQ(SimpleTextPopup::Create("a", "b", nullptr), nullptr);
    EXPECT_EQ(SimpleYesNoPopup::Create("a", "b", nullptr), nullptr);
    EXPECT_EQ(log.Count("has no parent"), 2);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<SimplePopup>(true), nullptr);
}

// The yes button has one listener, added by the test, and the no button has none. Clicking both
// must give a count of 1 and leave the popup open, so closing on an answer is up to the caller.
TEST_F(PopupTest, YesAndNoCarryOnlyTheCallersHandlers) {
    m_canvas = PopupCanvas();
    engine::GameObject* go = SimpleYesNoPopup::Create("Leave?", "Your progress is kept", m_canvas);
    auto* popup = go->GetComponent<SimpleYesNoPopup>();
    ASSERT_TRUE(popup->YesButton() && popup->NoButton() && popup->CloseButton());
    EXPECT_EQ(popup->OkButton(), nullptr);
    EXPECT_EQ(popup->description()->text(), "Your progress is kept");
    int yes = 0;
    const engine::Subscription onYes = popup->YesButton()->onClick().AddListener([&] { ++yes; });
    Frame();
    const engine::Ref<engine::GameObject> object = go;
    Click(CentreOf(popup->YesButton()));
    Click(CentreOf(popup->NoButton()));
    Frame();
    EXPECT_EQ(yes, 1);
    ASSERT_TRUE(object.Get()) << "yes and no do not close it by themselves";
    Click(CentreOf(popup->CloseButton()));
    Frame();
    EXPECT_FALSE(object.Get());
}

// Removes the popup's own handlers along with those added from outside. The test's subscription
// turns inactive, and clicks on both buttons neither count nor close.
TEST_F(PopupTest, RemoveAllListenersLeavesTheButtonsSilentUntilRewired) {
    CountingPopup* popup = Open();
    int extra = 0;
    const engine::Subscription onOk = popup->OkButton()->onClick().AddListener([&] { ++extra; });
    popup->RemoveAllListeners();
    EXPECT_FALSE(onOk.Active());
    const engine::Ref<engine::GameObject> object = popup->gameObject();
    Click(CentreOf(popup->OkButton()));
    Click(CentreOf(popup->CloseButton()));
    Frame();
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(object.Get());
}

} // namespace
} // namespace Tarvik::UiTests
