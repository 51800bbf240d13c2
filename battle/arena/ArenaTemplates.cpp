/*
 * Builds arena objects from JSON data assets and registers a template for each asset file found on
 * disk. RegisterAll lists the files, and each registered template calls Build when it runs. Build
 * makes the ground first, since an asset without usable ground yields no arena, then the spots,
 * the Arena component and its settings. The shapes are collected between the ground and the
 * plants, an order that decides what counts as ground. Bad list entries are logged and skipped, so
 * one broken item costs only itself.
 */
#include "battle/arena/ArenaTemplates.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "battle/arena/Arena.h"
#include "battle/arena/GameLayers.h"
#include "battle/plants/PlantTemplates.h"
#include "battle/suddendeath/SuddenDeathController.h"
#include "battle/visuals/ArenaScenery.h"
#include "battle/visuals/BattleSorting.h"
#include "battle/visuals/BattleVisuals.h"
#include "core/catalogues/AssetLists.h"
#include "core/settings/AssetJson.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ShapeRenderers.h"

namespace Tarvik {
namespace {

using Json = AssetJson::Json;
using engine::Vector2;

// Terrain draws behind the units.
constexpr float kGroundDepth = 5;

// [x, y] or {"x": x, "y": y}.
std::optional<Vector2> ReadPoint(const Json& value) {
    // Exactly two numbers are needed: [1, 2, 3] is no point, while extra keys in the object form
    // are ignored.
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        return Vector2{value[0].get<float>(), value[1].get<float>()};
    if (value.is_object()) {
        const auto x = value.find("x");
        const auto y = value.find("y");
        if (x != value.end() && y != value.end() && x->is_number() && y->is_number())
            return Vector2{x->get<float>(), y->get<float>()};
    }
    return std::nullopt;
}

// Bad elements drop out and the rest close up, so an index in the result can be lower than the one
// in the asset. The log names the asset's index.
std::vector<Vector2> ReadPoints(const Json& list, const std::string& field, std::string_view asset) {
    std::vector<Vector2> points;
    if (!list.is_array()) {
        AssetJson::LogBadField(asset, field, "a list of points");
        return points;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (const auto point = ReadPoint(list[i]))
            points.push_back(*point);
        else
            AssetJson::LogBadField(asset, AssetJson::ElementName(field, i), "a point [x, y]");
    }
    return points;
}

// Answers how many polygons were built, not how many were listed; Build takes 0 as failure.
int AddGrounds(engine::GameObject& arena, const Json& json, std::string_view asset) {
    const Json* grounds = AssetJson::ReadArray(json, "grounds", asset);
    if (!grounds) return 0;
    engine::GameObject* parent = engine::GameObject::Create("Grounds");
    parent->transform().SetParent(&arena.transform(), false);
    const int terrain = GameLayers::Terrain();
    int built = 0;
    for (size_t i = 0; i < grounds->size(); ++i) {
        const Json& ground = (*grounds)[i];
        const std::string field = AssetJson::ElementName("grounds", i);
        if (!ground.is_object()) {
            AssetJson::LogBadField(asset, field, "an object");
            continue;
        }
        const auto points = ground.find("points");
        std::vector<Vector2> outline =
            points != ground.end() ? ReadPoints(*points, field + ".points", asset) : std::vector<Vector2>{};
        // Counted after bad points have dropped out: four points with two unreadable ones leave 2,
        // and the polygon is skipped. A missing "points" field gives an empty outline and ends
        // here too.
        if (outline.size() < 3) {
            AssetJson::LogBadField(asset, field + ".points", "at least three points");
            continue;
        }
        engine::GameObject* object =
            engine::GameObject::Create(AssetJson::ReadString(ground, "name", "Ground " + std::to_string(i), asset));
        object->transform().SetParent(&parent->transform(), false);
        object->transform().SetDepth(kGroundDepth);
        object->SetLayer(terrain);
        auto* renderer = object->AddComponent<engine::PolygonRenderer>();
        renderer->SetSortingLayerName(std::string(BattleSorting::kTerrain));
        renderer->SetColor(AssetJson::ReadColor(ground, "color", engine::Color{0.35f, 0.25f, 0.15f, 1}, asset));
        renderer->SetPoints(outline);
        // The renderer gets its points before this line because the move gives the outline away.
        object->AddComponent<engine::PolygonCollider2D>()->SetPoints(std::move(outline));
        ++built;
    }
    return built;
}

// The spots parent with one child per spot; null when the field is absent.
engine::GameObject* AddSpots(engine::GameObject& arena, const Json& json, std::string_view field, const std::string& name,
                             std::string_view asset) {
    const auto list = json.find(field);
    // An absent field gives no parent, but a present field with no readable point gives a parent
    // without children. Arena::Spots2P keeps the two cases apart: none for the first, an empty
    // list for the second.
    if (list == json.end()) return nullptr;
    engine::GameObject* parent = engine::GameObject::Create(name);
    parent->transform().SetParent(&arena.transform(), false);
    const auto spots = ReadPoints(*list, std::string(field), asset);
    for (size_t i = 0; i < spots.size(); ++i) {
        engine::GameObject* spot = engine::GameObject::Create("Spot " + std::to_string(i));
        spot->transform().SetParent(&parent->transform(), false);
        spot->transform().SetLocalPosition(spots[i]);
    }
    return parent;
}

// The edible plants: {"kind": "Tree" or "Bush", "position": [x, y] (the foot), "scale": 1,
// "tag": optional, e.g. "TutorialLeaf" for the leaves a tutorial points at}.
void AddPlants(engine::GameObject& arena, const Json& json, std::string_view asset) {
    const Json* plants = AssetJson::ReadArray(json, "plants", asset);
    if (!plants) return;
    engine::GameObject* parent = engine::GameObject::Create("Plants");
    parent->transform().SetParent(&arena.transform(), false);
    for (size_t i = 0; i < plants->size(); ++i) {
        const Json& entry = (*plants)[i];
        const std::string field = AssetJson::ElementName("plants", i);
        // entry.end() stands for "no position" both when the entry is not an object and when the
        // key is missing, so the one test on the point below covers both cases and the later reads
        // can rely on an object.
        const auto position = entry.is_object() ? entry.find("position") : entry.end();
        const auto point = position != entry.end() ? ReadPoint(*position) : std::nullopt;
        if (!point) {
            AssetJson::LogBadField(asset, field + ".position", "a point [x, y]");
            continue;
        }
        const PlantKind kind = AssetJson::ReadEnum(entry, "kind", PlantKind::Bush, asset);
        const float scale = AssetJson::ReadFloat(entry, "scale", 1, asset);
        engine::GameObject* plant = PlantTemplates::Build(kind);
        plant->transform().SetParent(&parent->transform(), false);
        plant->transform().SetLocalPosition(*point);
        if (const auto tag = entry.find("tag"); tag != entry.end()) {
            if (tag->is_string())
                plant->SetTag(tag->get<std::string>());
            else
                AssetJson::LogBadField(asset, field + ".tag", "a text");
        }
        // A scale of 0 or less is logged and not applied; the plant itself stays, at the size its
        // template gave it.
        if (scale > 0)
            plant->transform().SetLocalScale({scale, scale});
        else
            AssetJson::LogBadField(asset, field + ".scale", "a positive number");
    }
}

} // namespace

// A path without the template prefix is kept whole, so "LevelOne/0" and "Arenas/LevelOne/0" both
// lead to "Battle/Arenas/LevelOne/0".
std::string ArenaTemplates::DataPathOf(std::string_view templatePath) {
    std::string_view rest = templatePath;
    if (rest.starts_with(kTemplatePrefix)) rest.remove_prefix(kTemplatePrefix.size());
    return std::string(kDataPrefix) + std::string(rest);
}

engine::GameObject* ArenaTemplates::Build(std::string_view dataPath) {
    const Json* json = AssetJson::LoadAsset(dataPath);
    if (!json) return nullptr;
    const std::string asset(dataPath);

    engine::GameObject* object = engine::GameObject::Create("Arena");
    // Children first: the arena gathers its shapes from them, as authoring does.
    if (AddGrounds(*object, *json, asset) == 0) {
        // The polygons hang from the new object, so the whole object is given up here, before any
        // Arena component exists that could claim the scene's instance.
        U::LogError("Arena asset " + asset + " has no terrain; no arena is built");
        engine::Destroy(object);
        return nullptr;
    }
    engine::GameObject* spots = AddSpots(*object, *json, "startingSpots", "StartingSpots", asset);
    engine::GameObject* spots2P = AddSpots(*object, *json, "startingSpotsTwoPlayer", "StartingSpotsTwoPlayer", asset);

    Arena* arena = object->AddComponent<Arena>();
    arena->m_startingSpotsTransform = spots;
    arena->m_startingSpotsTransformTwoPlayer = spots2P;
    // The asset path serves as the id when none is given. The id has to be read before the physics
    // material, whose fallback name is built from it: "Hill" gives "Hill ground".
    arena->m_arenaID = AssetJson::ReadString(*json, "arenaId", asset, asset);
    object->SetName("Arena " + arena->m_arenaID);
    arena->m_auxBottomCamLimitThreshold = AssetJson::ReadFloat(*json, "auxBottomCamLimitThreshold", 0, asset);
    arena->m_auxTopCamLimitThreshold = AssetJson::ReadFloat(*json, "auxTopCamLimitThreshold", 0, asset);
    arena->m_auxRightCamLimitThreshold = AssetJson::ReadFloat(*json, "auxRightCamLimitThreshold", 0, asset);
    arena->m_auxLeftCamLimitThreshold = AssetJson::ReadFloat(*json, "auxLeftCamLimitThreshold", 0, asset);
    arena->m_leavesColor = AssetJson::ReadColor(*json, "leavesColor", arena->m_leavesColor, asset);
    // Without a readable vector the component keeps its own default of (0, -9.81).
    if (const auto gravity = json->find("gravity"); gravity != json->end()) {
        if (const auto value = ReadPoint(*gravity))
            arena->m_gravity = *value;
        else
            AssetJson::LogBadField(asset, "gravity", "a vector [x, y]");
    }
    // Friction and bounciness below 0 are raised to 0, so -0.5 becomes 0; values above 1 pass
    // unchanged. The material is only stored here and reaches the colliders in Arena::Start.
    if (const Json* material = AssetJson::ReadObject(*json, "physicsMaterial", asset))
        arena->m_physicsMaterial = engine::PhysicsMaterial2D::Create(
            AssetJson::ReadString(*material, "name", arena->m_arenaID + " ground", asset),
            std::max(0.0f, AssetJson::ReadFloat(*material, "friction", engine::PhysicsMaterial2D::kDefaultFriction, asset)),
            std::max(0.0f, AssetJson::ReadFloat(*material, "bounciness", engine::PhysicsMaterial2D::kDefaultBounciness, asset)));
    // Where stalled swarms would outlast the water, the victory amount shrinks too.
    if (AssetJson::ReadBool(*json, "shrinkingTarget", false, asset)) object->AddComponent<SimpleSuddenDeathController>();
    // Works on the children present now, so the ground polygons must already hang from the arena.
    // A ground added later would be missing from the bounds and would not get the arena's
    // material.
    arena->CollectShapes();
    // After the shapes are gathered: plant triggers and dressing are not ground.
    AddPlants(*object, *json, asset);
    if (BattleVisuals::Enabled()) ArenaScenery::Decorate(*arena);

    // Too few spots are only logged and the arena is still returned. A missing "startingSpots"
    // field counts as 0 spots.
    const size_t spotCount = arena->Spots().size();
    if (spotCount < static_cast<size_t>(kMinStartSpots))
        U::LogError("Arena asset " + asset + " has " + std::to_string(spotCount) + " start spots; a match needs " +
                    std::to_string(kMinStartSpots));
    return object;
}

std::vector<std::string> ArenaTemplates::RegisterAll() {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path root = engine::Resources::DataDir() / std::string(kDataPrefix);
    // With ec passed, a failure to open or advance the folder walk is reported there instead of
    // thrown. The walk then ends, and the paths found so far are still registered.
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        U::LogError("There is no arena folder: " + root.string());
        return paths;
    }
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), root, ec);
        relative.replace_extension();
        paths.push_back(std::string(kTemplatePrefix) + relative.generic_string());
    }
    // Folder iteration has no set order; sorting makes registration repeatable. The order is by
    // text, so "Arenas/LevelOne/10" comes before "Arenas/LevelOne/2".
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        // The lambda owns its copy of the data path, because the list is handed to the caller
        // while the template may run much later. Only the path is fixed here; the asset is loaded
        // when Build runs.
        engine::Resources::RegisterTemplate(path, [dataPath = DataPathOf(path)] { return Build(dataPath); });
    }
    return paths;
}

} // namespace Tarvik
