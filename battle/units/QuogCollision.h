#pragma once
// The eating decision on contact, the list of enemy units touched but not eaten, tree
// feeding and the push out of the ground.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"

namespace engine {
class Collider2D;
} // namespace engine

namespace Tarvik {

class Quog;
class QuogPhysics;
class QuogVisual;
class Tree;

class QuogCollision : public engine::Component {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline const std::string BOX_TAG = "Box";
    static constexpr float UNDEGROUND_TIMER = 1.0f;
    // NOLINTEND(readability-identifier-naming)

    void Setup(Quog* quog, QuogPhysics* physics, QuogVisual* visual, engine::Collider2D* collider);

    // Re-check after every change of the holder's size: every kept contact that is now
    // strictly smaller is eaten, without the shell test.
    void OnGrown();
    // Called by a tree for each touching unit; true when the unit fed on it.
    virtual bool OnTreeCollision(float reproductivePower, Tree* tree);
    // Per physics step through the unit.
    virtual void CollisionFixedStep();
    virtual void OnContactBegin(const engine::Collision2D& contact);
    virtual void OnContactEnd(const engine::Collision2D& contact);
    // A spell was cast on this unit; kinds override it.
    virtual void OnSpellCasted() {}
    // A shelled unit is protected on contact when every contact point lies within 60° of
    // its up axis. Only the turtle kind has one.
    virtual bool HasShell() const { return false; }

    // Enemy units touched and not eaten, in order of contact; one unit may appear twice.
    const std::vector<engine::Ref<Quog>>& contacts() const { return m_contacts; }
    float undergroundTimer() const { return m_undergroundTimer; }

protected:
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& contact) override { OnContactBegin(contact); }
    void OnCollisionExit2D(const engine::Collision2D& contact) override { OnContactEnd(contact); }

    static bool ShellProtects(const Quog& shelled, const engine::Collision2D& contact);

    Quog* m_quog = nullptr;
    QuogVisual* m_visual = nullptr;
    QuogPhysics* m_physics = nullptr;
    std::vector<engine::Ref<Quog>> m_contacts;
    engine::Collider2D* m_collider2d = nullptr;
    float m_undergroundTimer = 0;
    std::vector<engine::Collider2D*> m_tempCollider2Ds;
};

} // namespace Tarvik
