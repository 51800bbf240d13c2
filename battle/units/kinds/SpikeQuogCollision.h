#pragma once
// The spike unit's collision: after its first moments it sticks to the terrain it touches and
// stays pinned there; a spell cast on it frees it for a moment, after which the next terrain
// contact sticks it again. Its step replaces the base one, so it is never pushed out of the
// ground.
#include "battle/units/QuogCollision.h"
#include "engine/core/Vector2.h"

namespace engine {
class Rigidbody2D;
} // namespace engine

namespace Tarvik {

class SpikeQuogCollision : public QuogCollision {
public:
    // A negative delay is logged and 0.5 s used.
    void SetTimeAfterSticking(float seconds);
    float timeAfterSticking() const { return m_timeAfterSticking; }

    bool isStickedToTerrain() const { return m_stickedToTerrain; }
    engine::Vector2 stickedPosition() const { return m_stickedPosition; }
    float stickTimer() const { return m_stickTimer; }

    void OnContactBegin(const engine::Collision2D& contact) override;
    void CollisionFixedStep() override;
    void OnSpellCasted() override;

protected:
    void Start() override { EnsureStarted(); }

private:
    void EnsureStarted();

    float m_timeAfterSticking = 0.5f;
    engine::Rigidbody2D* m_body2d = nullptr;
    float m_stickTimer = 0;
    bool m_stickedToTerrain = false;
    engine::Vector2 m_stickedPosition;
    bool m_started = false;
};

} // namespace Tarvik
