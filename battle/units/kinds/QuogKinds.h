#pragma once
// The special unit kinds of the creature types that change behaviour, not only data:
// Balloon, Carnivorous and Virus replace the unit itself; Ghost, Hover and Smog its physics;
// Glutton, Spike and Turtle its collision; Hover also its visual. Their tuning sits in a
// section of the creature type's unit data ("Battle/Units/<Type>"):
//   "balloon":     {"sizeHpMultiplier": 1.5}
//   "carnivorous": {"baseValue": 10, "bloodUpgrade": 1, "bloodUpgradeFactor": 5, "quogSizeFactor": 5}
//   "ghost":       {"timeAfterGoingToTheVoid": 3, "turnOpaqueOnAllCollisions": true,
//                   "alpha": 0.5, "timeFading": 0.5}
//   "smog":        {"minCollision": 2}
//   "glutton":     {"eatGrowFactor": <curve>, "eatOffspringFactor": <curve>, "grassDividerToEat": 25}
//   "spike":       {"timeAfterSticking": 0.5}
// A missing section or field keeps the kind's default; a bad value is logged and replaced.
#include "battle/units/QuogTemplates.h"
#include "core/catalogues/QuogRaceID.h"

namespace Tarvik {

class QuogKinds {
public:
    // The parts a creature type's units carry, with the tuning read now from its unit data;
    // empty (base) parts for the types without a kind of their own.
    static QuogUnitParts PartsFor(QuogRaceID race);
};

} // namespace Tarvik
