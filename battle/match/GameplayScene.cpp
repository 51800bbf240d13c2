/*
 * Assembles the battle scene in dependency order. Layers and templates are registered first, then
 * the arena and visuals are built, and the match controller is created and handed its camera,
 * overlay and HUD. Register stores the same assembly under the scene's name, while Build can also
 * be called directly and returns the controller.
 */
#include "battle/match/GameplayScene.h"

#include "battle/ai/AIAgentTemplate.h"
#include "battle/hud/BattleHUD.h"
#include "battle/hud/GUIManager.h"
#include "battle/arena/Arena.h"
#include "battle/arena/BattleLayers.h"
#include "battle/arena/BoxArena.h"
#include "battle/camera/CamController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchMetagame.h"
#include "battle/plants/PlantTemplates.h"
#include "battle/spells/FingerCircle.h"
#include "battle/spells/kinds/SpellKinds.h"
#include "battle/suddendeath/WaterSuddenDeathController.h"
#include "battle/units/QuogTemplates.h"
#include "battle/visuals/BattleVisuals.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Tarvik {

void GameplayScene::RegisterBattleResources() {
    BattleLayers::Setup();
    BattleVisuals::RegisterResources();
    QuogTemplates::RegisterAll();
    FingerCircle::RegisterTemplates();
    PlantTemplates::RegisterAll();
    WaterSuddenDeathController::RegisterTemplate();
    SpellKinds::RegisterAll();
    AIAgentTemplate::RegisterTemplate();
    BattleHUD::RegisterTemplates();
}

GameManager* GameplayScene::Build(const ArenaBuilder& arenaBuilder) {
    RegisterBattleResources();
    // A given builder always wins. The box arena is made only when no arena exists in the scene or
    // in the meta-game.
    if (arenaBuilder)
        arenaBuilder();
    else if (!Arena::Instance() && !MatchMetagame::Get().CurrentArena())
        BuildBoxArena();
    BattleVisuals::BuildScene();
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    auto* match = go->AddComponent<GameManager>();
    match->QuogSounds = {"pop"};
    // The HUD and the camera are built headless too: only drawing is skipped, so a match
    // plays the same with or without a display.
    engine::Camera* camera = engine::Camera::main();
    // An existing main camera is reused with its own position and size; the start values apply
    // only to one created here.
    if (!camera) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->transform().SetPosition(kCameraStart);
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kCameraSize);
    }
    CamController* controller = camera->GetComponent<CamController>();
    // A controller already on the camera keeps its tuning. A new one gets a curve running from 0
    // to 1 over 1.2 seconds, flat at both ends.
    if (!controller) {
        controller = camera->gameObject()->AddComponent<CamController>();
        controller->m_camSpeedWithoutAnimCurve = kIntroSweepSpeed;
        // Eases in and out.
        controller->_cameraAnimationCurve = engine::Curve({{0, 0, 0, 0}, {kCameraMoveSeconds, 1, 0, 0}});
    }
    // The wiring must be done before the match's Start, whose Setup uses the camera and the HUD.
    match->SetCameraController(controller);
    engine::GameObject* overlay = engine::GameObject::Create("GameplayOverlay");
    // World-placed hints over the arena (the tutorial's leaf hints) go under "Content".
    engine::GameObject::Create(kHintsParentName)->transform().SetParent(&overlay->transform(), false);
    match->SetOverlayCanvas(overlay);
    match->SetHUD(BattleHUD::Build());
    return match;
}

void GameplayScene::Register(ArenaBuilder arenaBuilder) {
    // The builder is captured by value, so it remains usable whenever the scene is loaded later.
    engine::SceneManager::Register(kName, [arenaBuilder] { Build(arenaBuilder); });
}

} // namespace Tarvik
