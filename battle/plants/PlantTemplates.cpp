/*
 * Builds the arena's plants in code and registers a builder for each kind under its template path.
 * Every build reads the plant's numbers from its data asset over built-in defaults, then assembles
 * three nested objects: a root, the plant that shakes and shrinks, and the edible part with
 * trigger and Tree component. Tree relies on this nesting, since it scales its parent and destroys
 * the object above that.
 */
#include "battle/plants/PlantTemplates.h"

#include <memory>
#include <vector>

#include "battle/arena/GameLayers.h"
#include "battle/plants/Tree.h"
#include "battle/visuals/BattleVisuals.h"
#include "battle/visuals/PlantArt.h"
#include "core/settings/AssetJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Tarvik {
namespace {

using Json = AssetJson::Json;
using engine::Vector2;

// Numbers for one plant, with the trigger outline in the plant's own units and y = 0 at its foot.
struct PlantData {
    float reproductivePower = 80;
    float shrinkSpeed = 0.05f;
    std::vector<Vector2> trigger;
    Vector2 size;
};

PlantData Defaults(PlantKind kind) {
    PlantData data;
    if (kind == PlantKind::Tree) {
        // The edible outline is 1.8 wide and 2.8 high, a little smaller than the drawn 2.56 by
        // 3.2.
        data.trigger = {{-0.9f, 0}, {0.9f, 0}, {0.9f, 2.8f}, {-0.9f, 2.8f}};
        data.size = {2.56f, 3.2f};
    } else {
        data.trigger = {{-0.85f, 0}, {0.85f, 0}, {0.85f, 0.95f}, {-0.85f, 0.95f}};
        data.size = {1.92f, 1.12f};
    }
    return data;
}

// Each field falls back on its own, so an asset may give just the numbers that differ from the
// kind's defaults.
PlantData ReadPlantData(PlantKind kind) {
    PlantData data = Defaults(kind);
    const std::string asset = std::string(PlantTemplates::kDataPrefix) + engine::EnumName(kind);
    const Json* json = AssetJson::LoadAsset(asset);
    if (!json) return data;
    data.reproductivePower = AssetJson::ReadFloat(*json, "reproductivePower", data.reproductivePower, asset);
    data.shrinkSpeed = AssetJson::ReadFloat(*json, "shrinkSpeed", data.shrinkSpeed, asset);
    if (const Json* points = AssetJson::ReadArray(*json, "trigger", asset)) {
        std::vector<Vector2> outline;
        for (const Json& point : *points)
            if (point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number())
                outline.push_back({point[0].get<float>(), point[1].get<float>()});
        // Malformed points were skipped above, so comparing the counts reveals them. Four listed
        // points with one bad leave three, and the outline is rejected as a whole rather than used
        // with a corner missing.
        if (outline.size() >= 3 && outline.size() == points->size())
            data.trigger = std::move(outline);
        else
            AssetJson::LogBadField(asset, "trigger", "at least three [x, y] points");
    }
    if (const Json* size = AssetJson::ReadArray(*json, "size", asset)) {
        // The order of the tests matters: the length is checked before indexing, and the type
        // before the value is read.
        if (size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number() && (*size)[0].get<float>() > 0 &&
            (*size)[1].get<float>() > 0)
            data.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        else
            AssetJson::LogBadField(asset, "size", "two positive numbers");
    }
    return data;
}

std::shared_ptr<const engine::AnimatorController> ShakeController() {
    // Built once and shared by plants of both kinds; the static pointer keeps it alive for the
    // rest of the program.
    static std::shared_ptr<const engine::AnimatorController> shared;
    if (shared) return shared;
    auto controller = std::make_shared<engine::AnimatorController>();
    // A still state first, so a plant rests until something shakes it.
    controller->AddState("still", nullptr);
    controller->AddStates(engine::AnimationClip::Load("Animations/Tree"));
    shared = controller;
    return shared;
}

} // namespace

std::string PlantTemplates::TemplatePath(PlantKind kind) { return std::string(kTemplatePrefix) + engine::EnumName(kind); }

engine::GameObject* PlantTemplates::Build(PlantKind kind) {
    const PlantData data = ReadPlantData(kind);
    engine::GameObject* root = engine::GameObject::Create(engine::EnumName(kind));
    engine::GameObject* plant = engine::GameObject::Create("Plant");
    plant->transform().SetParent(&root->transform(), false);
    // The animator belongs on this middle object, because Tree looks for it there to play the
    // shake.
    plant->AddComponent<engine::Animator>()->SetController(ShakeController());

    engine::GameObject* edible = engine::GameObject::Create("Tree");
    // Attached before Tree is added, so that Tree finds the plant object as its parent rather than
    // falling back to itself.
    edible->transform().SetParent(&plant->transform(), false);
    edible->SetLayer(GameLayers::Layer("Trees"));
    // The collider comes before the Tree component, whose Awake searches for one and keeps it for
    // measuring the area.
    auto* trigger = edible->AddComponent<engine::PolygonCollider2D>();
    trigger->SetPoints(data.trigger);
    trigger->SetIsTrigger(true);
    auto* tree = edible->AddComponent<Tree>();
    tree->m_reproductivePower = data.reproductivePower;
    tree->m_shrinkSpeed = data.shrinkSpeed;

    if (BattleVisuals::Enabled()) PlantArt::Build(*plant, kind, data.size);
    return root;
}

void PlantTemplates::RegisterAll() {
    // The kind is captured by value, as the builder runs long after the loop variable is gone. The
    // data asset is read at each build, not at registration.
    for (PlantKind kind : engine::EnumValues<PlantKind>())
        engine::Resources::RegisterTemplate(TemplatePath(kind), [kind] { return Build(kind); });
}

} // namespace Tarvik
