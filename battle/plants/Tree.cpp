/*
 * Lets units eat a plant in one of two ways. Trigger events keep a list of touching boxes, and
 * Update offers the plant to each of them, shrinking it by a small bite for every one that fed. A
 * glutton instead calls GetEaten, which hands the shrinking to a routine and stops the bites for
 * good. Both ways end by destroying the plant's root, and m_gettingEaten and m_eatenUp keep them
 * from overlapping.
 */
#include "battle/plants/Tree.h"

#include <algorithm>

#include "battle/match/GameManager.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/kinds/GluttonQuogCollision.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace Tarvik {

namespace {
// Units sit below plants, so a plant teaches the glutton how to read one.
GluttonQuogCollision::Plant ReadForGlutton(Tree* tree) {
    // A null tree gives a default Plant. The area is measured once at this moment, while the
    // callback holds a Ref and so does nothing if the tree has gone by the time it is called.
    GluttonQuogCollision::Plant plant;
    if (!tree) return plant;
    plant.alive = engine::Ref<engine::Object>(tree);
    plant.area = tree->Area();
    plant.getEaten = [alive = engine::Ref<Tree>(tree)](float speed) {
        if (Tree* eaten = alive.Get()) eaten->GetEaten(speed);
    };
    return plant;
}
} // namespace

void Tree::Awake() {
    // The first plant to wake installs the reader; a reader already in place is kept.
    if (!GluttonQuogCollision::s_readTree) GluttonQuogCollision::s_readTree = ReadForGlutton;
    m_collider = PlantObject().gameObject()->GetComponentInChildren<engine::Collider2D>(true);
}

engine::Transform& Tree::PlantObject() const {
    engine::Transform& own = transform();
    // A Tree without a parent stands for the whole plant itself.
    return own.parent() ? *own.parent() : own;
}

// Uses the collider's bounding box, not the exact outline. The default tree outline at full scale
// gives 1.8 × 2.8 = 5.04, and the value falls as the plant shrinks.
float Tree::Area() const {
    if (!m_collider) return 0;
    const engine::Vector2 size = m_collider->bounds().size();
    return size.x * size.y;
}

void Tree::Start() {
    transform().SetLocalScale({1, 1});
    PlayShake();
}

void Tree::PlayShake() const {
    engine::Animator* animator = PlantObject().gameObject()->GetComponent<engine::Animator>();
    // A shake already under way goes on rather than restarting every frame.
    if (animator && !animator->IsPlaying(kShakeClip)) animator->Play(kShakeClip, 0);
}

void Tree::DestroyRoot() const {
    engine::Transform& plant = PlantObject();
    // Goes one level above the plant object when there is one, so that no empty root stays in the
    // arena.
    engine::Destroy(plant.parent() ? plant.parent()->gameObject() : plant.gameObject());
}

void Tree::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(BOX_TAG)) return;
    // Each enter adds an entry, even for an object already listed, and each exit removes just one.
    // A unit touching with two colliders thus stays listed until both have left.
    m_touching.emplace_back(other->gameObject());
}

void Tree::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* object = other->gameObject();
    if (!object->CompareTag(BOX_TAG)) return;
    const auto it = std::find_if(m_touching.begin(), m_touching.end(),
                                 [object](const engine::Ref<engine::GameObject>& kept) { return kept == object; });
    if (it != m_touching.end()) m_touching.erase(it);
}

void Tree::Update() {
    if (!Active || m_gettingEaten || m_eatenUp) return;
    GameManager* match = GameManager::Instance();
    if (match && match->gameIsPreparing()) return;
    engine::Transform& plant = PlantObject();
    // A feeder may change the list (a glutton starts eating the plant whole): walk a copy.
    const std::vector<engine::Ref<engine::GameObject>> feeders = m_touching;
    for (const engine::Ref<engine::GameObject>& feeder : feeders) {
        engine::GameObject* object = feeder.Get();
        // The copy may name feeders that died earlier in this same pass.
        if (!object || object->IsBeingDestroyed()) continue;
        QuogCollision* collision = object->GetComponent<QuogCollision>();
        if (!collision) continue;
        const bool fed = collision->OnTreeCollision(m_reproductivePower, this);
        PlayShake();
        // The collision call may have started GetEaten; from then on the routine alone changes the
        // scale.
        if (m_gettingEaten) return;
        if (!fed) continue;
        // Taken once per feeding entry, so two feeders shrink the plant twice as fast as one.
        const float bite = m_shrinkSpeed * engine::Time::fixedDeltaTime();
        if (match) match->RegisterLeafConsumed(bite);
        const engine::Vector2 scale = plant.localScale();
        plant.SetLocalScale({scale.x - bite, scale.y - bite});
        if (plant.localScale().y <= kEatenScale) {
            // Set before the event and the destruction, so a further Update on this plant cannot
            // raise the event a second time.
            m_eatenUp = true;
            if (CountsAsEaten(*object)) KEventManager::EventManager::Instance().Raise(GameEvents::TreeOrBushEaten{});
            DestroyRoot();
            return;
        }
    }
}

bool Tree::CountsAsEaten(const engine::GameObject& feeder) {
    // The sandbox's missions only hear about the human's bites.
    const Sandbox* sandbox = Sandbox::instance();
    if (!sandbox) return true;
    const Quog* unit = feeder.GetComponent<Quog>();
    // Without a human in the sandbox (-1) no bite counts, and neither does one from an object that
    // has no Quog.
    return sandbox->humanIndex != -1 && unit && unit->isHuman();
}

void Tree::GetEaten(float speed) {
    // A second glutton arriving later changes nothing; the speed of the first call stays in force.
    if (m_gettingEaten) return;
    m_gettingEaten = true;
    StartRoutine(EatenProcess(speed));
}

// Shrinks by time passed rather than by frame: speed 0.5 over a 0.02 s frame takes 0.01 off both
// axes. The speed must be positive, or the loop would not end. No TreeOrBushEaten event is raised
// on this path.
engine::Routine Tree::EatenProcess(float speed) {
    engine::Transform& plant = PlantObject();
    while (plant.localScale().x > kEatenScale) {
        const engine::Vector2 scale = plant.localScale();
        const float loss = speed * engine::Time::deltaTime();
        plant.SetLocalScale({scale.x - loss, scale.y - loss});
        co_await engine::EndOfFrame();
    }
    DestroyRoot();
}

} // namespace Tarvik
