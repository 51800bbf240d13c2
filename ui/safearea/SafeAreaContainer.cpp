/*
 * Insets a content child by the safe-area margins and, on axes that are not stretched, enlarges
 * the container by the same amount. Setters, enabling and layout passes all end in UpdateAnchors,
 * which takes the margins from offsets() and remembers them in m_previousArea. The next run
 * subtracts the remembered margins first, so repeated runs do not add up.
 */
#include "ui/safearea/SafeAreaContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Tarvik::KSafeAreaHelper {

void SafeAreaContainer::SetSides(bool left, bool right, bool bottom, bool top) {
    m_hasLeftSafeArea = left;
    m_hasRightSafeArea = right;
    m_hasBottomSafeArea = bottom;
    m_hasTopSafeArea = top;
    SetDirty();
}

void SafeAreaContainer::SetMinMargins(float left, float right, float bottom, float top) {
    m_minLeftMargin = left;
    m_minRightMargin = right;
    m_minBottomMargin = bottom;
    m_minTopMargin = top;
    SetDirty();
}

engine::ui::RectTransform* SafeAreaContainer::content() {
    if (engine::ui::RectTransform* c = m_content.Get()) return c;
    auto* own = engine::ui::RectTransform::Require(gameObject());
    engine::ui::RectTransform* c = engine::ui::RectTransform::Create("Content", own);
    c->transform().SetLocalScale({1, 1});
    c->transform().SetLocalRotation(0);
    c->SetAnchors({0, 0}, {1, 1});
    c->SetPivot({0.5f, 0.5f});
    c->SetOffsetMin({0, 0});
    c->SetOffsetMax({0, 0});
    m_content = c;
    // Matches the new content, which starts without insets.
    m_previousArea = {};
    return c;
}

SafeAreaOffsets SafeAreaContainer::offsets() const {
    const auto* own = GetComponent<engine::ui::RectTransform>();
    const SafeAreaOffsets s = Utils::GetScaledSafeAreaOffsets(own, own ? own->canvas() : nullptr);
    // With a minimum of 20 and a safe margin of 44, a side that follows the safe area gets 44 and
    // one that does not gets 20.
    const auto side = [](bool follows, float minimum, float safe) { return follows ? std::max(minimum, safe) : minimum; };
    return {side(m_hasLeftSafeArea, m_minLeftMargin, s.left), side(m_hasRightSafeArea, m_minRightMargin, s.right),
            side(m_hasBottomSafeArea, m_minBottomMargin, s.bottom), side(m_hasTopSafeArea, m_minTopMargin, s.top)};
}

void SafeAreaContainer::UpdateAnchors() {
    auto* own = engine::ui::RectTransform::Require(gameObject());
    // Without a canvas the margins cannot be converted, so size, content and remembered margins
    // stay untouched.
    if (!own->canvas()) return;
    // Comes before m_previousArea is read, because making the content resets it.
    engine::ui::RectTransform* c = content();
    const engine::Vector2 size = own->rect().size();
    // A height of 180 with a top margin of 60 becomes 240; the next run takes 60 off again and
    // finds 180, so the height stays 240.
    const engine::Vector2 inner{std::max(0.0f, size.x - m_previousArea.left - m_previousArea.right),
                                std::max(0.0f, size.y - m_previousArea.top - m_previousArea.bottom)};
    const SafeAreaOffsets m = offsets();
    using Axis = engine::ui::RectTransform::Axis;
    // Equal anchors mean the axis is not stretched; otherwise the parent decides the size.
    if (own->anchorMin().x == own->anchorMax().x) own->SetSizeWithCurrentAnchors(Axis::Horizontal, inner.x + m.left + m.right);
    if (own->anchorMin().y == own->anchorMax().y) own->SetSizeWithCurrentAnchors(Axis::Vertical, inner.y + m.bottom + m.top);
    c->transform().SetLocalRotation(0);
    c->SetPivot({0.5f, 0.5f});
    c->SetAnchors({0, 0}, {1, 1});
    c->SetOffsetMin({m.left, m.bottom});
    // The upper-right offset points outwards when positive, hence the minus signs to move inwards.
    c->SetOffsetMax({-m.right, -m.top});
    m_previousArea = m;
}

void SafeAreaContainer::SetDirty() {
    UpdateAnchors();
    // An inactive container is still updated above, but asks for no layout pass.
    if (isActiveAndEnabled())
        if (auto* own = GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(own);
}

} // namespace Tarvik::KSafeAreaHelper
