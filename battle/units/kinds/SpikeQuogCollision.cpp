/*
 * Counts down a delay, then pins the unit where it next touches terrain. OnContactBegin makes the
 * body kinematic and records the position, CollisionFixedStep runs the timer and holds the unit
 * there, and OnSpellCasted releases it and restarts the delay. Each of them runs the one-time
 * setup first, as any may come before Start.
 */
#include "battle/units/kinds/SpikeQuogCollision.h"

#include <cmath>

#include "battle/arena/GameLayers.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik {

void SpikeQuogCollision::SetTimeAfterSticking(float seconds) {
    m_timeAfterSticking = seconds;
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        U::LogWarning("A spike unit's delay before sticking was " + U::Text(seconds) + "; 0.5 is used");
        m_timeAfterSticking = 0.5f;
    }
}

void SpikeQuogCollision::EnsureStarted() {
    if (m_started) return;
    m_started = true;
    m_body2d = GetComponent<engine::Rigidbody2D>();
    // Without this the timer would stay at 0 and the first terrain contact would stick at once.
    m_stickTimer = m_timeAfterSticking;
}

void SpikeQuogCollision::OnContactBegin(const engine::Collision2D& contact) {
    EnsureStarted();
    QuogCollision::OnContactBegin(contact);
    // The timer only falls in CollisionFixedStep; with a delay of 0.5 s and steps of 0.02 s it
    // takes about 25 steps before a contact can stick.
    if (m_stickTimer > 0 || m_stickedToTerrain || !contact.collider || !m_body2d) return;
    if (contact.collider->gameObject()->layer() != GameLayers::Terrain()) return;
    // Contacts are delivered after the physics step, so the body may change type here.
    m_body2d->SetIsKinematic(true);
    m_stickedPosition = transform().position();
    m_stickedToTerrain = true;
}

void SpikeQuogCollision::CollisionFixedStep() {
    EnsureStarted();
    m_stickTimer -= engine::Time::fixedDeltaTime();
    if (!m_stickedToTerrain || !m_body2d) return;
    m_body2d->SetVelocity({});
    m_body2d->SetAngularVelocity(0);
    m_body2d->SetAngularDrag(0);
    m_body2d->SetLinearDrag(0);
    m_body2d->SetFreezeRotation(true);
    // Written again on every step, so a move made from elsewhere lasts until the next step at
    // most.
    transform().SetPosition(m_stickedPosition);
}

void SpikeQuogCollision::OnSpellCasted() {
    EnsureStarted();
    m_stickedToTerrain = false;
    // Restarting the delay gives the unit time to leave the ground before a new contact can pin it
    // again.
    m_stickTimer = m_timeAfterSticking;
    // The rotation stays frozen and the drags stay 0.
    if (m_body2d) m_body2d->SetIsKinematic(false);
}

} // namespace Tarvik
