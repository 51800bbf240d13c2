#pragma once
// Particle effect templates, registered under "Effects/<Name>" and read from the data asset
// "Battle/Effects/<Name>":
//   {"duration": 0.6, "looping": false, "startLifetime": [0.4, 0.8], "startSpeed": 2,
//    "startSize": [0.1, 0.2], "startRotation": [0, 360], "startColor": "#FFFFFF" (or two colours),
//    "gravityModifier": 0.5, "simulationSpace": "World", "maxParticles": 64, "rateOverTime": 0,
//    "bursts": [{"time": 0, "count": 12}], "shape": {"type": "Circle", "radius": 0.3, "angle": 25},
//    "colorOverLifetime": {"colorKeys": [{"color": "#FFFFFF", "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}]},
//    "sizeOverLifetime": {"keys": [...]}, "sprite": "Sprites/Quog/Leaves",
//    "sortingLayer": "Effects", "sortingOrder": 0, "scale": 1, "stopTimer": false, "playOnAwake": false}
// "stopTimer" gives the effect a HaltParticleSystemAfter, for one-shot effects that are not
// pooled; "playOnAwake" starts it as it is made (pooled effects are played by their pool).
// A number may be given as [min, max] for a random draw between the two. A missing or bad
// asset is logged and the effect keeps the engine's defaults for what it lacks.
#include <string>
#include <string_view>

#include "battle/units/QuogEffectNames.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class EffectTemplates {
public:
    static constexpr std::string_view kTemplatePrefix = "Effects/";
    static constexpr std::string_view kDataPrefix = "Battle/Effects/";
    static constexpr std::string_view kDeathEffect = "QuogDeathEffect";
    static constexpr std::string_view kBirthEffect = "QuogBirthEffect";
    // The spells' area effects.
    static constexpr std::string_view kSpellEffects[] = {"ParticleEffectExplosion", "ParticleEffectAttract",
                                                         "ParticleEffectFog", "ParticleEffectMirror"};

    // "Effects/ParticleEffectGrow" and so on.
    static std::string TemplatePath(QuogEffectNames effect);
    static std::string TemplatePath(std::string_view name);
    // The unit effects, the birth and death effects, the spells' effects; safe to call again.
    static void RegisterAll();
    // A new effect object named `name` from the data asset of that name, stopped unless the
    // asset says "playOnAwake".
    static engine::GameObject* Build(std::string_view name);
};

} // namespace Tarvik
