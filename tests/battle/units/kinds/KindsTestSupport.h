#pragma once
// Helpers shared by the unit-kind tests.
#include "battle/BattleTestSupport.h"
#include "battle/arena/Arena.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace Tarvik::BattleTests {

// A contact as the physics delivers it to `self`, from the other object's collider.
inline engine::Collision2D ContactWith(engine::GameObject* other, engine::Vector2 relativeVelocity = {}) {
    engine::Collision2D contact;
    contact.gameObject = other;
    contact.collider = other ? other->GetComponent<engine::Collider2D>() : nullptr;
    contact.relativeVelocity = relativeVelocity;
    return contact;
}

// The box arena's ground object.
inline engine::GameObject* Ground() {
    for (engine::Collider2D* c : engine::FindObjectsOfType<engine::Collider2D>())
        if (c->gameObject()->name() == "Ground") return c->gameObject();
    return nullptr;
}

} // namespace Tarvik::BattleTests
