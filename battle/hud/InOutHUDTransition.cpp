/*
 * Runs at most one slide at a time as a routine that interpolates the anchored position between
 * two stored points. PlayIn and PlayOut choose the direction, and Play stops the previous slide
 * before it starts another. SetPositions must come first, since both points start at zero; a slide
 * already running keeps the points it was given.
 */
#include "battle/hud/InOutHUDTransition.h"

#include <algorithm>

#include "battle/hud/HUDCurves.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

void InOutHUDTransition::SetPositions(engine::Vector2 inPosition, engine::Vector2 outPosition) {
    m_inPosition = inPosition;
    m_outPosition = outPosition;
}

void InOutHUDTransition::PlayIn(float delay) { Play(m_outPosition, m_inPosition, delay); }
void InOutHUDTransition::PlayOut(float delay) { Play(m_inPosition, m_outPosition, delay); }

void InOutHUDTransition::Stop() {
    m_move.Stop();
    m_move = {};
}

void InOutHUDTransition::Play(engine::Vector2 from, engine::Vector2 to, float delay) {
    Stop();
    // Routines of an inactive object do not run; a hidden element just takes its end place.
    if (!gameObject()->activeInHierarchy()) {
        if (engine::ui::RectTransform* r = rect()) r->SetAnchoredPosition(to);
        return;
    }
    m_move = StartRoutine(Move(from, to, delay));
}

engine::Routine InOutHUDTransition::Move(engine::Vector2 from, engine::Vector2 to, float delay) {
    // The element isn't moved during the delay; it jumps to the starting end with the first step
    // after it.
    if (delay > 0) co_await engine::Seconds(delay);
    const auto curve = HUDCurves::InOut();
    const float duration = HUDCurves::Duration(*curve);
    float timer = 0;
    while (timer < duration) {
        co_await engine::EndOfFrame();
        timer += engine::Time::deltaTime();
        // The clamp cuts off any overshoot in the curve, so the element stays between the two
        // points.
        const float t = std::clamp(curve->Evaluate(timer), 0.0f, 1.0f);
        if (engine::ui::RectTransform* r = rect()) r->SetAnchoredPosition(engine::Vector2::Lerp(from, to, t));
    }
    // Lands exactly on the target even if the curve doesn't end at 1, or has no duration and the
    // loop never ran.
    if (engine::ui::RectTransform* r = rect()) r->SetAnchoredPosition(to);
}

engine::ui::RectTransform* InOutHUDTransition::rect() const { return GetComponent<engine::ui::RectTransform>(); }

} // namespace Tarvik
