#pragma once
// References to engine assets named by resource path. Data assets hold these;
// the renderer and the object-template registry resolve them.
#include <string>

namespace engine {

struct SpriteAsset {
    std::string path;
};

struct ObjectTemplateAsset {
    std::string path;
};

struct MaterialAsset {
    std::string name;
};

} // namespace engine
