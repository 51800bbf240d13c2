/*
 * Builds, for a creature type, the set of factories that add its special components to a unit's
 * game object. PartsFor picks the builder; builders with tuning read their JSON section at once
 * and capture the values in a lambda. The lambda runs later, for a unit's object, so creating a
 * unit reads no JSON. Factories that a builder leaves unset stay empty.
 */
#include "battle/units/kinds/QuogKinds.h"

#include <string>

#include "battle/units/kinds/BalloonQuog.h"
#include "battle/units/kinds/CarnivorousQuog.h"
#include "battle/units/kinds/GhostQuogPhysics.h"
#include "battle/units/kinds/GluttonQuogCollision.h"
#include "battle/units/kinds/HoverQuogPhysics.h"
#include "battle/units/kinds/HoverQuogVisual.h"
#include "battle/units/kinds/SmogQuogPhysics.h"
#include "battle/units/kinds/SpikeQuogCollision.h"
#include "battle/units/kinds/TurtleQuogCollision.h"
#include "battle/units/kinds/VirusQuog.h"
#include "core/settings/AssetJson.h"
#include "engine/core/GameObject.h"

namespace Tarvik {
namespace {

using Json = AssetJson::Json;

// The kind's section of the unit data; an empty object when there is none.
Json Section(QuogRaceID race, const char* name, std::string& where) {
    // The label is filled in before anything can fail, so callers can pass it to the field reads
    // on every path. For the glutton it is the data path followed by ".glutton".
    const std::string path = QuogTemplates::DataPath(race);
    where = path + "." + name;
    const Json* asset = AssetJson::LoadAsset(path);
    if (!asset) return Json::object();
    const Json* section = AssetJson::ReadObject(*asset, name, path);
    // Returned by value, so the caller's section does not depend on the loaded asset. The empty
    // object lets the field reads run as usual and fall back to their defaults.
    return section ? *section : Json::object();
}

// Puts a default-made curve in place of one that could not be read, so the settings hold a curve
// object either way.
engine::Curve ReadCurve(const Json& section, const char* field, const std::string& where) {
    const auto curve = AssetJson::ReadCurve(section, field, where);
    return curve ? *curve : engine::Curve{};
}

// The settings are captured by value: the lambda outlives this call, and a reference to the local
// would dangle. Without data the multiplier is 1.
QuogUnitParts BalloonParts(QuogRaceID race) {
    std::string where;
    const Json section = Section(race, "balloon", where);
    BalloonQuogSettings settings;
    settings.sizeHpMultiplier = AssetJson::ReadFloat(section, "sizeHpMultiplier", 1.0f, where);
    QuogUnitParts parts;
    parts.addQuog = [settings](engine::GameObject* go) {
        auto* quog = go->AddComponent<BalloonQuog>();
        quog->SetSettings(settings);
        return quog;
    };
    return parts;
}

// The blood upgrade is captured beside the settings because the unit takes it through a setter of
// its own. All four values fall back to 0.
QuogUnitParts CarnivorousParts(QuogRaceID race) {
    std::string where;
    const Json section = Section(race, "carnivorous", where);
    CarnivorousQuogSettings settings;
    settings.baseValue = AssetJson::ReadFloat(section, "baseValue", 0, where);
    settings.bloodUpgradeFactor = AssetJson::ReadFloat(section, "bloodUpgradeFactor", 0, where);
    settings.quogSizeFactor = AssetJson::ReadFloat(section, "quogSizeFactor", 0, where);
    const float bloodUpgrade = AssetJson::ReadFloat(section, "bloodUpgrade", 0, where);
    QuogUnitParts parts;
    parts.addQuog = [settings, bloodUpgrade](engine::GameObject* go) {
        auto* quog = go->AddComponent<CarnivorousQuog>();
        quog->SetSettings(settings);
        quog->SetBloodUpgrade(bloodUpgrade);
        return quog;
    };
    return parts;
}

// Takes no race, since this kind has no section to read; its timings are constants of VirusQuog.
QuogUnitParts VirusParts() {
    QuogUnitParts parts;
    parts.addQuog = [](engine::GameObject* go) { return go->AddComponent<VirusQuog>(); };
    return parts;
}

// The fallbacks are the initial values of the Settings struct itself, so a default is changed
// there and not here. Each field is passed in as its own fallback before being overwritten.
QuogUnitParts GhostParts(QuogRaceID race) {
    std::string where;
    const Json section = Section(race, "ghost", where);
    GhostQuogPhysics::Settings settings;
    settings.timeAfterGoingToTheVoid =
        AssetJson::ReadFloat(section, "timeAfterGoingToTheVoid", settings.timeAfterGoingToTheVoid, where);
    settings.turnOpaqueOnAllCollisions =
        AssetJson::ReadBool(section, "turnOpaqueOnAllCollisions", settings.turnOpaqueOnAllCollisions, where);
    settings.alpha = AssetJson::ReadFloat(section, "alpha", settings.alpha, where);
    settings.timeFading = AssetJson::ReadFloat(section, "timeFading", settings.timeFading, where);
    QuogUnitParts parts;
    parts.addPhysics = [settings](engine::GameObject* go) {
        auto* physics = go->AddComponent<GhostQuogPhysics>();
        physics->SetSettings(settings);
        return physics;
    };
    return parts;
}

// The one builder here that fills two parts. The physics limits the fall while the visual picks
// its clips from the speed of the body it finds, so neither needs a pointer to the other.
QuogUnitParts HoverParts() {
    QuogUnitParts parts;
    parts.addPhysics = [](engine::GameObject* go) { return go->AddComponent<HoverQuogPhysics>(); };
    parts.addVisual = [](engine::GameObject* go) { return go->AddComponent<HoverQuogVisual>(); };
    return parts;
}

// The range check sits in SetMinCollision, so a negative number that passes the read is replaced
// when a unit is created, not when the parts are built.
QuogUnitParts SmogParts(QuogRaceID race) {
    std::string where;
    const Json section = Section(race, "smog", where);
    const float minCollision = AssetJson::ReadFloat(section, "minCollision", 0, where);
    QuogUnitParts parts;
    parts.addPhysics = [minCollision](engine::GameObject* go) {
        auto* physics = go->AddComponent<SmogQuogPhysics>();
        physics->SetMinCollision(minCollision);
        return physics;
    };
    return parts;
}

// The divider falls back to the struct's own 25, and SetSettings checks it again for each unit.
QuogUnitParts GluttonParts(QuogRaceID race) {
    std::string where;
    const Json section = Section(race, "glutton", where);
    GluttonQuogCollision::Settings settings;
    settings.eatGrowFactor = ReadCurve(section, "eatGrowFactor", where);
    settings.eatOffspringFactor = ReadCurve(section, "eatOffspringFactor", where);
    settings.grassDividerToEat = AssetJson::ReadFloat(section, "grassDividerToEat", settings.grassDividerToEat, where);
    QuogUnitParts parts;
    parts.addCollision = [settings](engine::GameObject* go) {
        auto* collision = go->AddComponent<GluttonQuogCollision>();
        collision->SetSettings(settings);
        // Made inside the lambda so that each glutton has a mouth object of its own. SetMouth then
        // hides it, which matches the idle state a new collision component starts in.
        engine::GameObject* mouth = engine::GameObject::Create(GluttonQuogCollision::kMouthObjectName);
        mouth->transform().SetParent(&go->transform(), false);
        collision->SetMouth(mouth);
        return collision;
    };
    return parts;
}

// The delay is set straight after the component is added, because SpikeQuogCollision copies it
// into its timer once at the start. A delay set after that counts only from the next spell cast on
// the unit.
QuogUnitParts SpikeParts(QuogRaceID race) {
    std::string where;
    const Json section = Section(race, "spike", where);
    const float delay = AssetJson::ReadFloat(section, "timeAfterSticking", 0.5f, where);
    QuogUnitParts parts;
    parts.addCollision = [delay](engine::GameObject* go) {
        auto* collision = go->AddComponent<SpikeQuogCollision>();
        collision->SetTimeAfterSticking(delay);
        return collision;
    };
    return parts;
}

// Adding the component is enough: its HasShell override carries the whole difference.
QuogUnitParts TurtleParts() {
    QuogUnitParts parts;
    parts.addCollision = [](engine::GameObject* go) { return go->AddComponent<TurtleQuogCollision>(); };
    return parts;
}

} // namespace

// A type with a kind of its own needs a case here as well as a builder; without the case it gets
// empty parts. Hover, for example, comes back with physics and visual set and the other factories
// empty.
QuogUnitParts QuogKinds::PartsFor(QuogRaceID race) {
    switch (race) {
    case QuogRaceID::Balloon: return BalloonParts(race);
    case QuogRaceID::Carnivorous: return CarnivorousParts(race);
    case QuogRaceID::Virus: return VirusParts();
    case QuogRaceID::Ghost: return GhostParts(race);
    case QuogRaceID::Hover: return HoverParts();
    case QuogRaceID::Smog: return SmogParts(race);
    case QuogRaceID::Glutton: return GluttonParts(race);
    case QuogRaceID::Spike: return SpikeParts(race);
    case QuogRaceID::Turtle: return TurtleParts();
    default: return {};
    }
}

} // namespace Tarvik
