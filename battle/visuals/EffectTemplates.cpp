#include "battle/visuals/EffectTemplates.h"

#include <optional>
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

std::optional<engine::Gradient> ReadGradient(const Json& json, const std::string& asset) {
    const Json* gradient = AssetJson::ReadObject(json, "colorOverLifetime", asset);
    if (!gradient) return std::nullopt;
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    if (const Json* keys = AssetJson::ReadArray(*gradient, "colorKeys", asset))
        for (size_t i = 0; i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            engine::Color color;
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

void Configure(engine::ParticleSystem& ps, engine::ParticleRenderer& renderer, engine::Transform& transform,
               const Json& json, const std::string& asset) {
    ps.duration = AssetJson::ReadFloat(json, "duration", 1, asset);
    ps.looping = AssetJson::ReadBool(json, "looping", false, asset);
    ps.startLifetime = ReadRange(json, "startLifetime", 1, asset);
    ps.startSpeed = ReadRange(json, "startSpeed", 1, asset);
    ps.startSize = ReadRange(json, "startSize", 0.2f, asset);
    ps.startRotation = ReadRange(json, "startRotation", 0, asset);
    ps.startColor = ReadColorRange(json, "startColor", asset);
    ps.gravityModifier = AssetJson::ReadFloat(json, "gravityModifier", 0, asset);
    ps.simulationSpace = AssetJson::ReadEnum(json, "simulationSpace", engine::ParticleSimulationSpace::World, asset);
    ps.maxParticles = AssetJson::ReadInt(json, "maxParticles", 100, asset);
    ps.rateOverTime = AssetJson::ReadFloat(json, "rateOverTime", 0, asset);
    if (const Json* bursts = AssetJson::ReadArray(json, "bursts", asset))
        for (const Json& burst : *bursts) {
            if (!burst.is_object()) {
                AssetJson::LogBadField(asset, "bursts", "a list of {\"time\", \"count\"}");
                continue;
            }
            ps.bursts.push_back({AssetJson::ReadFloat(burst, "time", 0, asset), AssetJson::ReadInt(burst, "count", 0, asset)});
        }
    if (const Json* shape = AssetJson::ReadObject(json, "shape", asset)) {
        ps.shape.type = AssetJson::ReadEnum(*shape, "type", ps.shape.type, asset);
        ps.shape.radius = AssetJson::ReadFloat(*shape, "radius", ps.shape.radius, asset);
        ps.shape.angle = AssetJson::ReadFloat(*shape, "angle", ps.shape.angle, asset);
    }
    ps.colorOverLifetime = ReadGradient(json, asset);
    if (const auto curve = AssetJson::ReadCurve(json, "sizeOverLifetime", asset)) ps.sizeOverLifetime = *curve;
    renderer.SetSprite(AssetJson::ReadString(json, "sprite", "", asset));
    renderer.SetSortingLayerName(AssetJson::ReadString(json, "sortingLayer", std::string(BattleSorting::kEffects), asset));
    renderer.SetSortingOrder(AssetJson::ReadInt(json, "sortingOrder", 0, asset));
    const float scale = AssetJson::ReadFloat(json, "scale", 1, asset);
    transform.SetLocalScale({scale, scale});
    if (AssetJson::ReadBool(json, "stopTimer", false, asset)) transform.gameObject()->AddComponent<HaltParticleSystemAfter>();
    if (AssetJson::ReadBool(json, "playOnAwake", false, asset)) ps.Play();
}

} // namespace

std::string EffectTemplates::TemplatePath(QuogEffectNames effect) { return TemplatePath(engine::EnumName(effect)); }

std::string EffectTemplates::TemplatePath(std::string_view name) { return std::string(kTemplatePrefix) + std::string(name); }

engine::GameObject* EffectTemplates::Build(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Create(std::string(name));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    auto* renderer = go->AddComponent<engine::ParticleRenderer>();
    const std::string asset = std::string(kDataPrefix) + std::string(name);
    if (const Json* json = AssetJson::LoadAsset(asset))
        Configure(*ps, *renderer, go->transform(), *json, asset);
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
    for (const std::string& name : names)
        engine::Resources::RegisterTemplate(TemplatePath(name), [name] { return Build(name); });
}

} // namespace Tarvik
