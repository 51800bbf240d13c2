#pragma once
// The arena's edible plants as object templates "Plants/Tree" and "Plants/Bush", with their
// numbers from the data asset "Battle/Plants/<Kind>":
//   {"reproductivePower": 80, "shrinkSpeed": 0.05,
//    "trigger": [[-0.9, 0], [0.9, 0], [0.9, 2.8], [-0.9, 2.8]], "size": [2.56, 3.2]}
// The root stands where the plant's foot touches the ground. "size" is the drawn size.
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

enum class PlantKind { Tree, Bush };

class PlantTemplates {
public:
    static constexpr std::string_view kTemplatePrefix = "Plants/";
    static constexpr std::string_view kDataPrefix = "Battle/Plants/";

    static std::string TemplatePath(PlantKind kind);
    // Safe to call again.
    static void RegisterAll();
    // A new plant: root, plant object with its clip player, the Tree object with its trigger
    // on the "Trees" layer, and its art when visuals are on.
    static engine::GameObject* Build(PlantKind kind);
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::PlantKind, {Tree, "Tree"}, {Bush, "Bush"})
