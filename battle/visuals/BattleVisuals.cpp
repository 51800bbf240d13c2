/*
 * Prepares what battle effects draw with, in two stages. RegisterResources sets up the sorting
 * layers, materials and effect templates; BuildScene then creates the pool objects, which refer to
 * their templates by path. Only the second stage obeys the enabled switch.
 */
#include "battle/visuals/BattleVisuals.h"

#include <string>

#include "battle/visuals/BattleSorting.h"
#include "battle/visuals/EffectTemplates.h"
#include "battle/visuals/ParticleEmitterPool.h"
#include "battle/visuals/PoolLocator.h"
#include "core/settings/AssetJson.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Tarvik {
namespace {
// One switch for the whole process, read when BuildScene runs; turning it off later leaves pools
// already built in place.
bool g_enabled = true;
} // namespace

bool BattleVisuals::Enabled() { return g_enabled; }
void BattleVisuals::SetEnabled(bool enabled) { g_enabled = enabled; }

void BattleVisuals::RegisterMaterials() {
    const AssetJson::Json* json = AssetJson::LoadAsset(kMaterialsPath);
    if (!json) return;
    const AssetJson::Json* materials = AssetJson::ReadObject(*json, "materials", kMaterialsPath);
    if (!materials) return;
    for (const auto& [name, values] : materials->items()) {
        // A bad entry costs only itself: it is logged and the remaining materials are still read.
        if (!values.is_object()) {
            AssetJson::LogBadField(kMaterialsPath, "materials." + name, "an object of values");
            continue;
        }
        engine::Material material(name);
        for (const auto& [key, value] : values.items()) {
            engine::Color color;
            // The JSON form of a value decides its kind, not its key: a number becomes a float,
            // and anything else must parse as a colour. A value that does neither is logged, and
            // the material is still registered without it.
            if (value.is_number())
                material.SetFloat(key, value.get<float>());
            else if (AssetJson::ParseColor(value, color))
                material.SetColor(key, color);
            else
                AssetJson::LogBadField(kMaterialsPath, "materials." + name + "." + key, "a number or a colour");
        }
        engine::Materials::Register(name, std::move(material));
    }
}

void BattleVisuals::RegisterResources() {
    BattleSorting::Setup();
    RegisterMaterials();
    EffectTemplates::RegisterAll();
}

void BattleVisuals::BuildScene() {
    if (!g_enabled) return;
    engine::GameObject* go = engine::GameObject::Create("PoolLocator");
    auto* locator = go->AddComponent<PoolLocator>();
    const auto pool = [go](const char* name, std::string_view effect) {
        engine::GameObject* poolObject = engine::GameObject::Create(name);
        poolObject->transform().SetParent(&go->transform(), false);
        auto* pool = poolObject->AddComponent<ParticleEmitterPool>();
        pool->m_effectTemplate = EffectTemplates::TemplatePath(effect);
        return pool;
    };
    locator->QuogDeathEffectPool = pool("QuogDeathEffectPool", EffectTemplates::kDeathEffect);
    locator->QuogBirthEffectPool = pool("QuogBirthEffectPool", EffectTemplates::kBirthEffect);
}

} // namespace Tarvik
