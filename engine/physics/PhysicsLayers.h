#pragma once
// The 32 physics layers: a name for each number and the matrix of layer pairs that collide.
// Objects carry a layer number (GameObject::layer()); colliders filter and queries mask by it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

    // Names a layer. Fails with a log line for a number outside [0, 31] or a name another layer has.
    static bool SetLayerName(int layer, std::string name);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number outside [0, 31].
    static std::string LayerToName(int layer);
    // The bit of one layer; 0 for a number outside [0, 31].
    static LayerMask MaskOf(int layer);
    // Union of the named layers; unknown names are logged and add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // Collision matrix, symmetric; every pair collides at first.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // False when either number is outside [0, 31].
    static bool LayersCollide(int a, int b);
    // The layers that collide with this one.
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);

    // Back to only "Default" named and every pair colliding. For tests.
    static void Reset();

    // Bumped on every matrix change, so live fixtures get refiltered.
    static std::uint64_t matrixVersion();
};

} // namespace engine
