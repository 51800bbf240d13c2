/*
 * Resolves size hints and runs layout rebuilds. LayoutUtility reduces the hints of an object's
 * active elements to one number. LayoutRebuilder collects dirty roots in one shared pending list,
 * which RebuildPending later works off, while ForceRebuildLayoutImmediate rebuilds a subtree on
 * the spot. Both go through Rebuild, which raises a shared flag so that sizes set by controllers
 * do not mark the layout again.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {

// ---- LayoutUtility ----

namespace {
// Each hint is settled on its own, so one element may supply the width and another the height.
// With 80 at priority 0 and 50 at priority 1 the result is 50; if the second is -1 it is 80. Equal
// priorities give the larger value.
template <class Getter>
float LayoutProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect) return fallback;
    float value = fallback;
    int priority = -1000000;
    for (ILayoutElement* e : ActiveComponentsOf<ILayoutElement>(rect->gameObject())) {
        const float v = get(e);
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : LayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                                      : LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform* rect) {
    if (!rect) return true;
    for (ILayoutIgnorer* i : ActiveComponentsOf<ILayoutIgnorer>(rect->gameObject()))
        if (i->ignoreLayout()) return true;
    return false;
}

// ---- LayoutRebuilder ----

namespace {
struct RebuildState {
    // Held as Refs because an object can be destroyed between being marked and being rebuilt; such
    // entries test false and are dropped.
    std::vector<Ref<RectTransform>> pending;
    bool rebuilding = false;
};
RebuildState& R() {
    static RebuildState r;
    return r;
}

bool HasController(const GameObject* go) { return FirstActiveComponentOf<ILayoutController>(go) != nullptr; }
bool HasGroup(const GameObject* go) { return FirstActiveComponentOf<ILayoutGroup>(go) != nullptr; }

void AddPending(RectTransform* rect) {
    for (const auto& p : R().pending)
        if (p.Get() == rect) return;
    R().pending.emplace_back(rect);
}

// Children go first, so a parent group can build its own size from theirs. An inactive object ends
// the descent for its whole subtree.
void CalculateInputs(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    for (Transform* child : go->transform().children()) CalculateInputs(child->gameObject(), axis);
    for (ILayoutElement* e : ActiveComponentsOf<ILayoutElement>(go)) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayouts(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    const auto controllers = ActiveComponentsOf<ILayoutController>(go);
    auto run = [axis](ILayoutController* c) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // Self controllers settle this object's own size before a group on it places children within
    // that size.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    // Copy: a controller may reparent children.
    const auto children = go->transform().children();
    for (Transform* child : children) SetLayouts(child->gameObject(), axis);
}

void Rebuild(RectTransform* root) {
    GameObject* go = root->gameObject();
    if (!go->activeInHierarchy() || go->IsBeingDestroyed()) return;
    R().rebuilding = true;
    // The order matters: widths are set before heights are asked for, as a flexible
    // GridLayoutGroup derives its rows from its width.
    CalculateInputs(go, 0);
    SetLayouts(go, 0);
    CalculateInputs(go, 1);
    SetLayouts(go, 1);
    R().rebuilding = false;
}
} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || R().rebuilding) return;
    const RectTransform* parent = rect->parentRect();
    if (!HasController(rect->gameObject()) && !(parent && HasGroup(parent->gameObject()))) return;
    RectTransform* root = rect;
    // Climbs only through an unbroken chain of groups, since a group's size may depend on its
    // children's. In group A > group B > rect the root is A; a parent without a group ends the
    // climb.
    for (RectTransform* p = rect->parentRect(); p && HasGroup(p->gameObject()); p = p->parentRect()) root = p;
    AddPending(root);
}

void LayoutRebuilder::MarkAllLayoutsForRebuild(RectTransform* root) {
    // Skips the controller and rebuilding checks, so a mark made during a rebuild still gets into
    // the list.
    if (root) AddPending(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // Marks inside the rebuilt subtree are satisfied by it.
    std::erase_if(R().pending, [rect](const Ref<RectTransform>& p) {
        return !p || p->transform().IsChildOf(&rect->transform());
    });
    Rebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
    if (R().rebuilding) return;
    // Takes the list away first: a root added while rebuilding lands in the emptied list and
    // cannot disturb the loop below.
    auto pending = std::move(R().pending);
    R().pending.clear();
    std::erase_if(pending, [](const Ref<RectTransform>& p) { return !p || p->IsBeingDestroyed(); });
    for (const auto& p : pending) {
        // An enclosing pending root rebuilds this one too.
        const bool covered = std::any_of(pending.begin(), pending.end(), [&](const Ref<RectTransform>& q) {
            return q.Get() != p.Get() && p->transform().IsChildOf(&q->transform());
        });
        if (!covered) Rebuild(p.Get());
    }
}

bool LayoutRebuilder::HasPending() {
    // Entries whose object is gone do not count.
    return std::any_of(R().pending.begin(), R().pending.end(), [](const Ref<RectTransform>& p) { return bool(p); });
}

void LayoutRebuilder::NoticeChildChanges() {
    // ChildrenChanged comes last in the test, so disabled or dying groups are not asked.
    for (LayoutGroup* g : LayoutGroup::All())
        if (g->isActiveAndEnabled() && !g->IsBeingDestroyed() && g->ChildrenChanged()) MarkLayoutForRebuild(g->rectTransform());
}

void LayoutRebuilder::Reset() {
    R().pending.clear();
    R().rebuilding = false;
}

} // namespace engine::ui
