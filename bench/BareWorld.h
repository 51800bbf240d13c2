#pragma once
// A copy of the engine's Box2D world in a bare b2World: the same bodies, fixtures, masses and
// springs, the same layer filter, no listener. Stepping both side by side shows what the
// engine adds on top of Box2D itself.
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace bench_bare {

constexpr float kStep = 0.02f;

// Box2D's filter asks a virtual too: this one reads the engine's layer matrix, as the engine does.
class LayerFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return engine::PhysicsLayers::LayersCollide(static_cast<int>(a->GetUserData().pointer),
                                                    static_cast<int>(b->GetUserData().pointer));
    }
};

struct BareWorld {
    std::unique_ptr<b2World> world;
    LayerFilter filter;
    int bodies = 0;
    int fixtures = 0;
    void Step() { world->Step(kStep, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations); }
};

inline std::unique_ptr<BareWorld> CloneEngineWorld() {
    const b2World* source = engine::PhysicsWorld::Get().world();
    if (!source) return nullptr;
    auto bare = std::make_unique<BareWorld>();
    bare->world = std::make_unique<b2World>(source->GetGravity());
    bare->world->SetAllowSleeping(source->GetAllowSleeping());
    bare->world->SetContinuousPhysics(source->GetContinuousPhysics());
    bare->world->SetContactFilter(&bare->filter);
    // Box2D lists the newest first: the copies are made oldest first, so the two lists, and the
    // order the solver and the contact search walk them in, match.
    const auto oldestFirst = [](auto* newest) {
        std::vector<decltype(newest)> items;
        for (auto* item = newest; item; item = item->GetNext()) items.push_back(item);
        std::reverse(items.begin(), items.end());
        return items;
    };
    std::unordered_map<const b2Body*, b2Body*> copies;
    for (const b2Body* b : oldestFirst(source->GetBodyList())) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = bare->world->CreateBody(&def);
        copies[b] = copy;
        ++bare->bodies;
        for (const b2Fixture* f : oldestFirst(b->GetFixtureList())) {
            const auto* collider = reinterpret_cast<const engine::Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData.pointer = static_cast<uintptr_t>(collider ? collider->gameObject()->layer() : 0);
            copy->CreateFixture(&fd);
            ++bare->fixtures;
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        copy->SetAwake(b->IsAwake());
    }
    for (const b2Joint* j : oldestFirst(source->GetJointList())) {
        if (j->GetType() != e_distanceJoint) continue;
        auto* spring = static_cast<b2DistanceJoint*>(const_cast<b2Joint*>(j));
        b2DistanceJointDef def;
        def.bodyA = copies[spring->GetBodyA()];
        def.bodyB = copies[spring->GetBodyB()];
        def.localAnchorA = spring->GetLocalAnchorA();
        def.localAnchorB = spring->GetLocalAnchorB();
        def.length = spring->GetLength();
        def.minLength = spring->GetMinLength();
        def.maxLength = spring->GetMaxLength();
        def.stiffness = spring->GetStiffness();
        def.damping = spring->GetDamping();
        def.collideConnected = spring->GetCollideConnected();
        bare->world->CreateJoint(&def);
    }
    return bare;
}

} // namespace bench_bare
