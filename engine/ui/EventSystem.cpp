/*
 * Turns pointer samples into enter, exit, press, click, drag, drop and scroll calls on UI objects.
 * For each sample Process first has MoveTo raycast and update the hover chain, then Press, Drag or
 * Release act on the hit that MoveTo stored, so that order matters. What a pointer is doing lives
 * in its PointerState, kept in one static SystemState between calls. Objects are held there
 * through Ref and fetched again when needed, because they may be destroyed between samples or by a
 * handler.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {
namespace {

// A raycast result held across frames.
struct HeldRaycast {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition;

    HeldRaycast() = default;
    explicit HeldRaycast(const RaycastResult& r)
        : gameObject(r.gameObject), graphic(r.graphic), canvas(r.canvas), screenPosition(r.screenPosition) {}
    // Once the object is gone its graphic and canvas are dropped too, so the result is either a
    // whole hit or a miss; the screen point survives both ways.
    RaycastResult Get() const {
        RaycastResult r{gameObject.Get(), graphic.Get(), canvas.Get(), screenPosition};
        if (!r.gameObject) r = RaycastResult{nullptr, nullptr, nullptr, screenPosition};
        return r;
    }
};

struct PointerState {
    int id = 0;
    Vector2 position, delta, pressPosition, scrollDelta;
    HeldRaycast current, pressRaycast;
    // pointerEnter is the deepest object under the pointer, pointerPress the one still owed a
    // PointerUp, and pointerDrag the possible drag receiver, set at the press even if no drag
    // follows.
    Ref<GameObject> pointerEnter, pointerPress, pointerDrag;
    std::vector<Ref<GameObject>> hovered; // objects that received enter and not yet exit
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool ended = false; // a touch that ended: forgotten at the next Process
};

struct SystemState {
    std::vector<PointerState> pointers;
    float dragThreshold = 10;
};
SystemState& S() {
    static SystemState s;
    return s;
}

// A snapshot: Execute takes a new one for each handler, so a handler cannot change the pointer's
// state through it, and a later one sees refs as they are by then.
PointerEventData Data(const PointerState& p) {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.delta = p.delta;
    d.pressPosition = p.pressPosition;
    d.scrollDelta = p.scrollDelta;
    d.pointerCurrentRaycast = p.current.Get();
    d.pointerPressRaycast = p.pressRaycast.Get();
    d.pointerEnter = p.pointerEnter.Get();
    d.pointerPress = p.pointerPress.Get();
    d.pointerDrag = p.pointerDrag.Get();
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    return d;
}

template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (FirstActiveComponentOf<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every enabled H on exactly this object; true when there was one.
template <class H, class Call>
bool Execute(GameObject* target, const PointerState& p, Call call) {
    if (!target || !target->activeInHierarchy()) return false;
    // The list is gathered before the first call, so each handler is checked again in the loop: an
    // earlier one may have disabled it. The handler interfaces are not Components, hence the cast.
    const auto handlers = ActiveComponentsOf<H>(target);
    for (H* h : handlers)
        if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) call(h, Data(p));
    return !handlers.empty();
}

// Delivers to the nearest object with a handler and returns it, or null; ancestors above it do not
// receive the event.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* start, const PointerState& p, Call call) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, p, call);
    return target;
}

// Depth-first search in reverse drawing order: the last child's subtree first, the object's own
// graphics after all children, so the first hit is the topmost. A group that does not block
// raycasts removes the object and its whole subtree.
RaycastResult HitNode(GameObject* go, Vector2 point, Canvas* canvas) {
    if (!go->activeInHierarchy() || go->IsBeingDestroyed()) return {};
    for (const CanvasGroup* g : ActiveComponentsOf<CanvasGroup>(go))
        if (!g->blocksRaycasts()) return {};
    bool childrenReachable = true;
    // The mask cuts off only the children; the object's own graphics are still tested below.
    if (FirstActiveComponentOf<RectMask>(go)) {
        const RectTransform* rt = go->GetComponent<RectTransform>();
        childrenReachable = rt && rt->screenRect().Contains(point);
    }
    if (childrenReachable) {
        const auto& children = go->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const RaycastResult hit = HitNode((*it)->gameObject(), point, canvas);
            if (hit.isValid()) return hit;
        }
    }
    const auto graphics = ActiveComponentsOf<Graphic>(go);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->raycastTarget() && (*it)->Raycast(point)) return {go, *it, canvas, point};
    return {};
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

// The list is moved out before any handler runs, so the loop does not depend on p.hovered.
// pointerEnter is cleared last and still appears in the data the exit handlers get.
void ExitAll(PointerState& p) {
    auto hovered = std::move(p.hovered);
    p.hovered.clear();
    for (const auto& h : hovered)
        Execute<IPointerExitHandler>(h.Get(), p, [](IPointerExitHandler* x, const PointerEventData& d) { x->OnPointerExit(d); });
    p.pointerEnter.Reset();
}

// Exit from the objects left behind, enter into the new ones, up to the shared ancestor.
void UpdateHover(PointerState& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.Get();
    // A null old also covers an entered object that was destroyed: its surviving ancestors are
    // still in hovered, so they are exited here and entered afresh below.
    if (!newEnter || !old) {
        ExitAll(p);
        if (!newEnter) return;
    }
    if (old == newEnter) return;
    // The nearest ancestor shared by both objects gets neither event. Moving from A/B to A/C sends
    // exit to B and enter to C, while A notices nothing.
    const Transform* common = nullptr;
    if (old)
        for (const Transform* t = &newEnter->transform(); t && !common; t = t->parent())
            if (old->transform().IsChildOf(t)) common = t;
    for (Transform* t = old ? &old->transform() : nullptr; t && t != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        Execute<IPointerExitHandler>(go, p, [](IPointerExitHandler* x, const PointerEventData& d) { x->OnPointerExit(d); });
        // Refs to destroyed objects are swept out along with the one just exited.
        std::erase_if(p.hovered, [go](const Ref<GameObject>& r) { return !r || r.Get() == go; });
    }
    p.pointerEnter = newEnter;
    for (Transform* t = &newEnter->transform(); t && t != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An object still listed has had its enter without an exit, so it must not get a second
        // one.
        if (Contains(p.hovered, go)) continue;
        p.hovered.emplace_back(go);
        Execute<IPointerEnterHandler>(go, p, [](IPointerEnterHandler* x, const PointerEventData& d) { x->OnPointerEnter(d); });
    }
}

void MoveTo(PointerState& p, Vector2 position) {
    p.delta = position - p.position;
    p.position = position;
    p.current = HeldRaycast(EventSystem::Raycast(position));
    UpdateHover(p, p.current.gameObject.Get());
}

// The order is PointerUp, then Click or Drop, then EndDrag. The press and drag fields are cleared
// only after the events that report them, so a drop handler can still read who was dragged.
// Without a press there is nothing to release.
void Release(PointerState& p, bool canceled) {
    if (!p.pressed) return;
    GameObject* press = p.pointerPress.Get();
    if (press)
        Execute<IPointerUpHandler>(press, p, [](IPointerUpHandler* x, const PointerEventData& d) { x->OnPointerUp(d); });
    if (!canceled) {
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(p.current.gameObject.Get());
        if (press && press == clickHandler && p.eligibleForClick && !p.dragging)
            Execute<IPointerClickHandler>(press, p, [](IPointerClickHandler* x, const PointerEventData& d) { x->OnPointerClick(d); });
        else if (p.dragging && p.pointerDrag)
            ExecuteHierarchy<IDropHandler>(p.current.gameObject.Get(), p,
                                           [](IDropHandler* x, const PointerEventData& d) { x->OnDrop(d); });
    }
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    if (p.dragging && p.pointerDrag)
        Execute<IEndDragHandler>(p.pointerDrag.Get(), p, [](IEndDragHandler* x, const PointerEventData& d) { x->OnEndDrag(d); });
    p.dragging = false;
    p.pointerDrag.Reset();
    p.pressed = false;
}

// Expects p.current to be fresh from MoveTo. The delta is zeroed because the jump to the press
// position is not a drag movement.
void Press(PointerState& p) {
    p.pressed = true;
    p.delta = {};
    p.pressPosition = p.position;
    p.pressRaycast = p.current;
    p.eligibleForClick = true;
    p.dragging = false;
    GameObject* hit = p.current.gameObject.Get();
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, p, [](IPointerDownHandler* x, const PointerEventData& d) { x->OnPointerDown(d); });
    // With no PointerDown handler in the chain, the click handler holds the press, so Release can
    // still match it.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress = press;
    p.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (p.pointerDrag)
        Execute<IInitializePotentialDragHandler>(p.pointerDrag.Get(), p, [](IInitializePotentialDragHandler* x, const PointerEventData& d) {
            x->OnInitializePotentialDrag(d);
        });
}

void Drag(PointerState& p) {
    if (!p.pressed || !p.pointerDrag) return;
    if (!p.dragging) {
        // With the default threshold of 10, a move of (6, 8) has length exactly 10 and starts the
        // drag. The distance is measured from the press, not from the previous sample.
        if ((p.position - p.pressPosition).Length() < S().dragThreshold) return;
        p.dragging = true;
        p.eligibleForClick = false;
        Execute<IBeginDragHandler>(p.pointerDrag.Get(), p, [](IBeginDragHandler* x, const PointerEventData& d) { x->OnBeginDrag(d); });
        // A drag taken over by another object (a list under a button) ends the press.
        if (p.pointerPress && p.pointerPress.Get() != p.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(p.pointerPress.Get(), p, [](IPointerUpHandler* x, const PointerEventData& d) { x->OnPointerUp(d); });
            p.pointerPress.Reset();
        }
    }
    // Checked again because the begin or up handlers above may have destroyed the receiver.
    if (p.pointerDrag)
        Execute<IDragHandler>(p.pointerDrag.Get(), p, [](IDragHandler* x, const PointerEventData& d) { x->OnDrag(d); });
}

// A new pointer starts at the sample's own position, so its first MoveTo yields a zero delta. The
// reference is good only until another state is added or erased.
PointerState& StateFor(int id, Vector2 position) {
    for (auto& p : S().pointers)
        if (p.id == id) return p;
    PointerState p;
    p.id = id;
    p.position = position;
    S().pointers.push_back(p);
    return S().pointers.back();
}

} // namespace

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    const auto canvases = Canvas::SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const RaycastResult hit = HitNode((*it)->gameObject(), screenPoint, *it);
        if (hit.isValid()) return hit;
    }
    return {nullptr, nullptr, nullptr, screenPoint};
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    // Comes first so that the racyasts below test rectangles laid out for the current screen and
    // content.
    Canvas::UpdateCanvases();
    std::erase_if(S().pointers, [](const PointerState& p) { return p.ended; });
    for (const PointerSample& s : samples) {
        // Handlers may add pointers' states; look the state up again for every sample.
        PointerState* p = &StateFor(s.id, s.screenPos);
        // A touch id that ended earlier in the same batch still has its state; using it again
        // keeps the next call from erasing it.
        p->ended = false;
        p->scrollDelta = {};
        switch (s.phase) {
        case PointerPhase::Began:
            if (p->pressed) Release(*p, true); // a press we never saw end
            MoveTo(*p, s.screenPos);
            Press(*p);
            break;
        case PointerPhase::Moved:
        case PointerPhase::Hover:
            MoveTo(*p, s.screenPos);
            Drag(*p);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Canceled:
            MoveTo(*p, s.screenPos);
            // A release that itself lies past the threshold thus begins a drag and is not taken
            // for a click; a cancel never starts one.
            if (s.phase == PointerPhase::Ended) Drag(*p);
            Release(*p, s.phase == PointerPhase::Canceled);
            break;
        }
        if (s.scroll != Vector2{}) {
            // Set only around the scroll event, so the other events report no scrolling.
            p->scrollDelta = s.scroll;
            ExecuteHierarchy<IScrollHandler>(p->current.gameObject.Get(), *p,
                                             [](IScrollHandler* x, const PointerEventData& d) { x->OnScroll(d); });
            p->scrollDelta = {};
        }
        const bool touchGone = s.id != PointerSample::kMouseId &&
                               (s.phase == PointerPhase::Ended || s.phase == PointerPhase::Canceled);
        // The mouse keeps its hover after a button release, whereas a lifted touch is over
        // nothing. Its state stays until the next Process with the last hit intact, which
        // IsPointerOverUI reads.
        if (touchGone) {
            ExitAll(*p);
            p->ended = true;
        }
    }
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    for (const auto& p : S().pointers)
        if (p.id == pointerId) return p.current.gameObject.Get() != nullptr;
    return false;
}

float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(0.0f, pixels); }

void EventSystem::Reset() {
    S().pointers.clear();
    S().dragThreshold = 10;
}

} // namespace engine::ui
