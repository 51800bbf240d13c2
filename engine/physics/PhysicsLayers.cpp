/*
 * Holds the layer names and the matrix of which layers collide, in one table shared by the whole
 * program. Matrix changes go through IgnoreLayerCollision(), which keeps both halves equal and
 * raises the version, so a reader can notice a change by comparing numbers. Setters log a bad
 * layer index and change nothing, while lookups quietly return an empty result.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct LayerTable {
    std::array<std::string, PhysicsLayers::kCount> names;
    // Bit b of row a says whether a and b collide; bit a of row b must agree.
    std::array<LayerMask, PhysicsLayers::kCount> collides; // row per layer
    std::uint64_t version = 0;
    LayerTable() { Clear(); }
    void Clear() {
        names.fill({});
        names[PhysicsLayers::kDefault] = "Default";
        collides.fill(PhysicsLayers::kAllLayers);
        // Raised rather than set back to 0, so a reset also shows as a change to anyone holding an
        // older version.
        ++version;
    }
};

LayerTable& Table() {
    // Built on first use, so calls made during static initialization find a ready table.
    static LayerTable table;
    return table;
}

bool Valid(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

bool CheckLayer(int layer, const char* what) {
    if (Valid(layer)) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}
} // namespace

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!CheckLayer(layer, "PhysicsLayers::SetLayerName")) return false;
    auto& t = Table();
    // Empty names skip the uniqueness test, since many layers may be unnamed; setting one removes
    // a layer's name.
    if (!name.empty())
        for (int i = 0; i < kCount; ++i)
            if (i != layer && t.names[i] == name) {
                Log::Error("PhysicsLayers::SetLayerName: '" + name + "' already names layer " + std::to_string(i));
                return false;
            }
    t.names[layer] = std::move(name);
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& t = Table();
    for (int i = 0; i < kCount; ++i)
        if (t.names[i] == name) return i;
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) { return Valid(layer) ? Table().names[layer] : std::string(); }

// The range check comes before the shift, as shifting by 32 or more is undefined; 1u keeps bit 31
// valid.
LayerMask PhysicsLayers::MaskOf(int layer) { return Valid(layer) ? (1u << layer) : 0u; }

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0)
            Log::Warning("PhysicsLayers::GetMask: no layer is named '" + std::string(n) + "'");
        else
            mask |= 1u << layer;
    }
    return mask;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!CheckLayer(a, "PhysicsLayers::IgnoreLayerCollision") || !CheckLayer(b, "PhysicsLayers::IgnoreLayerCollision"))
        return;
    auto& t = Table();
    if (ignore) {
        t.collides[a] &= ~(1u << b);
        t.collides[b] &= ~(1u << a);
    } else {
        t.collides[a] |= 1u << b;
        t.collides[b] |= 1u << a;
    }
    ++t.version;
}

// Not the plain opposite of LayersCollide(): for an invalid layer both return false.
bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) { return Valid(a) && Valid(b) && !LayersCollide(a, b); }

bool PhysicsLayers::LayersCollide(int a, int b) {
    return Valid(a) && Valid(b) && (Table().collides[a] & (1u << b)) != 0;
}

LayerMask PhysicsLayers::GetLayerCollisionMask(int layer) { return Valid(layer) ? Table().collides[layer] : 0u; }

void PhysicsLayers::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (!CheckLayer(layer, "PhysicsLayers::SetLayerCollisionMask")) return;
    // Kept symmetric: the column changes with the row.
    for (int other = 0; other < kCount; ++other) IgnoreLayerCollision(layer, other, (mask & (1u << other)) == 0);
}

void PhysicsLayers::Reset() { Table().Clear(); }

std::uint64_t PhysicsLayers::matrixVersion() { return Table().version; }

} // namespace engine
