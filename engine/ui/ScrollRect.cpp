/*
 * Moves a content rectangle within a viewport by writing its anchored position. Drag and wheel
 * handlers move the content directly, while LateUpdate does what needs time: the spring back,
 * coasting, measuring the drag velocity and raising the change event. Both paths rely on
 * CalculateOffset, which compares content and view bounds in the viewport's local space and
 * returns the shift that closes a gap at an edge. LateUpdate measures velocity against the
 * position recorded by NotifyIfChanged in the previous pass, so the recording comes last.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::ui {
namespace {

// Picks a component by index, 0 for x and anything else for y, so one loop body can serve both
// axes. This overload can be assigned through.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance past an edge: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the overshoot and approaches viewSize without reaching it. With
    // a view of 400, a pull of 100 past the edge gives 400 * (1 - 1 / 1.1375), about 48.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step reached or passed the target from the side it started on. Snapping there
    // and dropping the speed keeps the spring from swinging past the edge.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetContent(RectTransform* content) {
    m_content = content;
    // Forgets the old content's record, so the swap itself raises no change event.
    m_hasPrev = false;
}

// A rate above 1 would make coasting content speed up instead of slowing down.
void ScrollRect::SetDecelerationRate(float rate) { m_decelerationRate = std::clamp(rate, 0.0f, 1.0f); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi = -lo;
    // All four corners are taken, since a rotated content's extremes in viewport space may lie at
    // any of them.
    for (const Vector2 w : c->GetWorldCorners()) {
        const Vector2 p = v->transform().InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Bounds view = ViewBounds();
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) * 0.5f;
    const Vector2 excess = view.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (Axis(excess, a) > 0) {
            // Shifts the centre so that the padding grows away from the pivot. With a view of 0 to
            // 400, content from 300 to 400 and pivot y 1, the centre goes from 350 to 200, and the
            // padded bounds are 0 to 400 with the top edge unmoved.
            Axis(center, a) -= Axis(excess, a) * (Axis(c->pivot(), a) - 0.5f);
            Axis(size, a) = Axis(view.size(), a);
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction to add after the content has moved by delta, or zero where no gap opens.
// For a view of 0 to 400 and content that would span 50 to 650, x is -50. An axis that is switched
// off gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (m_movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    if (m_horizontal) {
        content.min.x += delta.x;
        content.max.x += delta.x;
        if (content.min.x > view.min.x) offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x) offset.x = view.max.x - content.max.x;
    }
    if (m_vertical) {
        content.min.y += delta.y;
        content.max.y += delta.y;
        // The top edge wins: a short list sits at the top.
        if (content.max.y < view.max.y) offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y) offset.y = view.min.y - content.min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A switched-off axis keeps its present value, so callers may pass a full two-axis position.
    if (!m_horizontal) position.x = now.x;
    if (!m_vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

// Stops coasting content before a drag has begun.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content() || !viewport()) return;
    // Both starting points are kept, so each OnDrag works from the whole pointer travel. Adding up
    // steps would apply the edge resistance again to an already resisted position.
    m_pointerStartLocal = viewport()->ScreenPointToLocal(eventData.position);
    m_contentStartPosition = content()->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!m_dragging || !isActiveAndEnabled() || !content() || !viewport()) return;
    const Vector2 local = viewport()->ScreenPointToLocal(eventData.position);
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // The bounds are measured where the content is now, so the delta is taken from the current
    // position and not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        // The offset has already put the content back on the edge. Subtracting the damped amount
        // lets it out again, by less than the pointer travelled.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content()) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y; // wheel up shows what is above: the content moves down
    if (m_vertical && !m_horizontal) {
        // With a single scrolling axis, the stronger wheel component drives it, so a sideways
        // wheel still moves a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    m_scrolling = true;
    Vector2 position = content()->anchoredPosition() + delta * m_scrollSensitivity;
    // Only Clamped is corrected at once. Elastic content may overshoot here and is pulled back in
    // LateUpdate.
    if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c || !viewport()) return;
    const float dt = Time::unscaledDeltaTime();
    // The velocity measurement below divides by dt, so a frame without elapsed time is skipped.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (m_movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = Axis(m_velocity, a);
                // A wheel step in this frame makes the spring three times slower, so it fights the
                // wheel less.
                const float smoothTime = m_scrolling ? m_elasticity * 3 : m_elasticity;
                Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, smoothTime, dt);
                if (std::abs(speed) < 1) speed = 0;
                Axis(m_velocity, a) = speed;
            } else if (m_inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate. At
                // 0.135, a speed of 1000 falls to about 367 after half a second and to 135 after a
                // full one.
                Axis(m_velocity, a) *= std::pow(m_decelerationRate, dt);
                if (std::abs(Axis(m_velocity, a)) < 1) Axis(m_velocity, a) = 0;
                Axis(position, a) += Axis(m_velocity, a) * dt;
            } else {
                Axis(m_velocity, a) = 0;
            }
        }
        // Coasting may have carried the content past an edge in this step, so the new position is
        // corrected before it is written.
        if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia) {
        const Vector2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blending evens out jerky pointer movement before release: a 0.02 s frame takes 20% of
        // the new speed, and one of 0.1 s or longer takes all of it.
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    NotifyIfChanged();
    m_scrolling = false;
}

void ScrollRect::NotifyIfChanged() {
    const Bounds view = ViewBounds(), contentBounds = ContentBounds();
    const Vector2 position = content()->anchoredPosition();
    // The first pass after a content change only records, since there is nothing to compare with.
    const bool changed = m_hasPrev && (view != m_prevViewBounds || contentBounds != m_prevContentBounds || position != m_prevPosition);
    m_prevViewBounds = view;
    m_prevContentBounds = contentBounds;
    m_prevPosition = position;
    m_hasPrev = true;
    // Invoked after the record is updated, so a move made by a listener is noticed in the next
    // pass.
    if (changed) m_onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Bounds view = ViewBounds(), c = ContentBounds();
    // Nothing is hidden when the content fits, and the division below would be by nearly zero, so
    // the answer is one end or the other.
    if (c.size().x <= view.size().x + 0.001f) return view.min.x > c.min.x ? 1.0f : 0.0f;
    // The part hidden before the view's left edge over all that is hidden: a view of 0 to 400 and
    // content from -150 to 850 give 150 / 600 = 0.25.
    return (view.min.x - c.min.x) / (c.size().x - view.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
    const Bounds view = ViewBounds(), c = ContentBounds();
    if (c.size().y <= view.size().y + 0.001f) return view.min.y > c.min.y ? 1.0f : 0.0f;
    return (view.min.y - c.min.y) / (c.size().y - view.size().y);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c || !viewport()) return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    // The reverse of the getters: value 0.25 with 600 hidden puts the content's lower edge 150
    // before the view's. The value is not clamped, so one outside 0 to 1 places the content past
    // an edge.
    const float contentMin = Axis(view.min, axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float target = Axis(position, axis) + contentMin - Axis(bounds.min, axis);
    if (std::abs(target - Axis(position, axis)) > 0.01f) {
        Axis(position, axis) = target;
        c->SetAnchoredPosition(position);
    }
    // Leftover speed would carry the content away from the position just set.
    Axis(m_velocity, axis) = 0;
}

} // namespace engine::ui
