/*
 * Maps a value in a range to the anchors of a fill and a handle, and pointer positions back to a
 * value. Changes to the value or its limits go through Set, which clamps, redraws and then
 * notifies if the value differs. Dragging takes the pointer's place along the click area as a
 * fraction, less the grab offset stored on press.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::ui {

float Slider::ClampValue(float v) const {
    if (!std::isfinite(v)) {
        Log::Warning("Slider " + name() + " got a value that is not a number; kept at the minimum");
        v = m_min;
    }
    // The limits may be given in reverse, while std::clamp requires the lower one first.
    const float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    const bool changed = v != m_value;
    m_value = v;
    // Redrawn even when the value stays, because its place may not: 5 in 0 to 10 sits at 0.5, but
    // at 0.25 once the maximum is 20.
    UpdateVisuals();
    if (changed && notify) m_onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    m_min = v;
    Set(m_value, true);
}
void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
}
void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
}
void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (m_max == m_min) return 0;
    // Also holds for a reversed range: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(m_min + (m_max - m_min) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1.
        if (reversed()) (a == 0 ? lo.x : lo.y) = 1 - n;
        else (a == 0 ? hi.x : hi.y) = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Equal anchors on the slider's axis pin the handle to a point, while the other axis stays
        // stretched.
        const float at = reversed() ? 1 - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::ClickRect() const {
    // The handle's anchors are fractions of its parent, so measuring there keeps the handle under
    // the pointer.
    if (RectTransform* h = handleRect(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect(); f && f->parentRect()) return f->parentRect();
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->rect();
    const float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Local space has its origin at the pivot, so the lower-left corner is subtracted. With a
    // width of 200 and a centred pivot, local x 50 becomes 150, a fraction of 0.75.
    const Vector2 local = area->ScreenPointToLocal(eventData.position) - r.min() - m_grabOffset;
    const float t = std::clamp((axis() == 0 ? local.x : local.y) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base handler's early return does not end this method, so the test is repeated.
    if (!IsInteractable()) return;
    m_grabOffset = {};
    RectTransform* handle = handleRect();
    if (handle && handle->ContainsScreenPoint(eventData.position)) {
        // Offset of the press from the handle's centre, in the click area's units.
        RectTransform* area = ClickRect();
        const Vector2 inArea = area->ScreenPointToLocal(eventData.position);
        const Vector2 handleCentre = area->ScreenPointToLocal(handle->WorldToScreen(handle->canvasRect().center()));
        // Pressing the handle leaves the value alone. Grabbed 5 units right of its centre, it
        // keeps that distance while dragged instead of jumping to the pointer.
        m_grabOffset = inArea - handleCentre;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    UpdateDrag(eventData);
}

} // namespace engine::ui
