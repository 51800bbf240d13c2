#pragma once
// An edible plant of the arena (bush or tree). Units inside its trigger feed on it every
// frame and it shrinks by one bite per feeding unit; eaten up, its root is destroyed and
// TreeOrBushEaten is raised. A glutton eats it whole instead (GetEaten), which raises nothing.
//
// Hierarchy: a root object, under it the plant object (clip player and the scale that
// shrinks), under that the object with this component and its trigger collider.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
} // namespace engine

namespace Tarvik {

class Tree : public engine::Component {
public:
    static inline const std::string BOX_TAG = "Box";  // NOLINT(readability-identifier-naming): an established name
    static constexpr const char* kShakeClip = "tree_shake";
    // At or below this scale a plant is gone.
    static constexpr float kEatenScale = 0.05f;

    float m_reproductivePower = 80;
    float m_shrinkSpeed = 0.05f;
    bool Active = true;

    // Width × height of the collider's bounds; 0 without a collider.
    float Area() const;
    // Shrinks the plant away at `speed` scale per second; nothing when it already runs.
    void GetEaten(float speed);
    // Whether a last bite by the feeder raises TreeOrBushEaten: always, except in the sandbox,
    // where only the human's units count.
    static bool CountsAsEaten(const engine::GameObject& feeder);
    bool gettingEaten() const { return m_gettingEaten; }
    // Units inside the trigger, in order of entry.
    const std::vector<engine::Ref<engine::GameObject>>& touching() const { return m_touching; }
    // The parent of this object, or this object when it has none.
    engine::Transform& PlantObject() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Routine EatenProcess(float speed);
    void PlayShake() const;
    void DestroyRoot() const;

    std::vector<engine::Ref<engine::GameObject>> m_touching;
    bool m_gettingEaten = false;
    bool m_eatenUp = false;
    engine::Collider2D* m_collider = nullptr;
};

} // namespace Tarvik
