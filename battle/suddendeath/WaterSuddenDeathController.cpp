/*
 * Builds the water object and raises it once sudden death has begun. RegisterTemplate hands
 * BuildWater to the resources; in a copy, Start subscribes through the base Init, Update lifts the
 * whole object so that trigger and art rise together, and OnTriggerEnter2D acts on units that come
 * in. Contact is handled whether or not the water has started to rise.
 */
#include "battle/suddendeath/WaterSuddenDeathController.h"

#include <string>

#include "battle/arena/GameLayers.h"
#include "battle/match/MatchState.h"
#include "battle/units/Quog.h"
#include "battle/visuals/BattleSorting.h"
#include "battle/visuals/BattleVisuals.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik {
namespace {

// The surface strip is drawn over the arena's width only.
constexpr float kSurfaceHalfWidth = 64;
// Spacing of the surface tiles: a strip 128 wide takes about 100 of them.
constexpr float kSurfaceTile = 1.28f;
constexpr float kSurfaceHeight = 0.32f;

void AddArt(engine::GameObject& water) {
    const std::string layer(BattleSorting::kWater);
    engine::GameObject* body = engine::GameObject::Create("WaterBody");
    body->transform().SetParent(&water.transform(), false);
    auto* fill = body->AddComponent<engine::SpriteRenderer>();
    fill->SetSprite("Sprites/Scenery/WaterBody");
    fill->SetSize({WaterSuddenDeathController::kWidth, WaterSuddenDeathController::kHeight});
    // A pivot at the top centre lets the fill hang down from kTopAbove, so it covers the same area
    // as the trigger.
    fill->SetPivot({0.5f, 1});
    fill->SetSortingLayerName(layer);
    body->transform().SetLocalPosition({0, WaterSuddenDeathController::kTopAbove});
    for (float x = -kSurfaceHalfWidth; x < kSurfaceHalfWidth; x += kSurfaceTile) {
        engine::GameObject* tile = engine::GameObject::Create("WaterSurface");
        tile->transform().SetParent(&water.transform(), false);
        tile->transform().SetLocalPosition({x, WaterSuddenDeathController::kTopAbove});
        auto* surface = tile->AddComponent<engine::SpriteRenderer>();
        surface->SetSprite("Sprites/Scenery/WaterSurface");
        // Slightly wider than the spacing, so neighbouring tiles overlap and no seam shows.
        surface->SetSize({kSurfaceTile + 0.02f, kSurfaceHeight});
        // The pivot leaves 35% of the strip below the water line, 0.112 of its 0.32 height.
        surface->SetPivot({0, 0.35f});
        surface->SetSortingLayerName(layer);
        // Fill and strip share a sorting layer; the order puts the strip in front.
        surface->SetSortingOrder(1);
    }
}

engine::GameObject* BuildWater() {
    engine::GameObject* water = engine::GameObject::Create(WaterSuddenDeathController::kTemplatePath);
    water->SetLayer(GameLayers::Layer("Water"));
    auto* trigger = water->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({WaterSuddenDeathController::kWidth, WaterSuddenDeathController::kHeight});
    // The offset is the box's centre: 20 - 60 / 2 = -10, so the trigger reaches from -40 to 20 in
    // the object's frame.
    trigger->SetOffset({0, WaterSuddenDeathController::kTopAbove - WaterSuddenDeathController::kHeight / 2});
    trigger->SetIsTrigger(true);
    water->AddComponent<WaterSuddenDeathController>();
    if (BattleVisuals::Enabled()) AddArt(*water);
    return water;
}

} // namespace

void WaterSuddenDeathController::RegisterTemplate() { engine::Resources::RegisterTemplate(kTemplatePath, BuildWater); }

void WaterSuddenDeathController::Start() {
    if (!LocalSettings::GetBool(Keys::Game::suddenDeathActive)) {
        engine::Destroy(gameObject());
        return;
    }
    // This override replaces the base Start, so it must call Init itself; otherwise the countdown
    // would never reach the water.
    Init();
}

void WaterSuddenDeathController::Update() {
    const MatchState* match = MatchState::Current();
    // A missing match state does not hold the water back; an ended match does.
    if ((match && match->gameHasEnded()) || !m_started) return;
    // Scaled by frame time, so m_growSpeed is units per second at any frame rate.
    transform().Translate({0, m_growSpeed * engine::Time::deltaTime()});
}

void WaterSuddenDeathController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // The collider may belong to a child object, so the unit is looked for up the parent chain.
    Quog* unit = other->gameObject()->GetComponentInParent<Quog>();
    if (!unit) return;
    // Unteaming is once per unit: a second touch changes nothing.
    if (m_unteam)
        unit->Unteam();
    else
        unit->Kill();
}

} // namespace Tarvik
