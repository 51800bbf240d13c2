/*
 * Expresses the screen's safe area as anchor fractions of the parent, and does so again whenever
 * the screen's version changes.
 */
#include "battle/hud/HUDSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Tarvik {

void HUDSafeArea::Fit() {
    auto* rect = engine::ui::RectTransform::Require(gameObject());
    const float w = static_cast<float>(engine::ui::Screen::width());
    const float h = static_cast<float>(engine::ui::Screen::height());
    const engine::ui::Rect safe = engine::ui::Screen::safeArea();
    // On a screen 1920 pixels high with a safe area from y = 96 to 1824, the vertical anchors are
    // 0.05 and 0.95. This holds only if the parent covers the whole screen.
    rect->SetAnchors({safe.xMin() / w, safe.yMin() / h}, {safe.xMax() / w, safe.yMax() / h});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // With no offset and no extra size, the rectangle coincides with its anchors.
    rect->SetSizeDelta({0, 0});
    m_fittedVersion = engine::ui::Screen::version();
}

void HUDSafeArea::Update() {
    if (engine::ui::Screen::version() != m_fittedVersion) Fit();
}

} // namespace Tarvik
