#pragma once
// The drawn plant: trunk and canopy for a tree, one bush sprite for a bush, on the plant
// object so they shrink with it. The leafy parts take the arena's leaves colour and sway with
// the "shake" channel of the plant's "tree_shake" clip.
#include <vector>

#include "battle/plants/PlantTemplates.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace Tarvik {

class PlantArt : public engine::Component {
public:
    static constexpr const char* kShakeChannel = "shake";
    // Degrees of sway at a channel value of 1.
    static constexpr float kSwayDegrees = 5;

    static PlantArt* Build(engine::GameObject& plant, PlantKind kind, engine::Vector2 size);

    void SetLeavesColor(engine::Color color);
    const std::vector<engine::SpriteRenderer*>& leafy() const { return m_leafy; }

protected:
    // The arena's leaves colour, once the arena exists.
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::SpriteRenderer*> m_leafy;
    engine::Animator* m_animator = nullptr;
};

} // namespace Tarvik
