#pragma once
// Slides a HUD element between an on-screen (in) and an off-screen (out) anchored position
// along the shared in-out curve; the curve's last key time is the slide's duration.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine::ui {
class RectTransform;
}

namespace Tarvik {

class InOutHUDTransition : public engine::Component {
public:
    void SetPositions(engine::Vector2 inPosition, engine::Vector2 outPosition);
    engine::Vector2 inPosition() const { return m_inPosition; }
    engine::Vector2 outPosition() const { return m_outPosition; }

    // Every play restarts from its far end, wherever the element is now.
    void PlayIn(float delay);
    void PlayOut(float delay);
    // Leaves the element where the running move has brought it.
    void Stop();
    bool IsMoving() const { return m_move.IsRunning(); }

private:
    void Play(engine::Vector2 from, engine::Vector2 to, float delay);
    engine::Routine Move(engine::Vector2 from, engine::Vector2 to, float delay);
    engine::ui::RectTransform* rect() const;

    engine::RoutineHandle m_move;
    engine::Vector2 m_inPosition{};
    engine::Vector2 m_outPosition{};
};

} // namespace Tarvik
