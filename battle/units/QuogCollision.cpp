/*
 * Decides what happens when two units touch: a strictly larger unit eats an enemy at once, and
 * otherwise the enemy is kept in a list. When the holder's size changes, OnGrown goes through that
 * list again and eats those now smaller. Separately, trees add to the holder's health meter, and a
 * per-step test lifts a unit whose centre is inside terrain by making its collider a trigger until
 * it is out.
 */
#include "battle/units/QuogCollision.h"

#include <algorithm>

#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogPhysics.h"
#include "battle/units/QuogVisual.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Tarvik {

// Until this has run, the contact handlers and the ground test return at once on their null
// checks.
void QuogCollision::Setup(Quog* quog, QuogPhysics* physics, QuogVisual* visual, engine::Collider2D* collider) {
    m_quog = quog;
    m_physics = physics;
    m_visual = visual;
    m_collider2d = collider;
}

void QuogCollision::Awake() {
    // Spread the ground tests so units do not all test in the same step.
    m_undergroundTimer = engine::Random::Range(0.0f, 1.0f);
}

bool QuogCollision::ShellProtects(const Quog& shelled, const engine::Collision2D& contact) {
    const engine::Vector2 up = shelled.transform().up();
    const engine::Vector2 centre = shelled.transform().position();
    bool shell = false;
    for (const engine::ContactPoint2D& point : contact.contacts) {
        const engine::Vector2 d = (point.point - centre).Normalized();
        // The dot product of two unit vectors is the cosine of their angle: a point 45° off the up
        // axis gives about 0.71 and passes, one at the side gives 0 and fails. A single failing
        // point ends the test, and a contact without points gives no protection.
        if (engine::Vector2::Dot(up, d) > 0.5f) {
            shell = true;
        } else {
            shell = false;
            break;
        }
    }
    return shell;
}

void QuogCollision::OnContactBegin(const engine::Collision2D& contact) {
    if (!m_quog || !contact.gameObject || !contact.gameObject->CompareTag(BOX_TAG)) return;
    Quog* other = contact.gameObject->GetComponent<Quog>();
    // Units without a side share index -1, so they ignore each other.
    if (!other || other == m_quog || other->playerIndex() == m_quog->playerIndex()) return;

    QuogCollision* otherCollision = other->GetCollision();
    const bool shell = otherCollision && otherCollision->HasShell() && ShellProtects(*other, contact);
    // Equal sizes do not eat: 1.2 against 1.0 does, 1.0 against 1.0 is kept for OnGrown.
    if (m_quog->sizeFactor() > other->sizeFactor() && !shell)
        m_quog->ConsumeOtherQuog(other);
    else
        m_contacts.emplace_back(other);

    PlayerManager* mine = m_quog->playerManager();
    PlayerManager* theirs = other->playerManager();
    // An eaten unit can still be read here because Kill defers destruction to the end of the
    // frame.
    if (mine) mine->EngagedPlayer(other->playerIndex());
    if (theirs) theirs->EngagedPlayer(m_quog->playerIndex());
}

void QuogCollision::OnContactEnd(const engine::Collision2D& contact) {
    if (!m_quog || !contact.gameObject || !contact.gameObject->CompareTag(BOX_TAG)) return;
    Quog* other = contact.gameObject->GetComponent<Quog>();
    if (!other || other->playerIndex() == m_quog->playerIndex()) return;
    const auto it = std::find_if(m_contacts.begin(), m_contacts.end(),
                                 [other](const engine::Ref<Quog>& kept) { return kept.Get() == other; });
    // Removes one entry per ended contact, so a unit listed twice stays listed once.
    if (it != m_contacts.end()) m_contacts.erase(it);
}

void QuogCollision::OnGrown() {
    if (!m_quog) return;
    std::vector<engine::Ref<Quog>> smaller;
    for (const engine::Ref<Quog>& kept : m_contacts)
        if (kept && kept->sizeFactor() < m_quog->sizeFactor()) smaller.push_back(kept);
    // Eating may shrink or grow the holder and land here again: the list is walked as collected.
    for (const engine::Ref<Quog>& victim : smaller)
        if (victim) m_quog->ConsumeOtherQuog(victim.Get());
}

bool QuogCollision::OnTreeCollision(float reproductivePower, Tree*) {
    // Scaled by the step length: power 5 with a 0.02 s step adds 0.1.
    if (m_quog) m_quog->IncreaseHealthPoints(engine::Time::fixedDeltaTime() * reproductivePower);
    if (m_visual) m_visual->PlayEffect(QuogEffectNames::ParticleEffectLeafs, QuogVisual::kTemplateScale, false);
    return true;
}

void QuogCollision::CollisionFixedStep() {
    if (!m_collider2d) return;
    m_undergroundTimer -= engine::Time::fixedDeltaTime();
    // A solid unit is tested only when its timer runs out, but a trigger is tested every step, so
    // it turns solid as soon as its centre is clear.
    if (!m_collider2d->isTrigger() && m_undergroundTimer > 0) return;

    const engine::Vector2 centre = m_collider2d->bounds().center();
    m_tempCollider2Ds = engine::Physics2D::OverlapPointAll(centre, engine::PhysicsLayers::MaskOf(TERRAIN_LAYER));
    const bool inside = std::any_of(m_tempCollider2Ds.begin(), m_tempCollider2Ds.end(),
                                    [](const engine::Collider2D* c) { return !c->isTrigger(); });
    if (inside) {
        // A trigger rises through the ground it was pushed into.
        m_collider2d->SetIsTrigger(true);
        if (m_physics) m_physics->AddForce({0, 1}, false);
    } else {
        m_collider2d->SetIsTrigger(false);
        m_undergroundTimer = UNDEGROUND_TIMER;
    }
}

} // namespace Tarvik
