#pragma once
// The ghost's body: after a while without a contact it goes into the void, a see-through
// state on the shared "GhostQuog" layer that meets only the terrain, water, triggers and other
// ghosts in the void; a contact or a spell brings it back, opaque, onto its player's
// "GhostQuogOpaque" layer. Its sprites fade with it; alpha() carries the same fade for a
// visual that draws the unit some other way.
//
// Its contact hook replaces the base one, so a jump's airborne push never ends on a ghost.
#include <vector>

#include "battle/units/QuogPhysics.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace Tarvik {

class Quog;

class GhostQuogPhysics : public QuogPhysics {
public:
    struct Settings {
        float timeAfterGoingToTheVoid = 3;
        bool turnOpaqueOnAllCollisions = true;
        float alpha = 0.5f;
        float timeFading = 0.5f;
    };

    // Times that are negative (or a void time of 0) are logged and replaced by the defaults.
    void SetSettings(const Settings& settings);
    const Settings& settings() const { return m_settings; }
    // The sprites that fade out on going into the void; all sprites of the unit by default.
    void SetAffectedByAlpha(std::vector<engine::SpriteRenderer*> sprites);

    bool isInTheVoid() const { return m_isInTheVoid; }
    float lastTimeCollision() const { return m_lastTimeCollision; }
    // The unit's see-through level, faded like its sprites: 1 opaque, settings().alpha in the void.
    float alpha() const { return m_shownAlpha; }

    void EnterTheVoid();
    // Nothing when not in the void (the timer is not restarted then either).
    void LeaveTheVoid();

    void OnContactBegin(const engine::Collision2D& contact) override;
    void PhysicsFixedStep() override;
    void OnSpellCasted() override { LeaveTheVoid(); }

protected:
    void Start() override { EnsureStarted(); }

private:
    // A unit born during a physics step runs its step before its start hook.
    void EnsureStarted();
    void FadeAll(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, float from, float to);
    // A null sprite fades the readable alpha.
    engine::Routine FadeTo(engine::Ref<engine::SpriteRenderer> sprite, float from, float to, float time);

    Settings m_settings;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_affectedByAlpha;
    bool m_affectedByAlphaSet = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_spriteRenderers;
    float m_lastTimeCollision = 0;
    bool m_isInTheVoid = false;
    bool m_started = false;
    float m_shownAlpha = 1;
    Quog* m_quog = nullptr;
};

} // namespace Tarvik
