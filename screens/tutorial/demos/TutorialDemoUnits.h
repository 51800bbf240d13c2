#pragma once
// What the demonstrations share: the coloured battle units they play with (templates
// "Tutorial/Demos/BlueQuog", "PinkQuog" and "RedQuog", built on the Origin battle unit) and
// the layer those units live on. The units belong to no side, so only physics moves them.
#include <string>
#include <vector>

#include "battle/arena/BattleLayers.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Tarvik {

class Quog;

class TutorialDemoUnits {
public:
    // The physics and drawing layer of every demonstration unit ("TutorialDemo" in the layer
    // data): it meets only itself, so a demonstration shown over a match touches nothing in it.
    static constexpr int kLayer = BattleLayers::kTutorialDemo;

    static constexpr const char* kBlueTemplate = "Tutorial/Demos/BlueQuog";
    static constexpr const char* kPinkTemplate = "Tutorial/Demos/PinkQuog";
    static constexpr const char* kRedTemplate = "Tutorial/Demos/RedQuog";

    // Registers the three unit templates (and the battle unit they need when the scene has not
    // registered it); safe to call again.
    static void RegisterTemplates();

    // A unit from the template at the spawn point's position and rotation, under `parent`
    // (none: the scene root), at the size factor, with itself and all its children on kLayer.
    // Null (logged) when the template is missing or builds no unit.
    static Quog* Spawn(const std::string& unitTemplate, const engine::Transform* spawn, engine::Transform* parent,
                       float sizeFactor = 1);
    static void SetLayerRecursively(engine::GameObject* object, int layer);
    // Destroys every live unit in the list and empties it.
    static void DestroyAll(std::vector<engine::Ref<Quog>>& units);
    static void DestroyUnit(engine::Ref<Quog>& unit);
};

} // namespace Tarvik
