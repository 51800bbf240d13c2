/*
 * Switches a ghost between an opaque and a see-through state and fades its sprites on each change.
 * The physics step runs down a timer that sends the ghost into the void at zero, while a contact
 * or a spell brings it back and refills the timer. Each switch sets the flag, moves the object to
 * another layer and starts the fade routines. Steps and contacts both make sure the setup has run
 * first, since either may come before the start hook.
 */
#include "battle/units/kinds/GhostQuogPhysics.h"

#include <cmath>

#include "battle/arena/GameLayers.h"
#include "battle/units/Quog.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik {
namespace {
bool UsableTime(float seconds) { return std::isfinite(seconds) && seconds >= 0; }
} // namespace

void GhostQuogPhysics::SetSettings(const Settings& settings) {
    const Settings defaults;
    m_settings = settings;
    // UsableTime lets 0 through because a fade of 0 is a plain cut, so the void time needs its own
    // test for 0.
    if (!UsableTime(settings.timeAfterGoingToTheVoid) || settings.timeAfterGoingToTheVoid == 0) {
        U::LogWarning("A ghost's time before the void was " + U::Text(settings.timeAfterGoingToTheVoid) +
                             "; it must be positive, " + U::Text(defaults.timeAfterGoingToTheVoid) + " is used");
        m_settings.timeAfterGoingToTheVoid = defaults.timeAfterGoingToTheVoid;
    }
    if (!UsableTime(settings.timeFading)) {
        U::LogWarning("A ghost's fade time was " + U::Text(settings.timeFading) + "; " +
                             U::Text(defaults.timeFading) + " is used");
        m_settings.timeFading = defaults.timeFading;
    }
    if (!std::isfinite(settings.alpha)) {
        U::LogWarning("A ghost's void alpha was not a number; " + U::Text(defaults.alpha) + " is used");
        m_settings.alpha = defaults.alpha;
    }
}

void GhostQuogPhysics::SetAffectedByAlpha(std::vector<engine::SpriteRenderer*> sprites) {
    // Kept as Refs, so a sprite destroyed later reads as empty and the fades skip it.
    m_affectedByAlpha.assign(sprites.begin(), sprites.end());
    m_affectedByAlphaSet = true;
}

void GhostQuogPhysics::EnsureStarted() {
    if (m_started) return;
    m_started = true;
    m_quog = GetComponent<Quog>();
    const auto sprites = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    m_spriteRenderers.assign(sprites.begin(), sprites.end());
    // A list handed over before the start is kept, even an empty one.
    if (!m_affectedByAlphaSet) m_affectedByAlpha = m_spriteRenderers;
    LeaveTheVoid(); // a unit starts outside the void: no effect
    // LeaveTheVoid returns early outside the void and leaves the timer alone; at its initial 0,
    // the first physics step would send the unit into the void.
    m_lastTimeCollision = m_settings.timeAfterGoingToTheVoid;
}

void GhostQuogPhysics::EnterTheVoid() {
    if (m_isInTheVoid) return;
    m_isInTheVoid = true;
    gameObject()->SetLayer(GameLayers::Layer(GameLayers::kGhostQuog));
    FadeAll(m_affectedByAlpha, 1, m_settings.alpha);
}

void GhostQuogPhysics::LeaveTheVoid() {
    if (!m_isInTheVoid) return;
    m_isInTheVoid = false;
    // Without a side there is no opaque layer to go to; the void layer is still left behind.
    const int side = m_quog ? m_quog->playerIndex() : -1;
    gameObject()->SetLayer(side >= 0 ? GameLayers::GhostQuogOpaque(side) : engine::PhysicsLayers::kDefault);
    FadeAll(m_spriteRenderers, m_settings.alpha, 1);
    m_lastTimeCollision = m_settings.timeAfterGoingToTheVoid;
}

void GhostQuogPhysics::FadeAll(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, float from, float to) {
    // The null handle fades the value behind alpha(), which therefore changes even when there are
    // no sprites.
    StartRoutine(FadeTo(nullptr, from, to, m_settings.timeFading));
    for (const auto& sprite : sprites)
        if (sprite) StartRoutine(FadeTo(sprite, from, to, m_settings.timeFading));
}

engine::Routine GhostQuogPhysics::FadeTo(engine::Ref<engine::SpriteRenderer> sprite, float from, float to, float time) {
    // Started only for live sprites, so an empty handle here means the readable alpha.
    const bool ownAlpha = !sprite;
    // Red, green and blue are read once here and written back with each new alpha.
    engine::Color color = sprite ? sprite->color() : engine::Color{1, 1, 1, 1};
    const auto write = [&] {
        if (ownAlpha)
            m_shownAlpha = color.a;
        else if (sprite)
            sprite->SetColor(color);
    };
    // A fade of no length is a cut.
    if (!(time > 0)) {
        color.a = to;
        write();
        co_return;
    }
    // Alpha change per second: from 1 to 0.5 in 0.5 s gives -1, so a 0.02 s frame lowers alpha by
    // 0.02.
    const float step = (to - from) / time;
    color.a = from;
    write();
    // Not clamped: the last frame may pass the target by up to one frame's step.
    while (time >= 0) {
        co_await engine::EndOfFrame();
        // The sprite may be destroyed during the wait; ownAlpha was settled before the loop, so
        // the emptied handle is not mistaken for the readable alpha.
        if (!ownAlpha && !sprite) co_return;
        // Unscaled time keeps the fade at its pace when the game's time scale changes.
        const float dt = engine::Time::unscaledDeltaTime();
        color.a += step * dt;
        time -= dt;
        write();
    }
}

void GhostQuogPhysics::PhysicsFixedStep() {
    EnsureStarted();
    // The timer keeps falling below zero in the void, where EnterTheVoid returns at once.
    m_lastTimeCollision -= engine::Time::fixedDeltaTime();
    if (m_lastTimeCollision <= 0) EnterTheVoid();
}

void GhostQuogPhysics::OnContactBegin(const engine::Collision2D& contact) {
    EnsureStarted();
    const bool otherIsGhost = contact.gameObject && contact.gameObject->GetComponent<GhostQuogPhysics>();
    // With turnOpaqueOnAllCollisions off, touching another ghost changes nothing, but a contact
    // without an object still counts as a non-ghost.
    if (!otherIsGhost || m_settings.turnOpaqueOnAllCollisions) LeaveTheVoid();
}

} // namespace Tarvik
