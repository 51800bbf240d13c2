#pragma once
// The templates of the creature UI pieces, built in code: each creature type's menu model
// ("Quogs/UI/" + type, the battle's layered art as UI images) and, per rarity, the short card
// and the information card. Colours per rarity and the model's idle clips come from the data
// asset "UI/QuogCards":
//   {"rarities": {"Rare": {"frame": "#3E8FF2", "back": "#E4F0FF", "banner": "#2467C2", "name": "Rare"}},
//    "menuModel": {"clips": ["unit_idle_1"], "leavesColor": "#7ACB4A", "expression": "Sprites/..."}}
#include <memory>
#include <string>

#include "core/catalogues/QuogRarity.h"
#include "engine/core/Color.h"

namespace engine {
class AnimatorController;
}

namespace Tarvik {

struct QuogCardLook {
    engine::Color frame{0.55f, 0.64f, 0.73f, 1};
    engine::Color back{0.93f, 0.95f, 0.96f, 1};
    engine::Color banner{0.37f, 0.45f, 0.54f, 1};
    std::string name;
};

class QuogUITemplates {
public:
    static constexpr const char* kDataPath = "UI/QuogCards";

    // Safe to call again.
    static void RegisterAll();
    static std::string ModelPath(const std::string& typeName) { return "Quogs/UI/" + typeName; }
    // The look of a rarity; a rarity the data leaves out keeps the neutral default.
    static QuogCardLook LookOf(QuogRarity rarity);
    // The menu models' clips: the data's list of the battle clips, built once per run.
    static std::shared_ptr<const engine::AnimatorController> MenuController();
};

} // namespace Tarvik
