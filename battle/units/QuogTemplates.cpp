/*
 * Builds battle units from JSON numbers and from the component factories of each kind. Register
 * ties a race and its parts to a template path; when that template runs, BuildUnit takes the
 * race's numbers, makes the body, collider, measuring box and selection area, adds the components
 * and links them to each other. Fields are checked one by one and fall back singly, so one bad
 * number does not spoil the rest of an asset. Parsed numbers are cached and shared by units of the
 * same race until the asset's content changes.
 */
#include "battle/units/QuogTemplates.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/arena/BattleLayers.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogInteractive.h"
#include "battle/units/QuogPhysics.h"
#include "battle/units/QuogVisual.h"
#include "battle/units/kinds/QuogKinds.h"
#include "battle/visuals/BattleVisuals.h"
#include "battle/visuals/QuogArt.h"
#include "core/settings/AssetJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik {
namespace {

// The initial values double as the fallbacks handed to the readers below. Of radius, size and
// points only the one that belongs to shape is used, and points is filled only together with
// Shape::Polygon.
struct UnitData {
    enum class Shape { Circle, Box, Polygon };
    Shape shape = Shape::Circle;
    float radius = 0.5f;
    engine::Vector2 size{1, 1};
    std::vector<engine::Vector2> points;
    float mass = 1;
    float friction = 0.4f;
    float bounciness = 0;
    float linearDrag = 0.1f;
    float angularDrag = 0.5f;
    engine::Vector2 box{1, 1};
    float selectionRadius = 0.5f;
};

// No unit measures, weighs or drags more than this: beyond it Box2D's mass and
// inertia of the body overflow and it asserts.
constexpr float kLargestUnitNumber = 1000;

// Accepts negative values, which polygon points need; readers that want a positive number test the
// sign themselves. NaN fails, since comparing it gives false.
bool InRange(double value) { return std::fabs(value) <= kLargestUnitNumber; }

bool ReadPair(const AssetJson::Json& value, engine::Vector2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    // Tested as double before narrowing: converting a double beyond float's range, such as 1e300,
    // is undefined behaviour.
    if (!InRange(value[0].get<double>()) || !InRange(value[1].get<double>())) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

engine::Vector2 ReadPairField(const AssetJson::Json& object, const char* field, engine::Vector2 fallback,
                              const std::string& asset) {
    const auto it = object.find(field);
    // An absent field takes the fallback quietly; only a field that is present and bad gets
    // logged.
    if (it == object.end()) return fallback;
    engine::Vector2 value;
    if (ReadPair(*it, value) && value.x > 0 && value.y > 0) return value;
    AssetJson::LogBadField(asset, field, "two positive numbers of at most 1000");
    return fallback;
}

float ReadPositive(const AssetJson::Json& object, const char* field, float fallback, const std::string& asset) {
    const float value = AssetJson::ReadFloat(object, field, fallback, asset);
    if (value > 0 && InRange(value)) return value;
    AssetJson::LogBadField(asset, field, "a positive number of at most 1000");
    return fallback;
}

float ReadNonNegative(const AssetJson::Json& object, const char* field, float fallback, const std::string& asset) {
    const float value = AssetJson::ReadFloat(object, field, fallback, asset);
    // Zero passes here, unlike in ReadPositive: a unit may have no friction, bounce or drag, but
    // not a mass or radius of 0.
    if (value >= 0 && InRange(value)) return value;
    AssetJson::LogBadField(asset, field, "a number from 0 to 1000");
    return fallback;
}

UnitData ReadUnitData(const AssetJson::Json& json, const std::string& path) {
    UnitData data;
    if (const AssetJson::Json* body = AssetJson::ReadObject(json, "body", path)) {
        const std::string shape = AssetJson::ReadString(*body, "shape", "circle", path + ".body");
        if (shape == "circle") {
            data.radius = ReadPositive(*body, "radius", data.radius, path + ".body");
        } else if (shape == "box") {
            data.shape = UnitData::Shape::Box;
            data.size = ReadPairField(*body, "size", data.size, path + ".body");
        } else if (shape == "polygon") {
            const AssetJson::Json* points = AssetJson::ReadArray(*body, "points", path + ".body");
            std::vector<engine::Vector2> outline;
            bool good = points && points->size() >= 3;
            // The loop ends at the first bad pair. Points gather in a local outline, so a
            // half-read polygon never reaches the data; the unit then stays a circle with the
            // default radius of 0.5.
            for (size_t i = 0; good && i < points->size(); ++i) {
                engine::Vector2 p;
                good = ReadPair((*points)[i], p);
                outline.push_back(p);
            }
            if (good) {
                data.shape = UnitData::Shape::Polygon;
                data.points = std::move(outline);
            } else {
                AssetJson::LogBadField(path + ".body", "points", "at least three [x, y] pairs");
            }
        } else {
            // The shape is still Circle at this point, and a radius given beside an unknown shape
            // is not read.
            AssetJson::LogBadField(path + ".body", "shape", "\"circle\", \"box\" or \"polygon\"");
        }
    }
    // These fields sit at the top level of the asset, next to body, so they are read even when
    // body is missing or malformed.
    data.mass = ReadPositive(json, "mass", data.mass, path);
    data.friction = ReadNonNegative(json, "friction", data.friction, path);
    data.bounciness = ReadNonNegative(json, "bounciness", data.bounciness, path);
    data.linearDrag = ReadNonNegative(json, "linearDrag", data.linearDrag, path);
    data.angularDrag = ReadNonNegative(json, "angularDrag", data.angularDrag, path);
    data.box = ReadPairField(json, "box", data.box, path);
    data.selectionRadius = ReadPositive(json, "selectionRadius", data.selectionRadius, path);
    return data;
}

// Read once per content of the asset rather than once per unit, so a damaged asset is
// reported once and not for each of hundreds of units.
UnitData UnitDataOf(QuogRaceID race) {
    // Each entry keeps a copy of the JSON beside the numbers parsed from it, to compare with what
    // the loader returns next time.
    static std::map<std::string, std::pair<AssetJson::Json, UnitData>> read;
    const std::string path = QuogTemplates::DataPath(race);
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return {};
    auto it = read.find(path);
    // Comparing the content rather than the pointer notices an asset loaded again with new
    // numbers; insert_or_assign then replaces the stale entry.
    if (it == read.end() || it->second.first != *json)
        it = read.insert_or_assign(path, std::pair{*json, ReadUnitData(*json, path)}).first;
    return it->second.second;
}

template <class T>
T* AddPart(engine::GameObject* go, const std::function<T*(engine::GameObject*)>& add) {
    // Falls back to T itself both when no factory is set and when the factory returns null, so a
    // kind's factory may decline to add its own subclass.
    if (add)
        if (T* part = add(go)) return part;
    return go->AddComponent<T>();
}

engine::GameObject* BuildUnit(QuogRaceID race, const QuogUnitParts& parts) {
    const UnitData data = UnitDataOf(race);
    engine::GameObject* go = engine::GameObject::Create("Quog " + engine::EnumName(race));
    go->SetTag(QuogCollision::BOX_TAG);

    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetMass(data.mass);
    body->SetLinearDrag(data.linearDrag);
    body->SetAngularDrag(data.angularDrag);
    // Points to whichever shape the switch makes, so physics and collision can be set up without
    // knowing which one it is.
    engine::Collider2D* collider = nullptr;
    switch (data.shape) {
    case UnitData::Shape::Circle: {
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(data.radius);
        collider = circle;
        break;
    }
    case UnitData::Shape::Box: {
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(data.size);
        collider = box;
        break;
    }
    case UnitData::Shape::Polygon: {
        auto* polygon = go->AddComponent<engine::PolygonCollider2D>();
        polygon->SetPoints(data.points);
        collider = polygon;
        break;
    }
    }

    // The box measures the unit for stacking; it takes no part in the simulation.
    engine::GameObject* boxObject = engine::GameObject::Create("Box");
    boxObject->transform().SetParent(&go->transform(), false);
    auto* box = boxObject->AddComponent<engine::BoxCollider2D>();
    box->SetSize(data.box);
    box->SetEnabled(false);

    // The selection trigger meets spell circles only.
    engine::GameObject* selection = engine::GameObject::Create("Selection");
    selection->transform().SetParent(&go->transform(), false);
    selection->SetLayer(BattleLayers::QuogSelection());
    auto* area = selection->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(data.selectionRadius);
    area->SetIsTrigger(true);

    QuogPhysics* physics = AddPart(go, parts.addPhysics);
    // Friction and bounciness from the asset reach the collider through this material, which Setup
    // clones.
    physics->Setup(body, collider, engine::PhysicsMaterial2D::Create("Quog", data.friction, data.bounciness));
    QuogCollision* collision = AddPart(go, parts.addCollision);
    auto* interactive = go->AddComponent<QuogInteractive>();
    QuogVisual* visual = AddPart(go, parts.addVisual);
    Quog* quog = AddPart(go, parts.addQuog);
    // Linking waits until the parts exist, because these calls take pointers to one another's
    // components. Physics could be set up earlier, as it needs only the body, the collider and a
    // material.
    collision->Setup(quog, physics, visual, collider);
    interactive->Setup(quog, visual);
    quog->LinkComponents(physics, collision, visual, body, box);
    // Comes last, since the art is built onto the finished object and its visual. With visuals
    // off, QuogVisual receives no parts here, and its colouring and per-frame methods return
    // early.
    if (BattleVisuals::Enabled()) QuogArt::Build(*go, race, *visual);
    return go;
}

} // namespace

// Both paths end in the enum member's name, so renaming a race also changes which template and
// which asset are looked up.
std::string QuogTemplates::TemplatePath(QuogRaceID race) { return "Quogs/Battle/" + engine::EnumName(race); }
std::string QuogTemplates::DataPath(QuogRaceID race) { return "Battle/Units/" + engine::EnumName(race); }

void QuogTemplates::Register(QuogRaceID race, QuogUnitParts parts) {
    // The race and parts are captured by copy because the template outlives this call. The asset
    // is read when a unit is built, not on registration.
    engine::Resources::RegisterTemplate(TemplatePath(race), [race, parts] { return BuildUnit(race, parts); });
}

void QuogTemplates::RegisterAll() {
    for (QuogRaceID race : engine::EnumValues<QuogRaceID>()) Register(race, QuogKinds::PartsFor(race));
}

} // namespace Tarvik
