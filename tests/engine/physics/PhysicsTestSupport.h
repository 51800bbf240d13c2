/*
 * Gives the physics tests a fresh world, builders for simple objects and a component that logs
 * contact callbacks. A test builds its scene, adds a recorder where it wants to listen, steps the
 * world and then reads the recorded events. World, physics settings and layers are process-wide
 * state, so the fixture resets them before and after each test.
 */
#pragma once
// Scene helpers for the physics tests: a clean world per test and recorders of contact callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// One recorded callback. Trigger events carry a default-constructed collision, since their
// callbacks deliver only the other collider.
struct ContactEvent {
    std::string kind; // "CollisionEnter", "TriggerExit", ...
    // A plain pointer that does not keep the collider alive: once that collider has been destroyed
    // it must not be followed.
    Collider2D* other = nullptr;
    Collision2D collision;
};

// Records every contact callback its object receives.
class ContactRecorder : public Component {
public:
    std::vector<ContactEvent> events;
    // Optional hook that runs inside the physics callback. The collision pointer is null for
    // triggers and otherwise refers to the callback's own argument, so it must not be kept after
    // the call.
    std::function<void(const std::string&, const Collision2D*)> onEvent;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    // The result points into events, so the next recorded callback may invalidate it; null means
    // that no such event came.
    const ContactEvent* First(const std::string& kind) const {
        for (const auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    // Stays are left out by default because their number depends on how many steps ran, while the
    // order of enters and exits can be compared exactly.
    std::vector<std::string> Kinds(bool withStay = false) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (withStay || e.kind.find("Stay") == std::string::npos) out.push_back(e.kind);
        return out;
    }

protected:
    void OnCollisionEnter2D(const Collision2D& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Record("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D* other) override { Record("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Record("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Record("TriggerExit", other); }

private:
    void Record(const std::string& kind, const Collision2D& c) {
        // Stored before the hook runs, so a hook that looks at events already finds this one.
        events.push_back({kind, c.collider, c});
        if (onEvent) onEvent(kind, &c);
    }
    void Record(const std::string& kind, Collider2D* other) {
        events.push_back({kind, other, {}});
        if (onEvent) onEvent(kind, nullptr);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Layer names and matrix entries go as well, so a fixture or test that needs them sets them
    // after this call.
    static void ResetAll() {
        World::Reset();
        Physics2D::Reset();
        PhysicsLayers::Reset();
    }

    // One frame of exactly one physics step.
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) World::Get().Frame(Time::kFixedDeltaTime);
    }

    // Position and layer are set before the caller adds components, so colliders and bodies are
    // created in the right place and on the right layer.
    static GameObject* Object(const std::string& name, Vector2 position = {}, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        return go;
    }

    // A static box, 20 wide and 1 high, whose top is at y = top.
    static BoxCollider2D* Ground(float top = 0, int layer = 0, float width = 20) {
        // The box is centred on its object, so the centre lies half its height below the top: top
        // = 0 gives a centre at -0.5 and a span from -1 to 0.
        GameObject* go = Object("ground", {0, top - 0.5f}, layer);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({width, 1});
        return box;
    }

    // The body type is left at its default, which the tests rely on to make the ball fall. The
    // object itself is reached through the returned body.
    static Rigidbody2D* Ball(const std::string& name, Vector2 position, float radius = 0.5f, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }

    static Rigidbody2D* Crate(const std::string& name, Vector2 position, Vector2 size = {1, 1}, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return rb;
    }
};

} // namespace physics_test
