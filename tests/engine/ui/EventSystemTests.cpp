/*
 * Feeds pointer samples into the event system and checks which objects hear of them and in what
 * order. A raycast finds the topmost target, the event goes to the nearest ancestor that handles
 * it, and handlers added through Recorder write "name:event" lines into one shared log. Because
 * that log is shared, its order also shows the order between objects. Buttons and toggles are
 * checked through their listeners and states, and they swallow events that a recorder behind them
 * would otherwise log.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"

namespace uitest {

class EventSystemTest : public UiTest {
protected:
    Canvas* canvas = nullptr;
    // Recorders keep a pointer to this log, so clear it between steps instead of replacing it.
    std::vector<std::string> log;
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    RecordingHandler* Recorder(Image* image) {
        return image->gameObject()->AddComponent<RecordingHandler>(&log);
    }
    // The log without hover events, which most sequences do not care about.
    std::vector<std::string> Presses() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.find(":enter") == std::string::npos && l.find(":exit") == std::string::npos) out.push_back(l);
        return out;
    }
    static std::string HitName(Vector2 p) {
        const RaycastResult r = EventSystem::Raycast(p);
        return r.isValid() ? r.gameObject->name() : "none";
    }
};

TEST_F(EventSystemTest, RaycastsFindTheTopmostTarget) {
    Image* back = MakeImage("back", canvas->rectTransform(), {0, 0, 400, 400});
    Image* front = MakeImage("front", canvas->rectTransform(), {100, 100, 200, 200});
    // The point (160, 160) used below lies inside back, front and badge at once, so taking one
    // away shows the next in line.
    Image* badge = MakeImage("badge", back->rectTransform(), {150, 150, 50, 50}); // child of back, under front
    Canvas::UpdateCanvases();
    EXPECT_EQ(HitName({160, 160}), "front"); // a later sibling covers an earlier one's children
    EXPECT_EQ(HitName({50, 50}), "back");
    EXPECT_EQ(HitName({500, 500}), "none");

    front->SetRaycastTarget(false);
    EXPECT_EQ(HitName({160, 160}), "badge"); // passes through to what is below
    badge->SetEnabled(false);
    EXPECT_EQ(HitName({160, 160}), "back");

    front->SetRaycastTarget(true);
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    // The child has no group of its own; it has to inherit the blocking from the one on its
    // parent.
    Image* frontChild = MakeImage("frontChild", front->rectTransform(), {0, 0, 200, 200});
    Canvas::UpdateCanvases();
    (void)frontChild;
    EXPECT_EQ(HitName({160, 160}), "back"); // the whole group lets pointers through
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(HitName({160, 160}), "frontChild");
    group->SetAlpha(0); // invisible still blocks
    EXPECT_EQ(HitName({160, 160}), "frontChild");

    // A canvas with a higher sort order is hit first, whatever the creation order.
    Canvas* popup = MakeCanvas(5, "Popup");
    // Made last but sorted lowest: its full-screen panel is hit only where nothing else is.
    Canvas* under = MakeCanvas(-1, "Under");
    MakeImage("popupPanel", popup->rectTransform(), {150, 150, 20, 20});
    MakeImage("underPanel", under->rectTransform(), {0, 0, 1080, 1920});
    Canvas::UpdateCanvases();
    EXPECT_EQ(HitName({155, 155}), "popupPanel");
    EXPECT_EQ(HitName({50, 50}), "back");
    EXPECT_EQ(HitName({900, 900}), "underPanel");

    // Children clipped by a mask cannot be hit outside it.
    Image* viewport = MakeImage("viewport", canvas->rectTransform(), {500, 0, 100, 100});
    viewport->gameObject()->AddComponent<RectMask>();
    // The item spans x from 500 to 800 but the mask ends at 600. So 550 hits the item, while 650
    // passes through to the panel on the lowest canvas.
    MakeImage("item", viewport->rectTransform(), {0, 0, 300, 100});
    Canvas::UpdateCanvases();
    EXPECT_EQ(HitName({550, 50}), "item");
    EXPECT_EQ(HitName({650, 50}), "underPanel");
}

TEST_F(EventSystemTest, PressAndReleaseClicksAndDraggingDoesNot) {
    Image* card = MakeImage("card", canvas->rectTransform(), {0, 0, 400, 400});
    Image* target = MakeImage("target", canvas->rectTransform(), {600, 0, 400, 400});
    Recorder(card);
    Recorder(target);

    Press({100, 100});
    // A small slip of the pointer between press and release still counts as a click.
    Release({102, 101});
    EXPECT_EQ(Presses(), (std::vector<std::string>{"card:down", "card:up", "card:click"}));

    log.clear();
    Press({100, 100});
    Move({105, 100}); // under the threshold: no drag yet
    EXPECT_EQ(Presses(), (std::vector<std::string>{"card:down"}));
    // 20 units from the press is past the threshold, so this one move gives both beginDrag and the
    // first drag.
    Move({120, 100});
    Move({700, 100});
    // The release has moved 10 units further, so it sends a last drag before the up. The drop goes
    // to the object under the pointer, the endDrag to the one being dragged, and a drag ends
    // without a click.
    Release({710, 100});
    EXPECT_EQ(Presses(), (std::vector<std::string>{"card:down", "card:beginDrag", "card:drag", "card:drag", "card:drag",
                                                   "card:up", "target:drop", "card:endDrag"}));
    const auto& received = card->gameObject()->GetComponent<RecordingHandler>()->received;
    // The last event is the endDrag: it still names card as pressed and dragged, while the current
    // hit is already target.
    const PointerEventData& last = received.back();
    EXPECT_EQ(last.pressPosition, (Vector2{100, 100}));
    EXPECT_EQ(last.position, (Vector2{710, 100}));
    EXPECT_EQ(last.delta, (Vector2{10, 0}));
    EXPECT_EQ(last.pointerCurrentRaycast.gameObject, target->gameObject());
    EXPECT_EQ(last.pointerPressRaycast.gameObject, card->gameObject());
    EXPECT_EQ(last.pointerDrag, card->gameObject());

    // A release elsewhere after a press that never dragged is no click either.
    log.clear();
    // With a threshold this high no drag can start, so the missing click is down to the release on
    // another object alone.
    EventSystem::SetDragThreshold(10000);
    Press({100, 100});
    Release({700, 100});
    EXPECT_EQ(Presses(), (std::vector<std::string>{"card:down", "card:up"}));
}

TEST_F(EventSystemTest, ThePressedObjectKeepsItsEventsAndHoverFollowsThePointer) {
    Image* a = MakeImage("a", canvas->rectTransform(), {0, 0, 100, 100});
    Image* b = MakeImage("b", canvas->rectTransform(), {200, 0, 100, 100});
    Recorder(a);
    Recorder(b);
    // The press belongs to a until its release: a gets all the drags and the up, while enter and
    // exit go to whatever is under the pointer.
    Press({50, 50});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    Move({250, 50});
    Move({500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
    Move({50, 50});
    Release({250, 50});
    // Hover is updated before the drag of the same move.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:beginDrag", "a:drag", "b:exit",
                                             "a:drag", "a:enter", "a:drag", "a:exit", "b:enter", "a:drag", "a:up",
                                             "b:drop", "a:endDrag", "b:exit"}));
    // The touch is still known as over the UI in the call it ended in, then forgotten.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    // An empty batch still counts as a new call, and that is what makes the ended touch forgotten.
    EventSystem::Process({});
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));

    // Two fingers are independent.
    log.clear();
    EventSystem::Process({{1, {50, 50}, PointerPhase::Began, {}}, {2, {250, 50}, PointerPhase::Began, {}}});
    // The fingers lift in the opposite order to their presses, and each click still goes to the
    // object its own finger pressed.
    EventSystem::Process({{2, {250, 50}, PointerPhase::Ended, {}}, {1, {50, 50}, PointerPhase::Ended, {}}});
    EXPECT_EQ(Presses(), (std::vector<std::string>{"a:down", "b:down", "b:up", "b:click", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, EventsReachTheNearestAncestorThatHandlesThem) {
    Image* panel = MakeImage("panel", canvas->rectTransform(), {0, 0, 500, 500});
    Recorder(panel);
    // The label has no handler, so the panel hears the events, yet the raycast in the event data
    // still names the label.
    Image* label = MakeImage("label", panel->rectTransform(), {10, 10, 100, 100});
    Press({20, 20});
    Release({20, 20});
    EXPECT_EQ(Presses(), (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
    EXPECT_EQ(panel->gameObject()->GetComponent<RecordingHandler>()->received.back().pointerCurrentRaycast.gameObject,
              label->gameObject());

    // The wheel goes to the scroll handler under the mouse; the mouse keeps hovering after a release.
    log.clear();
    EventSystem::Process({{PointerSample::kMouseId, {20, 20}, PointerPhase::Hover, {0, 1}}});
    // Press and release arrive in one batch and are handled in order, so a click shorter than a
    // frame is not lost.
    EventSystem::Process({{PointerSample::kMouseId, {20, 20}, PointerPhase::Began, {}},
                          {PointerSample::kMouseId, {20, 20}, PointerPhase::Ended, {}}});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:scroll", "panel:down", "panel:up", "panel:click"}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(PointerSample::kMouseId));
    // Unlike a touch, the mouse stays known without new samples, so it still counts as over the
    // UI.
    EventSystem::Process({});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(PointerSample::kMouseId));
}

TEST_F(EventSystemTest, NonInteractableAndDisabledButtonsDoNotClickEachInItsOwnWay) {
    Image* panel = MakeImage("panel", canvas->rectTransform(), {0, 0, 500, 500});
    // The panel's recorder shows whether a tap got past the button: an empty log means that the
    // button kept it.
    Recorder(panel);
    Image* face = MakeImage("button", panel->rectTransform(), {0, 0, 100, 100});
    Button* button = face->gameObject()->AddComponent<Button>();
    int clicks = 0;
    Subscription c = button->onClick().AddListener([&] { ++clicks; });
    auto tap = [] {
        Press({50, 50});
        Release({50, 50});
    };

    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Presses().empty()); // the button took it

    // Not interactable: no click, and the press does not fall through to the panel.
    button->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Presses().empty());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    // The disabled look goes into the transition tint at once, with no frame in between.
    EXPECT_EQ(face->transitionTint(), button->colors().disabledColor);
    button->SetInteractable(true);

    // Component disabled: the button hears nothing, and the panel behind it gets the tap.
    button->SetEnabled(false);
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
    button->SetEnabled(true);

    // A canvas group above that forbids interaction acts like interactable off.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the panel, so the button is switched off through its parent while its own
    // interactable flag stays on.
    group->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    tap();
    EXPECT_EQ(clicks, 2);

    // The listener's token owns it.
    c.Reset();
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintFollowsHoverAndPress) {
    Image* face = MakeImage("button", canvas->rectTransform(), {0, 0, 100, 100});
    Button* button = face->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    button->SetColors(colors);
    // Uses the mouse because a highlight needs a pointer that hovers without pressing.
    EventSystem::Process({{PointerSample::kMouseId, {50, 50}, PointerPhase::Hover, {}}});
    EXPECT_EQ(face->transitionTint(), colors.highlightedColor);
    EventSystem::Process({{PointerSample::kMouseId, {50, 50}, PointerPhase::Began, {}}});
    EXPECT_EQ(face->transitionTint(), colors.pressedColor);
    EventSystem::Process({{PointerSample::kMouseId, {500, 500}, PointerPhase::Moved, {}}});
    EXPECT_EQ(face->transitionTint(), colors.normalColor); // pressed but outside
    EventSystem::Process({{PointerSample::kMouseId, {50, 50}, PointerPhase::Moved, {}}});
    EXPECT_EQ(face->transitionTint(), colors.pressedColor);
    EventSystem::Process({{PointerSample::kMouseId, {50, 50}, PointerPhase::Ended, {}}});
    // The mouse is still over the button after the release, so the tint goes back to highlighted
    // and not to normal.
    EXPECT_EQ(face->transitionTint(), colors.highlightedColor);
    EXPECT_EQ(face->color(), (Color{1, 1, 1, 1})); // the game's colour is left alone
}

TEST_F(EventSystemTest, AButtonInADraggedListGivesUpItsPress) {
    Image* list = MakeImage("list", canvas->rectTransform(), {0, 0, 500, 500});
    Recorder(list);
    // The button handles presses but not drags, while the list around it handles drags; the two
    // compete for the same pointer.
    Image* face = MakeImage("button", list->rectTransform(), {0, 0, 100, 100});
    Button* button = face->gameObject()->AddComponent<Button>();
    int clicks = 0;
    Subscription c = button->onClick().AddListener([&] { ++clicks; });
    Press({50, 50});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // 30 units start a drag, which goes to the list. The button loses its press but is still under
    // the pointer, so it shows as highlighted.
    Move({50, 80});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // Released on the button again, yet there is no click, because the press was given up when the
    // drag began.
    Release({50, 50});
    EXPECT_EQ(clicks, 0);
    // No down or up is logged for the list, since the button took the press.
    EXPECT_EQ(Presses(), (std::vector<std::string>{"list:beginDrag", "list:drag", "list:drag", "list:drop", "list:endDrag"}));
}

TEST_F(EventSystemTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* groupObject = MakeRect("tabs", canvas->rectTransform(), {0, 0, 300, 100});
    ToggleGroup* group = groupObject->gameObject()->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    Image* checks[3];
    std::vector<std::string> changes;
    // Keeps the listeners' tokens for the whole test; a token lost at the end of its loop pass
    // would end its subscription.
    std::vector<Subscription> connections;
    for (int i = 0; i < 3; ++i) {
        // The toggles lie side by side, 100 units wide, so taps at x 50, 150 and 250 hit 0, 1 and
        // 2.
        Image* face = MakeImage("t" + std::to_string(i), groupObject, {100.0f * i, 0, 100, 100});
        toggles[i] = face->gameObject()->AddComponent<Toggle>();
        checks[i] = MakeImage("check" + std::to_string(i), face->rectTransform(), {10, 10, 20, 20});
        // The check mark lies on top of the toggle's face and must not be the target of a tap.
        checks[i]->SetRaycastTarget(false);
        toggles[i]->SetGraphic(checks[i]);
        toggles[i]->SetGroup(group);
        connections.push_back(toggles[i]->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
    }
    auto tap = [](float x) {
        Press({x, 50});
        Release({x, 50});
    };
    tap(50);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(checks[0]->enabled());
    EXPECT_FALSE(checks[1]->enabled());
    tap(150);
    // The group switches the old toggle off, and that is heard before the new one reports itself
    // on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    tap(150); // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // Once the group allows it, the same tap that had no effect before turns its last toggle off.
    group->SetAllowSwitchOff(true);
    tap(150);
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without a group a toggle just flips.
    toggles[2]->SetGroup(nullptr);
    // Switched on silently, so the "2-" checked below can only come from the tap.
    toggles[2]->SetIsOnWithoutNotify(true);
    tap(250);
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_EQ(changes.back(), "2-");
}

} // namespace uitest
