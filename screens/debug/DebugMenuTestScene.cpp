#include "screens/debug/DebugMenuTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "screens/debug/DebugMenu.h"
#include "screens/debug/DebugMenuController.h"

namespace Tarvik {

void DebugMenuTestScene::Register() { engine::SceneManager::Register(kName, [] { Build(); }); }

DebugMenuController* DebugMenuTestScene::Build() {
    engine::GameObject* root = engine::GameObject::Create("DebugMenuController");
    auto* controller = root->AddComponent<DebugMenuController>();
    engine::GameObject* canvas = engine::GameObject::Create("DebugCanvas");
    canvas->transform().SetParent(&root->transform());
    // Hidden before the menu is added, so it draws nothing until a series opens it.
    canvas->SetActive(false);
    canvas->AddComponent<DebugMenu>();
    controller->SetDebugCanvas(canvas);
    return controller;
}

} // namespace Tarvik
