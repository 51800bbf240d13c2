/*
 * Makes the coloured units of the demonstrations and takes them away again. RegisterTemplates ties
 * a colour preset to each template name, and BuildColoured applies it to a fresh Origin unit.
 * Spawn instantiates such a template, then places, sizes and layers the result. Callers keep units
 * in Refs and hand these to DestroyUnit or DestroyAll, which also empty them.
 */
#include "screens/tutorial/demos/TutorialDemoUnits.h"

#include "battle/units/Quog.h"
#include "battle/units/QuogTemplates.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Tarvik {
namespace {

engine::GameObject* BuildColoured(const QuogColorPreset& preset) {
    const std::string unit = QuogTemplates::TemplatePath(QuogRaceID::Origin);
    // Checked when a unit is built, not at registration, so battle templates the scene has
    // registered by then are left alone.
    if (!engine::Resources::HasTemplate(unit)) QuogTemplates::RegisterAll();
    engine::GameObject* go = engine::Resources::Instantiate(unit);
    if (!go) return nullptr;
    if (auto* visual = go->GetComponent<QuogVisual>()) {
        visual->SetVisualInfo(QuogLoadingInfo::GetVisualInfo(QuogRaceID::Origin));
        visual->SetColorPreset(preset);
    }
    return go;
}

} // namespace

void TutorialDemoUnits::RegisterTemplates() {
    const engine::Color eye{1, 1, 1, 1};
    // Captured by value because the builder runs after this function has returned, when a
    // reference to the local colour would dangle.
    engine::Resources::RegisterTemplate(kBlueTemplate, [eye] {
        return BuildColoured({{0.29f, 0.66f, 0.81f, 1}, eye, {0.06f, 0.15f, 0.2f, 1}});
    });
    engine::Resources::RegisterTemplate(kPinkTemplate, [eye] {
        return BuildColoured({{0.95f, 0.55f, 0.78f, 1}, eye, {0.18f, 0.05f, 0.1f, 1}});
    });
    engine::Resources::RegisterTemplate(kRedTemplate, [eye] {
        return BuildColoured({{0.86f, 0.24f, 0.22f, 1}, eye, {0.2f, 0.04f, 0.04f, 1}});
    });
}

void TutorialDemoUnits::SetLayerRecursively(engine::GameObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    // Setting the layer on an object does not reach its children, so the whole tree is walked; a
    // child left out would not be drawn by the demonstration's view.
    for (engine::Transform* child : object->transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

Quog* TutorialDemoUnits::Spawn(const std::string& unitTemplate, const engine::Transform* spawn, engine::Transform* parent,
                               float sizeFactor) {
    engine::GameObject* go = engine::Resources::Instantiate(unitTemplate);
    Quog* unit = go ? go->GetComponent<Quog>() : nullptr;
    if (!unit) {
        U::LogError("A tutorial demonstration's unit template '" + unitTemplate + "' builds no unit");
        // An object without a Quog is of no use to the caller, who gets null and could not remove
        // it, so it is destroyed here.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // Parenting comes before placing: the position and rotation set below are the spawn point's
    // own, and a later change of parent that keeps local values would move the unit off it.
    // Without a spawn point the unit stays where its template put it.
    if (parent) go->transform().SetParent(parent, false);
    if (spawn) {
        go->transform().SetPosition(spawn->position());
        go->transform().SetRotation(spawn->rotation());
    }
    unit->SetSizeFactor(sizeFactor);
    SetLayerRecursively(go, kLayer);
    return unit;
}

void TutorialDemoUnits::DestroyUnit(engine::Ref<Quog>& unit) {
    // The Ref is empty once its unit is gone, so a unit already destroyed elsewhere is passed
    // over.
    if (unit) engine::Destroy(unit->gameObject());
    unit.Reset();
}

void TutorialDemoUnits::DestroyAll(std::vector<engine::Ref<Quog>>& units) {
    for (engine::Ref<Quog>& unit : units) DestroyUnit(unit);
    units.clear();
}

} // namespace Tarvik
