#include "battle/match/GameplayScene.h"

#include "battle/ai/AIAgentTemplate.h"
#include "battle/match/Arena.h"
#include "battle/match/BattleLayers.h"
#include "battle/match/BoxArena.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchMetagame.h"
#include "battle/plants/PlantTemplates.h"
#include "battle/spells/FingerCircle.h"
#include "battle/spells/kinds/SpellKinds.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "battle/suddendeath/WaterSuddenDeathController.h"
#include "battle/units/QuogTemplates.h"
#include "battle/visuals/BattleVisuals.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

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
}

GameManager* GameplayScene::Build(const ArenaBuilder& arenaBuilder) {
    RegisterBattleResources();
    if (arenaBuilder)
        arenaBuilder();
    else if (!Arena::Instance() && !MatchMetagame::Get().CurrentArena())
        BuildBoxArena();
    BattleVisuals::BuildScene();
    engine::GameObject::Create("SuddenDeathTimer")->AddComponent<SuddenDeathTimer>();
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    return go->AddComponent<GameManager>();
}

void GameplayScene::Register(ArenaBuilder arenaBuilder) {
    engine::SceneManager::Register(kName, [arenaBuilder] { Build(arenaBuilder); });
}

} // namespace Tarvik
