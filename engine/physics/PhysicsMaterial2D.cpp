/*
 * Keeps friction and bounciness from going negative, and counts each setter call both in the
 * material's own version and in a total shared by all materials.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
float NonNegative(float value, const std::string& name, const char* what) {
    // NaN fails this comparison too, so it is logged and becomes 0 like a negative value.
    if (value >= 0) return value;
    Log::Warning("PhysicsMaterial2D '" + name + "': " + what + " " + std::to_string(value) + " is negative; using 0");
    return 0;
}
} // namespace

// The checks read m_name because name has been moved from by then; this relies on m_name being
// declared before the two floats.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : m_name(std::move(name)),
      m_friction(NonNegative(friction, m_name, "friction")),
      m_bounciness(NonNegative(bounciness, m_name, "bounciness")) {}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string name, float friction, float bounciness) {
    return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Clone() const {
    // The copy starts at version 0 and does not touch the shared total.
    return std::make_shared<PhysicsMaterial2D>(m_name, m_friction, m_bounciness);
}

void PhysicsMaterial2D::SetFriction(float friction) {
    m_friction = NonNegative(friction, m_name, "friction");
    ++m_version;
    ++s_changes;
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    m_bounciness = NonNegative(bounciness, m_name, "bounciness");
    ++m_version;
    ++s_changes;
}

} // namespace engine
