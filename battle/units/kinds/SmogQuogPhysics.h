#pragma once
// The smog unit's body: every hard enough knock leaves a fog cloud where it happened, as big
// as the knock was fast (0.15 × relative speed) and lasting 6 s, always with the faint tint
// that lets the human see through it.
//
// Its contact hook replaces the base one, so a jump's airborne push never ends on a smog unit.
#include "battle/spells/kinds/FogSpell.h"
#include "battle/units/QuogPhysics.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class SmogQuogPhysics : public QuogPhysics {
public:
    static constexpr float kFogScale = 0.15f;
    static constexpr float kFogLifetime = 6.0f;
    static constexpr float kFogPlayerAlpha = 0.05f;

    // Least relative speed of a contact that makes fog; a negative value is logged and 0 used.
    void SetMinCollision(float minCollision);
    float minCollision() const { return m_minCollision; }
    FogCaster* fogSpell() const { return m_fogSpell.Get(); }

    void OnContactBegin(const engine::Collision2D& contact) override;

protected:
    void Start() override { EnsureStarted(); }

private:
    void EnsureStarted();

    engine::Ref<FogCaster> m_fogSpell;
    float m_minCollision = 0;
    bool m_started = false;
};

} // namespace Tarvik
