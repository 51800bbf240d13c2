#pragma once
// What a contact callback receives. Seen from the receiver: `collider` is the other one and
// `otherCollider` the receiver's own.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point;         // world coordinates
    Vector2 normal;        // unit, pointing from the other collider toward the receiver
    float separation = 0;  // negative while overlapping
    float normalImpulse = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;
    // The other side's object: its body's object when it has one, else its collider's.
    GameObject* gameObject = nullptr;
    // Empty on exit. On enter they are the points after the step, or the first touch's when
    // the contact ended within it.
    std::vector<ContactPoint2D> contacts;
    // The other body's velocity minus the receiver's; on enter, taken before the step resolved it.
    Vector2 relativeVelocity;
};

} // namespace engine
