/*
 * Derives a rectangle and a Transform position from anchors, pivot, size delta and anchored
 * position. Setters first adopt any move made directly on the Transform, then store the new value
 * and write positions down through the child rectangles. The last written position and parent are
 * remembered, which is how an outside move is told from the class's own writes. Rectangles are
 * computed on demand from the parent chain, and the corner and screen queries build on them and
 * the canvas scale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* go = GameObject::Create(std::move(name));
    RectTransform* rt = go->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    return rt;
}

// Can be called repeatedly: an existing component is returned before a new one is added, and a
// null object gives null.
RectTransform* RectTransform::Require(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // The object may already sit somewhere: its current local position is kept.
    m_syncedLocal = Vector2{1e30f, 1e30f};
    // The far-off marker makes the first comparison in AdoptTransformChange fail, so the current
    // position is absorbed into the anchored one instead of being overwritten.
    SyncTransforms();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Looks at the root object alone, so a canvas further down the hierarchy is not found and the
// result can be null.
Canvas* RectTransform::canvas() const { return transform().root()->gameObject()->GetComponent<Canvas>(); }

float RectTransform::canvasScale() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

void RectTransform::AdoptTransformChange() const {
    // Whatever local position the Transform holds now (after SetPosition, or a reparent
    // through the Transform) is kept: the anchored position absorbs the difference.
    const Vector2 local = transform().localPosition();
    if (local != m_syncedLocal || transform().parent() != m_syncedParent) {
        // If the derived position is 60 with an anchored value of 10, and the Transform now holds
        // 75, the anchored value becomes 25.
        m_anchoredPosition += local - DerivedLocalPosition();
        m_syncedLocal = local;
        m_syncedParent = transform().parent();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    AdoptTransformChange();
    return m_anchoredPosition;
}

// The pivot is the local origin, so the lower-left corner is minus size times pivot. A parent 200
// wide, anchors 0 to 1 and a size delta of -20 give a width of 180, starting at -90 for pivot 0.5.
// Without a parent the size delta is the whole size.
Rect RectTransform::RectIn(const Rect* parent) const {
    const Vector2 parentSize = parent ? parent->size() : Vector2{};
    const Vector2 size = Vector2::Scale(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
    const Vector2 min = -Vector2::Scale(size, m_pivot);
    return {min.x, min.y, size.x, size.y};
}

// Recurses up the parents on each call and stops at the first one without a RectTransform.
Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    if (!p) return RectIn(nullptr);
    const Rect pr = p->rect();
    return RectIn(&pr);
}

Vector2 RectTransform::DerivedLocalPositionIn(const Rect* parent) const {
    if (!parent) return m_anchoredPosition;
    // The anchored position is measured from the point between the anchors that lies at the
    // pivot's fraction. In a parent spanning -100 to 100, both anchors at 1 and an anchored value
    // of -10 give 90.
    const Vector2 anchorAtPivot = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return parent->min() + Vector2::Scale(parent->size(), anchorAtPivot) + m_anchoredPosition;
}

Vector2 RectTransform::DerivedLocalPosition() const {
    const RectTransform* p = parentRect();
    if (!p) return DerivedLocalPositionIn(nullptr);
    const Rect pr = p->rect();
    return DerivedLocalPositionIn(&pr);
}

void RectTransform::SyncTransforms() {
    const RectTransform* p = parentRect();
    if (!p) return SyncTree(nullptr);
    const Rect pr = p->rect();
    SyncTree(&pr);
}

void RectTransform::SyncTree(const Rect* parent) {
    // Must precede the write below, which would otherwise erase a move made directly on the
    // Transform.
    AdoptTransformChange();
    const Vector2 local = DerivedLocalPositionIn(parent);
    transform().SetLocalPosition(local);
    // Recorded so that this write is not mistaken for an outside move next time.
    m_syncedLocal = local;
    m_syncedParent = transform().parent();
    const Rect own = RectIn(parent);
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->SyncTree(&own);
}

// Moves and pivot changes leave the size alone, so they skip the layout mark.
void RectTransform::Changed(bool sizeChanged) {
    SyncTransforms();
    if (sizeChanged) LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Adopting has to happen under the old anchors, since the derived position depends on them.
    // The equality check then spares a tree walk and a layout mark.
    AdoptTransformChange();
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    AdoptTransformChange();
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    Changed(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AdoptTransformChange();
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 v) {
    AdoptTransformChange();
    if (v == m_pivot) return;
    m_pivot = v;
    Changed(false);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    AdoptTransformChange();
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    AdoptTransformChange();
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    Changed(true);
}

// The distance from the lower anchor to the lower-left corner; the parent's size cancels out.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With size delta 100, pivot 0.5 and
// anchored 0, changing the offset from -50 to -30 gives size 80 and anchored 10, so the upper edge
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    AdoptTransformChange();
    m_sizeDelta -= offset;
    m_anchoredPosition += Vector2::Scale(offset, Vector2::One() - m_pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    AdoptTransformChange();
    m_sizeDelta += offset;
    // Weighted by the pivot rather than its complement, because here the lower-left corner has to
    // stay in place.
    m_anchoredPosition += Vector2::Scale(offset, m_pivot);
    Changed(true);
}

// Solves the size formula of RectIn for the size delta: 150 wide in a parent of 200 with anchors 0
// to 1 needs -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->rect().size() : Vector2{};
    Vector2 delta = m_sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else
        delta.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(delta);
}

// Corner order is lower-left, upper-left, upper-right, lower-right, before any rotation.
std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    AdoptTransformChange();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin()}), t.TransformPoint({r.xMin(), r.yMax()}),
            t.TransformPoint({r.xMax(), r.yMax()}), t.TransformPoint({r.xMax(), r.yMin()})};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    auto corners = GetWorldCorners();
    const float s = canvasScale();
    for (auto& c : corners) c *= s;
    return corners;
}

// Takes the bounds of all four corners, so a rotated rectangle yields a larger upright box.
Rect RectTransform::canvasRect() const {
    const auto c = GetWorldCorners();
    Vector2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::screenRect() const { return canvasRect().Scaled(canvasScale()); }

Vector2 RectTransform::WorldToScreen(Vector2 world) const { return world * canvasScale(); }

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    AdoptTransformChange();
    const float s = canvasScale();
    // Undoes the canvas scale before the Transform; a scale of zero is skipped to avoid dividing
    // by it.
    return transform().InverseTransformPoint(s != 0 ? screenPoint / s : screenPoint);
}

// Tests in local space, so a rotated rectangle is hit by its true shape and not by its bounds.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return rect().Contains(ScreenPointToLocal(screenPoint));
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    // Read before the move, because afterwards the old parent can no longer be reached from here.
    RectTransform* old = parentRect();
    AdoptTransformChange();
    transform().SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
    if (!worldPositionStays) {
        // The anchored values stay and decide the new place.
        m_syncedLocal = transform().localPosition();
        m_syncedParent = transform().parent();
    }
    // When the world position stays, the remembered parent and position are still the old ones, so
    // this sync adopts the new local position into the anchored value.
    SyncTransforms();
    if (old) LayoutRebuilder::MarkLayoutForRebuild(old);
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

} // namespace engine::ui
