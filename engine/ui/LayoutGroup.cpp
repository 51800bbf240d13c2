/*
 * Measures a row or column of child rectangles, then places them inside the group's own rectangle.
 * The horizontal input pass gathers the children into m_rectChildren and the other passes work
 * from that list, so it has to run first. CalcAlongAxis turns the children's sizes into minimum,
 * preferred and flexible totals for one axis, and SetChildrenAlongAxis later reads those totals
 * back to share out the real size. Width and height go through the same code, told apart by an
 * axis index of 0 or 1.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

// ---- LayoutGroup ----

void LayoutGroup::Awake() { RectTransform::Require(gameObject()); }

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::SetPadding(RectOffset padding) {
    m_padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    SetDirty();
}

// Rebuilds the list in child order, which is also the order of placement. The signature is
// refreshed here too, so ChildrenChanged does not report a change this pass has already seen.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || go->IsBeingDestroyed()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IsIgnored(rt)) m_rectChildren.push_back(rt);
    }
    m_signature = Signature();
}

// Lists every child, even one without a RectTransform, with its own active flag rather than its
// state in the hierarchy. Switching a parent on or off therefore leaves the signature equal, while
// swapping two children changes it.
std::vector<std::pair<const Transform*, bool>> LayoutGroup::Signature() const {
    std::vector<std::pair<const Transform*, bool>> s;
    for (const Transform* child : transform().children()) s.emplace_back(child, child->gameObject()->activeSelf());
    return s;
}

bool LayoutGroup::ChildrenChanged() {
    auto now = Signature();
    if (now == m_signature) return false;
    m_signature = std::move(now);
    return true;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_childAlignment) : FractionFromTop(m_childAlignment);
}

// Padding is added here, so callers pass the content size without it. With width 100, padding 10
// on both sides and content 40, the surplus is 40 and centred content starts at 10 + 40 * 0.5 =
// 30. Content that is too large gives a negative surplus and, unless aligned to the start, begins
// before the padding edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
    const float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // With both anchors on one point the parent's size no longer counts, so sizeDelta is the
    // child's actual size.
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 delta = child->sizeDelta();
    Vector2 anchored = child->anchoredPosition();
    if (axis == 0) {
        delta.x = size;
        anchored.x = pos + size * child->pivot().x;
    } else {
        delta.y = size;
        // Local y points up while pos runs down, hence the signs. With pos 10, size 20 and pivot
        // 0.5 the pivot lands at -10 - 20 * 0.5 = -20.
        anchored.y = -pos - size * (1 - child->pivot().y);
    }
    child->SetSizeDelta(delta);
    child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->sizeDelta().x : child->sizeDelta().y);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
    m_controlWidth = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
    m_controlHeight = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
    m_expandWidth = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
    m_expandHeight = on;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!control) {
        // An uncontrolled child counts with the size it has.
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children as well: they keep their size but still claim a share of
    // the free space around them.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    const bool control = axis == 0 ? m_controlWidth : m_controlHeight;
    const bool expand = axis == 0 ? m_expandWidth : m_expandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the row or column: the height of a row, the width of a
    // column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the largest child decides, and an empty group still needs its
            // padding.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps. Two children of 30
    // with spacing 5 and padding 20 give 20 + 35 + 35 - 5 = 85.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred from falling below minimum, so the interpolation range in
    // SetChildrenAlongAxis is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals that CalcAlongAxis stored for the same axis, and the children's hints as they
// were then, or the shares will not add up to the group's size.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? m_controlWidth : m_controlHeight;
    const bool expand = axis == 0 ? m_expandWidth : m_expandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : m_rectChildren) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // The max with min keeps the upper bound at or above the lower one, which std::clamp
            // requires. With an inner size of 80, min 20 and preferred 50, a child gets 50 if
            // inflexible and 80 if flexible.
            const float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned inside its slot: a slot of 80 holding a
                // child of 50, centred, shifts it by 15.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Space beyond the preferred total either moves the whole block by the alignment, when no
    // child is flexible, or is divided by flexible weight. A surplus of 60 over weights 1 and 2
    // gives a multiplier of 20, so the children grow by 20 and 40.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink towards their minimum by a common fraction: size
    // 100 between totals 60 and 140 gives 0.5. Equal totals would divide by zero, so they leave it
    // at 0.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);

    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift the ones after it.
        pos += childSize + m_spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first, because the totals are summed over the list it collects.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

} // namespace engine::ui
