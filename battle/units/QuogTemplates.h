#pragma once
// The battle unit templates, one per creature type, registered under the resource path that
// the creature catalogue names ("Quogs/Battle/<Type>"). One shared builder makes every unit;
// its numbers come from the data asset "Battle/Units/<Type>":
//   {"body": {"shape": "circle", "radius": 0.5}          (or "box" with "size": [w, h],
//                                                          or "polygon" with "points": [[x, y], ...])
//    "mass": 1, "friction": 0.4, "bounciness": 0, "linearDrag": 0.1, "angularDrag": 0.5,
//    "box": [1, 1], "selectionRadius": 0.5}
// A missing or malformed asset is logged and the unit gets the defaults above.
#include <functional>

#include "core/catalogues/QuogRaceID.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Tarvik {

class Quog;
class QuogCollision;
class QuogPhysics;
class QuogVisual;

// Which component classes a creature type's units carry; the special kinds put their
// subclasses here. Empty entries add the base class.
struct QuogUnitParts {
    std::function<Quog*(engine::GameObject*)> addQuog;
    std::function<QuogPhysics*(engine::GameObject*)> addPhysics;
    std::function<QuogCollision*(engine::GameObject*)> addCollision;
    std::function<QuogVisual*(engine::GameObject*)> addVisual;
};

class QuogTemplates {
public:
    // Registers every creature type with its kind's parts (base parts for plain types).
    static void RegisterAll();
    // Registers (or replaces) one creature type's template.
    static void Register(QuogRaceID race, QuogUnitParts parts = {});
    static std::string TemplatePath(QuogRaceID race);
    static std::string DataPath(QuogRaceID race);
};

} // namespace Tarvik
