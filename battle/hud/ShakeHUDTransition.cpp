/*
 * Update places the element at its stored rest x plus curve value times offset, so swings never
 * add up; StartShaking stores that rest position and StopShaking restores it.
 */
#include "battle/hud/ShakeHUDTransition.h"

#include "battle/hud/HUDCurves.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

void ShakeHUDTransition::StartShaking() {
    if (const auto* rect = GetComponent<engine::ui::RectTransform>()) m_anchoredPosition = rect->anchoredPosition();
    m_timer = 0;
    m_isShaking = true;
}

void ShakeHUDTransition::StopShaking() {
    // An idle element stays where it is, since the stored position may be unset or outdated.
    if (!m_isShaking) return;
    m_isShaking = false;
    m_timer = 0;
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(m_anchoredPosition);
}

void ShakeHUDTransition::Update() {
    if (!m_isShaking) return;
    const auto curve = HUDCurves::Shake();
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition({m_anchoredPosition.x + curve->Evaluate(m_timer) * m_offset, m_anchoredPosition.y});
    m_timer += engine::Time::deltaTime();
    if (m_timer >= HUDCurves::Duration(*curve)) m_timer = 0;
}

} // namespace Tarvik
