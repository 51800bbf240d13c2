/*
 * Sizes an object to the safe-area margins of its chosen sides, so that it takes up that space as
 * a spacer. The setters store their values and go through SetDirty, which resizes at once and then
 * requests a layout pass if the object is active.
 */
#include "ui/safearea/SafeAreaSeparator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/safearea/SafeAreaOffsets.h"

namespace Tarvik::KSafeAreaHelper {

void SafeAreaSeparator::SetSides(bool left, bool right, bool bottom, bool top) {
    m_hasLeftSafeArea = left;
    m_hasRightSafeArea = right;
    m_hasBottomSafeArea = bottom;
    m_hasTopSafeArea = top;
    SetDirty();
}

void SafeAreaSeparator::SetMinMargins(float horizontal, float vertical) {
    m_minHorisontalMargin = horizontal;
    m_minVerticalMargin = vertical;
    SetDirty();
}

engine::Vector2 SafeAreaSeparator::size() const {
    const auto* own = GetComponent<engine::ui::RectTransform>();
    const SafeAreaOffsets s = Utils::GetScaledSafeAreaOffsets(own, own ? own->canvas() : nullptr);
    const float width = (m_hasLeftSafeArea ? s.left : 0) + (m_hasRightSafeArea ? s.right : 0);
    const float height = (m_hasBottomSafeArea ? s.bottom : 0) + (m_hasTopSafeArea ? s.top : 0);
    // The minimum applies to the sum of both sides, not to each: with 30 left, 20 right and a
    // minimum of 40 the width is 50, and with the left side alone it is 40.
    return {std::max(width, m_minHorisontalMargin), std::max(height, m_minVerticalMargin)};
}

void SafeAreaSeparator::SetSize() {
    auto* own = engine::ui::RectTransform::Require(gameObject());
    if (!own->canvas()) return;
    own->transform().SetLocalRotation(0);
    // Bringing the anchors together makes the size delta the actual size; with stretched anchors
    // it would be added to the parent's span.
    own->SetAnchorMax(own->anchorMin());
    own->SetSizeDelta(size());
}

void SafeAreaSeparator::SetDirty() {
    SetSize();
    if (isActiveAndEnabled())
        if (auto* own = GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(own);
}

} // namespace Tarvik::KSafeAreaHelper
