/*
 * Rewrites a rectangle's offsets as fractions of its parent's size and adds them to the anchors,
 * one axis at a time.
 */
#include "ui/widgets/AutoSetAnchors.h"

#include <cmath>

#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

void AutoSetAnchors::Apply() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent) return;
    const engine::Vector2 size = parent->rect().size();
    engine::Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    engine::Vector2 offsetMin = rect->offsetMin(), offsetMax = rect->offsetMax();
    bool skipped = false;
    for (int axis = 0; axis < 2; ++axis) {
        const float extent = axis == 0 ? size.x : size.y;
        // Zero, infinite and NaN sizes all end here, before the division.
        if (!(std::abs(extent) > 0) || !std::isfinite(extent)) {
            skipped = true;
            continue;
        }
        float& aMin = axis == 0 ? anchorMin.x : anchorMin.y;
        float& aMax = axis == 0 ? anchorMax.x : anchorMax.y;
        float& oMin = axis == 0 ? offsetMin.x : offsetMin.y;
        float& oMax = axis == 0 ? offsetMax.x : offsetMax.y;
        // In a parent 400 wide, an anchor of 0 with an offset of 100 becomes an anchor of 0.25
        // with offset 0. A second call then adds nothing.
        aMin += oMin / extent;
        aMax += oMax / extent;
        oMin = 0;
        oMax = 0;
    }
    if (skipped)
        U::LogWarning("AutoSetAnchors on " + gameObject()->name() + ": the parent has no size along an axis; that axis keeps its offsets");
    // Offsets are relative to the anchors, so they are written after them.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

} // namespace Tarvik
