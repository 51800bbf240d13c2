/*
 * Turns effect data assets into particle system objects. A name leads to a JSON asset, which is
 * parsed into a Recipe, and Configure then applies that recipe to the new object's particle
 * system, renderer and transform. Parsed recipes stay in a cache shared by all builds and are
 * checked against the asset's current content, so a changed asset shows in the next object built
 * but not in existing ones. RegisterAll hands out factories that call Build by name and reads no
 * asset itself.
 */
#include "battle/visuals/EffectTemplates.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/visuals/BattleSorting.h"
#include "battle/visuals/HaltParticleSystemAfter.h"
#include "core/catalogues/AssetLists.h"
#include "core/settings/AssetJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"

namespace Tarvik {
namespace {

using Json = AssetJson::Json;

// A lone number converts to a FloatRange, so 2 yields a range made from that one value, while
// [0.4, 0.8] yields the pair. An absent field takes the fallback silently; a malformed one, such
// as a list of three numbers, takes it too but is logged.
engine::FloatRange ReadRange(const Json& json, std::string_view field, engine::FloatRange fallback,
                             const std::string& asset) {
    const auto it = json.find(field);
    if (it == json.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    AssetJson::LogBadField(asset, field, "a number or [min, max]");
    return fallback;
}

// One colour is tried before the pair, and only when both readings fail is the field logged. An
// absent or bad field gives a default ColorRange.
engine::ColorRange ReadColorRange(const Json& json, std::string_view field, const std::string& asset) {
    const auto it = json.find(field);
    if (it == json.end()) return {};
    engine::Color a, b;
    if (AssetJson::ParseColor(*it, a)) return a;
    if (it->is_array() && it->size() == 2 && AssetJson::ParseColor((*it)[0], a) && AssetJson::ParseColor((*it)[1], b))
        return {a, b};
    AssetJson::LogBadField(asset, field, "a colour or two colours");
    return {};
}

// No gradient object gives nullopt, whereas an object without usable keys still gives a gradient,
// just one with empty key lists. A bad key is logged and dropped by itself, and the keys around it
// stay.
std::optional<engine::Gradient> ReadGradient(const Json& json, const std::string& asset) {
    const Json* gradient = AssetJson::ReadObject(json, "colorOverLifetime", asset);
    if (!gradient) return std::nullopt;
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    if (const Json* keys = AssetJson::ReadArray(*gradient, "colorKeys", asset))
        for (size_t i = 0; i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            engine::Color color;
            // A key that is not an object gets end() here, just like one without a colour, so the
            // single test below covers both cases as well as an unreadable colour. That test
            // checks for end() first because an end iterator must not be dereferenced.
            const auto c = key.is_object() ? key.find("color") : key.end();
            if (c == key.end() || !AssetJson::ParseColor(*c, color)) {
                AssetJson::LogBadField(asset, AssetJson::ElementName("colorKeys", i), "{\"color\", \"time\"}");
                continue;
            }
            colors.push_back({color, AssetJson::ReadFloat(key, "time", 0, asset)});
        }
    if (const Json* keys = AssetJson::ReadArray(*gradient, "alphaKeys", asset))
        for (size_t i = 0; i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            if (!key.is_object()) {
                AssetJson::LogBadField(asset, AssetJson::ElementName("alphaKeys", i), "{\"alpha\", \"time\"}");
                continue;
            }
            alphas.push_back({AssetJson::ReadFloat(key, "alpha", 1, asset), AssetJson::ReadFloat(key, "time", 0, asset)});
        }
    return engine::Gradient(std::move(colors), std::move(alphas));
}

// What an effect's data asset sets. Pools build copies whenever they run dry, so a burst of
// deaths builds several at once: the asset is read once per content (a bad field is reported
// once, not for each copy) and each copy takes the values read.
struct Recipe {
    // ReadRecipe passes its own fallback for nearly every field, with the same values as here. A
    // default changed in only one of the two places makes them disagree, and for a parsed asset
    // the fallback in ReadRecipe is the one that counts. Only the shape falls back on the values
    // held in the struct.
    float duration = 1;
    bool looping = false;
    engine::FloatRange startLifetime = 1, startSpeed = 1, startSize = 0.2f, startRotation = 0;
    engine::ColorRange startColor;
    float gravityModifier = 0;
    engine::ParticleSimulationSpace simulationSpace = engine::ParticleSimulationSpace::World;
    int maxParticles = 100;
    float rateOverTime = 0;
    std::vector<engine::ParticleBurst> bursts;
    engine::ParticleShape shape;
    std::optional<engine::Gradient> colorOverLifetime;
    // Null when the asset gives no curve; Configure then leaves the particle system's own curve
    // alone.
    std::shared_ptr<const engine::Curve> sizeOverLifetime;
    std::string sprite;
    std::string sortingLayer{BattleSorting::kEffects};
    int sortingOrder = 0;
    float scale = 1;
    bool stopTimer = false;
    bool playOnAwake = false;
};

Recipe ReadRecipe(const Json& json, const std::string& asset) {
    Recipe r;
    r.duration = AssetJson::ReadFloat(json, "duration", 1, asset);
    r.looping = AssetJson::ReadBool(json, "looping", false, asset);
    r.startLifetime = ReadRange(json, "startLifetime", 1, asset);
    r.startSpeed = ReadRange(json, "startSpeed", 1, asset);
    r.startSize = ReadRange(json, "startSize", 0.2f, asset);
    r.startRotation = ReadRange(json, "startRotation", 0, asset);
    r.startColor = ReadColorRange(json, "startColor", asset);
    r.gravityModifier = AssetJson::ReadFloat(json, "gravityModifier", 0, asset);
    r.simulationSpace = AssetJson::ReadEnum(json, "simulationSpace", engine::ParticleSimulationSpace::World, asset);
    r.maxParticles = AssetJson::ReadInt(json, "maxParticles", 100, asset);
    r.rateOverTime = AssetJson::ReadFloat(json, "rateOverTime", 0, asset);
    if (const Json* bursts = AssetJson::ReadArray(json, "bursts", asset))
        for (const Json& burst : *bursts) {
            if (!burst.is_object()) {
                AssetJson::LogBadField(asset, "bursts", "a list of {\"time\", \"count\"}");
                continue;
            }
            // Either field may be left out: {"count": 12} is a burst of 12 at time 0, while
            // {"time": 0.5} alone gives a count of 0.
            r.bursts.push_back({AssetJson::ReadFloat(burst, "time", 0, asset), AssetJson::ReadInt(burst, "count", 0, asset)});
        }
    if (const Json* shape = AssetJson::ReadObject(json, "shape", asset)) {
        // The shape's current values serve as fallbacks, so {"radius": 0.3} changes the radius and
        // leaves type and angle as the engine's shape has them.
        r.shape.type = AssetJson::ReadEnum(*shape, "type", r.shape.type, asset);
        r.shape.radius = AssetJson::ReadFloat(*shape, "radius", r.shape.radius, asset);
        r.shape.angle = AssetJson::ReadFloat(*shape, "angle", r.shape.angle, asset);
    }
    r.colorOverLifetime = ReadGradient(json, asset);
    r.sizeOverLifetime = AssetJson::ReadCurve(json, "sizeOverLifetime", asset);
    r.sprite = AssetJson::ReadString(json, "sprite", "", asset);
    r.sortingLayer = AssetJson::ReadString(json, "sortingLayer", std::string(BattleSorting::kEffects), asset);
    r.sortingOrder = AssetJson::ReadInt(json, "sortingOrder", 0, asset);
    r.scale = AssetJson::ReadFloat(json, "scale", 1, asset);
    r.stopTimer = AssetJson::ReadBool(json, "stopTimer", false, asset);
    r.playOnAwake = AssetJson::ReadBool(json, "playOnAwake", false, asset);
    return r;
}

// Null when the asset is missing. Read again when its content changed.
const Recipe* RecipeOf(const std::string& asset) {
    // Keyed by asset path, each entry keeps a copy of the JSON beside the recipe made from it. The
    // pointer returned stays valid when other assets are added, since map nodes do not move, but a
    // re-read of the same asset overwrites the recipe behind it. Use it at once, as Build does,
    // rather than storing it.
    static std::map<std::string, std::pair<Json, Recipe>> read;
    const Json* json = AssetJson::LoadAsset(asset);
    if (!json) return nullptr;
    auto it = read.find(asset);
    // The JSON is compared by value, so an unchanged asset costs a comparison but no second parse
    // and no repeated field reports. insert_or_assign serves both the first read and a changed
    // asset.
    if (it == read.end() || it->second.first != *json)
        it = read.insert_or_assign(asset, std::pair{*json, ReadRecipe(*json, asset)}).first;
    return &it->second.second;
}

void Configure(engine::ParticleSystem& ps, engine::ParticleRenderer& renderer, engine::Transform& transform,
               const Recipe& r) {
    ps.duration = r.duration;
    ps.looping = r.looping;
    ps.startLifetime = r.startLifetime;
    ps.startSpeed = r.startSpeed;
    ps.startSize = r.startSize;
    ps.startRotation = r.startRotation;
    ps.startColor = r.startColor;
    ps.gravityModifier = r.gravityModifier;
    ps.simulationSpace = r.simulationSpace;
    ps.maxParticles = r.maxParticles;
    ps.rateOverTime = r.rateOverTime;
    ps.bursts = r.bursts;
    ps.shape = r.shape;
    ps.colorOverLifetime = r.colorOverLifetime;
    // Unlike the colour gradient above, which is assigned even when it is empty, the curve is
    // copied only when there is one to dereference.
    if (r.sizeOverLifetime) ps.sizeOverLifetime = *r.sizeOverLifetime;
    renderer.SetSprite(r.sprite);
    renderer.SetSortingLayerName(r.sortingLayer);
    renderer.SetSortingOrder(r.sortingOrder);
    transform.SetLocalScale({r.scale, r.scale});
    // Adding the component starts no countdown; that begins when Setup is called on it with a
    // time.
    if (r.stopTimer) transform.gameObject()->AddComponent<HaltParticleSystemAfter>();
    // Playing comes last, so the system starts with all the values above already in place.
    if (r.playOnAwake) ps.Play();
}

} // namespace

std::string EffectTemplates::TemplatePath(QuogEffectNames effect) { return TemplatePath(engine::EnumName(effect)); }

std::string EffectTemplates::TemplatePath(std::string_view name) { return std::string(kTemplatePrefix) + std::string(name); }

engine::GameObject* EffectTemplates::Build(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Create(std::string(name));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    auto* renderer = go->AddComponent<engine::ParticleRenderer>();
    // Both components exist before the asset is looked up, so a missing asset still gives a
    // complete effect object. It keeps the engine's defaults and is only moved to the effects
    // sorting layer.
    if (const Recipe* recipe = RecipeOf(std::string(kDataPrefix) + std::string(name)))
        Configure(*ps, *renderer, go->transform(), *recipe);
    else
        renderer->SetSortingLayerName(std::string(BattleSorting::kEffects));
    return go;
}

void EffectTemplates::RegisterAll() {
    std::vector<std::string> names;
    for (QuogEffectNames effect : engine::EnumValues<QuogEffectNames>()) names.push_back(engine::EnumName(effect));
    names.emplace_back(kDeathEffect);
    names.emplace_back(kBirthEffect);
    for (std::string_view spellEffect : kSpellEffects) names.emplace_back(spellEffect);
    // The factory captures its name by value because the list is gone once this method returns.
    // One name serves both prefixes: "Effects/QuogDeathEffect" is built from the asset
    // "Battle/Effects/QuogDeathEffect".
    for (const std::string& name : names)
        engine::Resources::RegisterTemplate(TemplatePath(name), [name] { return Build(name); });
}

} // namespace Tarvik
