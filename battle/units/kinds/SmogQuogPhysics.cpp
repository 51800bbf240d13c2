/*
 * Casts fog at the unit's position when a contact is faster than a set limit. One FogCaster child
 * is created on Start or on the first contact, whichever comes first, and reused for later knocks.
 */
#include "battle/units/kinds/SmogQuogPhysics.h"

#include <cmath>

#include "core/util/U.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

void SmogQuogPhysics::SetMinCollision(float minCollision) {
    m_minCollision = minCollision;
    // The negated test also catches NaN, which would otherwise make the speed comparison fail for
    // good.
    if (!(minCollision >= 0) || !std::isfinite(minCollision)) {
        U::LogWarning("A smog unit's least collision speed was " + U::Text(minCollision) + "; 0 is used");
        m_minCollision = 0;
    }
}

void SmogQuogPhysics::EnsureStarted() {
    if (m_started) return;
    m_started = true;
    engine::GameObject* go = engine::GameObject::Create(FogCaster::kObjectName);
    // Kept under the unit, so it goes with it instead of piling up for the rest of the match.
    go->transform().SetParent(&transform(), false);
    auto* caster = go->AddComponent<FogCaster>();
    caster->fog.m_scale = kFogScale;
    caster->fog.timeAlive = kFogLifetime;
    caster->fog.playerAlpha = kFogPlayerAlpha;
    m_fogSpell = caster;
}

void SmogQuogPhysics::OnContactBegin(const engine::Collision2D& contact) {
    EnsureStarted();
    const float speed = contact.relativeVelocity.Length();
    // The limit itself makes no fog: with a least speed of 2, a knock at 2 leaves nothing and one
    // at 3 casts with 3.
    if (speed > m_minCollision)
        if (FogCaster* caster = m_fogSpell.Get()) caster->fog.Cast({}, transform().position(), speed, true);
}

} // namespace Tarvik
