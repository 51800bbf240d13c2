#pragma once
// Friction and bounciness shared by the colliders that hold it. A change reaches every
// collider using it, live contacts included, before the next physics step.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PhysicsMaterial2D {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    explicit PhysicsMaterial2D(std::string name = {}, float friction = kDefaultFriction,
                               float bounciness = kDefaultBounciness);
    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name = {}, float friction = kDefaultFriction,
                                                     float bounciness = kDefaultBounciness);
    // A separate material with the same values, for an object that changes its own.
    std::shared_ptr<PhysicsMaterial2D> Clone() const;

    const std::string& name() const { return m_name; }
    float friction() const { return m_friction; }
    // Negative values are logged and clamped to 0.
    void SetFriction(float friction);
    float bounciness() const { return m_bounciness; }
    // Negative values are logged and clamped to 0.
    void SetBounciness(float bounciness);

    // Bumped on every change; colliders compare it to know when to re-apply.
    std::uint64_t version() const { return m_version; }
    // Bumped on a change of any material, so a step with none need not look at each collider's.
    static std::uint64_t changes() { return s_changes; }

private:
    std::string m_name;
    float m_friction;
    float m_bounciness;
    std::uint64_t m_version = 0;
    static inline std::uint64_t s_changes = 0;
};

} // namespace engine
