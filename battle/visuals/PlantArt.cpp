/*
 * Builds a plant's sprites as children of the plant object, then colours and sways the leafy ones.
 * Build remembers only the leafy renderers, so a tree's trunk is neither tinted nor rotated. Start
 * takes the arena's colour once, and LateUpdate turns the animator's shake value into a rotation.
 */
#include "battle/visuals/PlantArt.h"

#include <string>

#include "battle/arena/Arena.h"
#include "battle/visuals/BattleSorting.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik {

PlantArt* PlantArt::Build(engine::GameObject& plant, PlantKind kind, engine::Vector2 size) {
    auto* art = plant.AddComponent<PlantArt>();
    // The plant needs its animator before Build runs; without one this stays null and the leaves
    // are held at zero rotation.
    art->m_animator = plant.GetComponent<engine::Animator>();
    const auto sprite = [&](const std::string& path, bool leafy) {
        engine::GameObject* go = engine::GameObject::Create(path.substr(path.find_last_of('/') + 1));
        go->transform().SetParent(&plant.transform(), false);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(path);
        renderer->SetSize(size);
        // A bottom-centre pivot stands the sprite on the plant's position and makes the sway turn
        // around its foot.
        renderer->SetPivot({0.5f, 0});
        renderer->SetSortingLayerName(std::string(BattleSorting::kPlants));
        if (leafy) art->m_leafy.push_back(renderer);
        return renderer;
    };
    if (kind == PlantKind::Tree) {
        sprite("Sprites/Scenery/TreeTrunk", false);
        sprite("Sprites/Scenery/TreeCanopy", true);
    } else {
        sprite("Sprites/Scenery/Bush", true);
    }
    return art;
}

void PlantArt::SetLeavesColor(engine::Color color) {
    for (engine::SpriteRenderer* renderer : m_leafy) renderer->SetColor(color);
}

void PlantArt::Start() {
    if (const Arena* arena = Arena::Instance()) SetLeavesColor(arena->leavesColor());
}

void PlantArt::LateUpdate() {
    // A channel value of 0.5 turns the leaves by 2.5 degrees.
    const float shake = m_animator ? m_animator->GetChannel(kShakeChannel, 0) : 0;
    for (engine::SpriteRenderer* renderer : m_leafy) renderer->transform().SetLocalRotation(shake * kSwayDegrees);
}

} // namespace Tarvik
