/*
 * Builds an arena from boxes instead of a data asset: a floor, two walls and a row of start spots
 * under one root. The arena's polygon lists stay empty, so ComputeArenaBounds gives the empty box,
 * and friction is set on each collider here, not by Arena::Start.
 */
#include "battle/arena/BoxArena.h"

#include <string>

#include "battle/arena/BattleLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace Tarvik {

Arena* BuildBoxArena(const BoxArenaShape& shape) {
    engine::GameObject* root = engine::GameObject::Create("Arena");
    const auto material = engine::PhysicsMaterial2D::Create("Ground", shape.friction);
    const auto box = [&](const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&root->transform());
        go->transform().SetPosition(centre);
        go->SetLayer(BattleLayers::Terrain());
        auto* collider = go->AddComponent<engine::BoxCollider2D>();
        collider->SetSize(size);
        collider->SetSharedMaterial(material);
    };
    const float half = shape.width * 0.5f;
    // Centred at y = -1 and 2 high, the floor has its top at 0. The extra 4 of width carry it
    // under both walls, each 2 thick.
    box("Ground", {0, -1}, {shape.width + 4, 2});
    box("Left Wall", {-half - 1, shape.wallHeight * 0.5f}, {2, shape.wallHeight});
    box("Right Wall", {half + 1, shape.wallHeight * 0.5f}, {2, shape.wallHeight});

    engine::GameObject* spots = engine::GameObject::Create("Start Spots");
    spots->transform().SetParent(&root->transform());
    for (int i = 0; i < shape.spots; ++i) {
        engine::GameObject* spot = engine::GameObject::Create("Spot " + std::to_string(i));
        spot->transform().SetParent(&spots->transform());
        // Spots run from 2 inside one wall to 2 inside the other: width 40 with 4 spots gives x =
        // -18, -6, 6, 18. A single spot sits at 0, which also avoids dividing by 0.
        const float x = shape.spots > 1 ? -half + 2 + (shape.width - 4) * static_cast<float>(i) / static_cast<float>(shape.spots - 1) : 0;
        spot->transform().SetPosition({x, shape.spotHeight});
    }
    Arena* arena = root->AddComponent<Arena>();
    arena->m_startingSpotsTransform = engine::Ref<engine::GameObject>(spots);
    arena->m_gravity = {0, -9.81f};
    return arena;
}

} // namespace Tarvik
