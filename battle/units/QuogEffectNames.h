#pragma once
#include "engine/core/EnumNames.h"

namespace Tarvik {

// Named effects of a unit; the unit template has one child object per name.
enum class QuogEffectNames : int {
    ParticleEffect = 0,
    ParticleEffectSubdivide = 1,
    ParticleEffectTower = 2,
    ParticleEffectShrink = 3,
    ParticleEffectGrow = 4,
    ParticleEffectLeafs = 5,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::QuogEffectNames, {ParticleEffect, "ParticleEffect"},
                  {ParticleEffectSubdivide, "ParticleEffectSubdivide"}, {ParticleEffectTower, "ParticleEffectTower"},
                  {ParticleEffectShrink, "ParticleEffectShrink"}, {ParticleEffectGrow, "ParticleEffectGrow"},
                  {ParticleEffectLeafs, "ParticleEffectLeafs"})
