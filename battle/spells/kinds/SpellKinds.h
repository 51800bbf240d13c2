#pragma once
// The twelve spell kinds: registers each class with the spell factory, the object templates
// the casts create, and the effect helper the casts share.
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Tarvik {

class SpellKinds {
public:
    static constexpr std::string_view kExplosionTemplate = "Explosion";
    static constexpr std::string_view kAttractTemplate = "Attract";

    // Every id without a creator gets its kind, so a spell registered earlier (a test's, the
    // sandbox's) stays. Also registers the templates. Safe to call again.
    static void RegisterAll();
    // "Explosion" and "Attract": a point effector on a trigger circle of radius 1, on the
    // trigger layer.
    static void RegisterTemplates();

    // A visual effect placed at the point with no rotation; none when its template is not
    // registered, so a headless match casts without art.
    static engine::GameObject* CreateEffect(std::string_view path, engine::Vector2 position);
};

} // namespace Tarvik
