#pragma once
// The glutton's collision: it does not graze. A plant small enough next to it (its own area
// above the plant's × 0.6 / the grass divider) is eaten whole, and the meal turns into grow
// steps and offspring by the plant's area; a plant too big is only chewed on. Either way it
// plays its eating look until the last plant it touched is gone.
//
// The look is kept as state for the presentation layer: whether the idle loop or the eating
// clip runs, the mouth child object (shown while eating) and whether the eating effect plays.
#include <functional>
#include <string>

#include "battle/units/QuogCollision.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Tarvik {

class GluttonQuogCollision : public QuogCollision {
public:
    static inline const std::string kEatingAnimationName = "unit_eating";
    static constexpr const char* kMouthObjectName = "Mouth";
    static constexpr float kPlantAreaShare = 0.6f;
    static constexpr float kEatenSpeed = 2.0f;
    // More steps than this from one meal is bad curve data.
    static constexpr int kMaxStepsPerMeal = 100;

    struct Settings {
        engine::Curve eatGrowFactor;
        engine::Curve eatOffspringFactor;
        float grassDividerToEat = 25;
    };

    // What the glutton reads from a plant it touches.
    struct Plant {
        engine::Ref<engine::Object> alive; // empty once the plant is gone
        float area = 0;
        std::function<void(float speed)> getEaten;
    };
    // Turns a touching plant into what the glutton reads; the plant class installs it.
    static inline std::function<Plant(Tree*)> s_readTree;

    // width × height of the collider's world bounds; 0 without one.
    static float AreaOf(const engine::Collider2D* collider);

    // A divider that is not positive is logged and 25 used.
    void SetSettings(Settings settings);
    const Settings& settings() const { return m_settings; }
    void SetMouth(engine::GameObject* mouth);

    // The bounds area of the polygon collider among the unit's objects.
    float Area() const;
    // g grow steps (with effect), then o offspring, g and o the curves at the area rounded half to even.
    void GluttonQuogEat(float area);

    bool OnTreeCollision(float reproductivePower, Tree* tree) override;
    // The contact with one plant, as OnTreeCollision after reading it; always false.
    bool OnPlantCollision(const Plant& plant);
    void CollisionFixedStep() override;

    bool isIdleAnimating() const { return m_idleAnimating; }
    bool isEatingAnimationPlaying() const { return m_eatingClip; }
    // Times the eating clip was started from its beginning.
    int eatingAnimationStarts() const { return m_eatingClipStarts; }
    bool isEffectPlaying() const { return m_fxPlaying; }
    engine::GameObject* mouth() const { return m_mouth.Get(); }
    bool hasCollidingTree() const { return static_cast<bool>(m_collidingTree); }

private:
    static int Steps(const engine::Curve& curve, float area, const char* what);

    Settings m_settings;
    engine::Ref<engine::GameObject> m_mouth;
    engine::Ref<engine::Object> m_collidingTree;
    bool m_idleAnimating = true;
    bool m_eatingClip = false;
    int m_eatingClipStarts = 0;
    bool m_fxPlaying = false;
    bool m_unreadablePlantLogged = false;
};

} // namespace Tarvik
