/*
 * Gives each upgrade a fixed number and a text name. Most names are a prefix followed by a spell:
 * UnlockSpell, DecreaseSpellCost or MultiplierSpell. The numbers do not keep these groups
 * together, so code that sorts upgrades into kinds has to test members and not a range of numbers.
 */
#pragma once
// Every upgrade a creature level can grant. Settings spell them by member name.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class UpgradeID : int32_t {
    AdditionalSizesOnStart = 0,
    FullManaOnStart = 1,
    // The unlocks take 2 to 9, 22 to 24 and 28.
    UnlockSpellExplosion = 2,
    UnlockSpellGrow = 3,
    UnlockSpellImpulse = 4,
    UnlockSpellJump = 5,
    UnlockSpellOffspring = 6,
    UnlockSpellSlide = 7,
    UnlockSpellSubdivide = 8,
    UnlockSpellTower = 9,
    // The multipliers take 10 to 13 and 30. Of the spells that read SpellData::multiplier, Attract
    // has no member here.
    MultiplierSpellSubdivide = 10,
    MultiplierSpellJump = 11,
    MultiplierSpellGrow = 12,
    MultiplierCastRadius = 13,
    // The cost decreases take 14 to 21, 25 to 27 and 29.
    DecreaseSpellCostExplosion = 14,
    DecreaseSpellCostGrow = 15,
    DecreaseSpellCostImpulse = 16,
    DecreaseSpellCostJump = 17,
    DecreaseSpellCostOffspring = 18,
    DecreaseSpellCostSlide = 19,
    DecreaseSpellCostSubdivide = 20,
    DecreaseSpellCostTower = 21,
    // The upgrades say Attraction where SpellID says Attract, so cutting the prefix off does not
    // always leave a spell name: UnlockSpellAttraction would give "Attraction", which SpellID does
    // not have.
    UnlockSpellAttraction = 22,
    UnlockSpellFog = 23,
    UnlockSpellMirror = 24,
    DecreaseSpellCostAttraction = 25,
    DecreaseSpellCostFog = 26,
    DecreaseSpellCostMirror = 27,
    UnlockSpellShrink = 28,
    DecreaseSpellCostShrink = 29,
    MultiplierSpellShrink = 30,
};

} // namespace Tarvik

// The text is what settings refer to, so changing a string here cuts the link to assets that use
// the old spelling.
ENGINE_ENUM_NAMES(Tarvik::UpgradeID, {AdditionalSizesOnStart, "AdditionalSizesOnStart"},
                  {FullManaOnStart, "FullManaOnStart"}, {UnlockSpellExplosion, "UnlockSpellExplosion"},
                  {UnlockSpellGrow, "UnlockSpellGrow"}, {UnlockSpellImpulse, "UnlockSpellImpulse"},
                  {UnlockSpellJump, "UnlockSpellJump"}, {UnlockSpellOffspring, "UnlockSpellOffspring"},
                  {UnlockSpellSlide, "UnlockSpellSlide"}, {UnlockSpellSubdivide, "UnlockSpellSubdivide"},
                  {UnlockSpellTower, "UnlockSpellTower"}, {MultiplierSpellSubdivide, "MultiplierSpellSubdivide"},
                  {MultiplierSpellJump, "MultiplierSpellJump"}, {MultiplierSpellGrow, "MultiplierSpellGrow"},
                  {MultiplierCastRadius, "MultiplierCastRadius"},
                  {DecreaseSpellCostExplosion, "DecreaseSpellCostExplosion"},
                  {DecreaseSpellCostGrow, "DecreaseSpellCostGrow"},
                  {DecreaseSpellCostImpulse, "DecreaseSpellCostImpulse"},
                  {DecreaseSpellCostJump, "DecreaseSpellCostJump"},
                  {DecreaseSpellCostOffspring, "DecreaseSpellCostOffspring"},
                  {DecreaseSpellCostSlide, "DecreaseSpellCostSlide"},
                  {DecreaseSpellCostSubdivide, "DecreaseSpellCostSubdivide"},
                  {DecreaseSpellCostTower, "DecreaseSpellCostTower"},
                  {UnlockSpellAttraction, "UnlockSpellAttraction"}, {UnlockSpellFog, "UnlockSpellFog"},
                  {UnlockSpellMirror, "UnlockSpellMirror"},
                  {DecreaseSpellCostAttraction, "DecreaseSpellCostAttraction"},
                  {DecreaseSpellCostFog, "DecreaseSpellCostFog"},
                  {DecreaseSpellCostMirror, "DecreaseSpellCostMirror"},
                  {UnlockSpellShrink, "UnlockSpellShrink"}, {DecreaseSpellCostShrink, "DecreaseSpellCostShrink"},
                  {MultiplierSpellShrink, "MultiplierSpellShrink"})
