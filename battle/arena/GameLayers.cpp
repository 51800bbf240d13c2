/*
 * Sets up the physics layers from a data asset and finds them by name. RegisterGameLayers names
 * the layers first, because the collision lists refer to them by name; ReadLists then turns those
 * lists into masks, and ApplyMatrix settles each pair of layers.
 */
#include "battle/arena/GameLayers.h"

#include <array>
#include <optional>

#include "core/catalogues/AssetLists.h"
#include "core/settings/AssetJson.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"

namespace Tarvik {
namespace {

using engine::PhysicsLayers;
using Json = AssetJson::Json;

// Answers whether at least one layer got a name. An asset that only repeats Default's own name
// therefore counts as naming none.
bool NameLayers(const Json& layers, std::string_view asset) {
    bool named = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Json& entry = layers[i];
        const auto number = entry.is_object() ? entry.find("number") : entry.end();
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (number == entry.end() || !number->is_number_integer() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            AssetJson::LogBadField(asset, AssetJson::ElementName("layers", i), "{\"number\": int, \"name\": text}");
            continue;
        }
        const int layer = number->get<int>();
        // Default keeps its name; naming it again is no change.
        if (layer == PhysicsLayers::kDefault && name->get<std::string>() == PhysicsLayers::LayerToName(layer)) continue;
        // The first name given to a number stays. This relies on the reset in RegisterGameLayers,
        // without which names from an earlier run would look like duplicates.
        if (!PhysicsLayers::LayerToName(layer).empty()) {
            U::LogError("Data asset " + std::string(asset) + ": layer " + std::to_string(layer) + " is named twice");
            continue;
        }
        named |= PhysicsLayers::SetLayerName(layer, name->get<std::string>());
    }
    return named;
}

// The listed partners of every layer that has a list; none for the others.
std::array<std::optional<engine::LayerMask>, PhysicsLayers::kCount> ReadLists(const Json& lists, std::string_view asset) {
    std::array<std::optional<engine::LayerMask>, PhysicsLayers::kCount> masks;
    for (const auto& [name, partners] : lists.items()) {
        const int layer = PhysicsLayers::NameToLayer(name);
        const std::string field = "collidesWith." + name;
        if (layer < 0) {
            AssetJson::LogBadField(asset, field, "the name of a layer");
            continue;
        }
        if (!partners.is_array()) {
            AssetJson::LogBadField(asset, field, "a list of layer names");
            continue;
        }
        // An empty list still stores a mask of 0, which is not the same as having no list: such a
        // layer collides only with layers that name it.
        engine::LayerMask mask = 0;
        for (size_t i = 0; i < partners.size(); ++i) {
            const int partner = partners[i].is_string() ? PhysicsLayers::NameToLayer(partners[i].get<std::string>()) : -1;
            if (partner < 0) {
                AssetJson::LogBadField(asset, AssetJson::ElementName(field, i), "the name of a layer");
                continue;
            }
            mask |= PhysicsLayers::MaskOf(partner);
        }
        masks[static_cast<size_t>(layer)] = mask;
    }
    return masks;
}

void ApplyMatrix(const std::array<std::optional<engine::LayerMask>, PhysicsLayers::kCount>& masks, std::string_view asset) {
    for (int a = 0; a < PhysicsLayers::kCount; ++a)
        for (int b = a; b < PhysicsLayers::kCount; ++b) {
            const auto& listA = masks[static_cast<size_t>(a)];
            const auto& listB = masks[static_cast<size_t>(b)];
            // A pair where neither layer has a list keeps the setting it had after the reset.
            if (!listA && !listB) continue;
            const bool aNamesB = listA && (*listA & PhysicsLayers::MaskOf(b));
            const bool bNamesA = listB && (*listB & PhysicsLayers::MaskOf(a));
            if (listA && listB && aNamesB != bNamesA)
                U::LogWarning("Data asset " + std::string(asset) + ": only one of " + PhysicsLayers::LayerToName(a) +
                                     " and " + PhysicsLayers::LayerToName(b) + " lists the other; they collide");
            // Once either layer has a list, one mention from either side makes the pair collide,
            // and no mention keeps it apart. If A lists only C and B has no list, A and B do not
            // collide.
            const bool collide = (!listA || aNamesB || bNamesA) && (!listB || aNamesB || bNamesA);
            PhysicsLayers::IgnoreLayerCollision(a, b, !collide);
        }
}

} // namespace

// An unknown name is logged and answered with Default, so callers always get a layer index and
// need no check for a negative one.
int GameLayers::Layer(std::string_view name) {
    const int layer = PhysicsLayers::NameToLayer(name);
    if (layer >= 0) return layer;
    U::LogError("There is no physics layer named " + std::string(name) + "; using Default");
    return PhysicsLayers::kDefault;
}

// The reset comes before the asset is loaded, so after a false answer the earlier setup is gone as
// well.
bool RegisterGameLayers(std::string_view path) {
    PhysicsLayers::Reset();
    const Json* json = AssetJson::LoadAsset(path);
    if (!json) return false;
    const Json* layers = AssetJson::ReadArray(*json, "layers", path);
    if (!layers || !NameLayers(*layers, path)) {
        U::LogError("Data asset " + std::string(path) + " names no physics layers");
        return false;
    }
    // The lists are optional: without them the names stand and the answer is still true.
    if (const Json* lists = AssetJson::ReadObject(*json, "collidesWith", path)) ApplyMatrix(ReadLists(*lists, path), path);
    return true;
}

} // namespace Tarvik
