#pragma once
// Arena templates. The arena resource path "Arenas/<World>/<n>" (as the world catalogue names
// it) is built from the data asset "Battle/Arenas/<World>/<n>": terrain polygons in world
// coordinates (concave allowed), start spots, gravity, ground friction, camera margins,
// leaves colour, the arena id and the edible plants ("plants": [{"kind": "Tree", "position":
// [x, y], "scale": 1, "tag": "TutorialLeaf"}], each standing with its foot at the position;
// the optional tag goes on the plant's root, which goes when the plant is eaten up).
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace Tarvik {

class ArenaTemplates {
public:
    static constexpr std::string_view kTemplatePrefix = "Arenas/";
    static constexpr std::string_view kDataPrefix = "Battle/Arenas/";
    // Fewer spots than this cannot seat a full match; such an arena is logged.
    static constexpr int kMinStartSpots = 4;

    // Registers one template for every arena asset found under the data folder's
    // "Battle/Arenas/", in name order. Answers the template paths registered.
    static std::vector<std::string> RegisterAll();
    // A new arena object from the data asset at `dataPath`. Null (logged) when the asset is
    // missing or has no usable terrain; bad polygons or spots are logged and skipped.
    static engine::GameObject* Build(std::string_view dataPath);
    // "Arenas/LevelOne/0" -> "Battle/Arenas/LevelOne/0".
    static std::string DataPathOf(std::string_view templatePath);
};

} // namespace Tarvik
