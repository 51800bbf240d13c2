/*
 * Answers value lookups on a material and keeps one process-wide library of named materials.
 * Register and Find share a map of shared pointers, so a material found once outlives Clear for as
 * long as someone holds it.
 */
#include "engine/render/Material.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Library {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> byName;
    std::set<std::string, std::less<>> reported;
};
Library& Lib() {
    static Library l;
    return l;
}
} // namespace

float Material::GetFloat(std::string_view key, float fallback) const {
    auto it = m_floats.find(key);
    return it == m_floats.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view key, Color fallback) const {
    auto it = m_colors.find(key);
    return it == m_colors.end() ? fallback : it->second;
}

Material Material::Disabled() {
    Material m("Disabled");
    m.SetFloat(kGrayscale, 1);
    return m;
}

void Materials::Register(const std::string& name, Material material) {
    // Registering a name again puts a new object in the map; holders of the earlier pointer keep
    // the old one.
    Lib().byName[name] = std::make_shared<Material>(std::move(material));
}

std::shared_ptr<Material> Materials::Find(const std::string& name) {
    Library& l = Lib();
    if (auto it = l.byName.find(name); it != l.byName.end()) return it->second;
    if (l.reported.insert(name).second) Log::Error("Unknown material: '" + name + "'");
    return nullptr;
}

void Materials::Clear() {
    Lib().byName.clear();
    // Forgetting the reported names lets an unknown one be logged again.
    Lib().reported.clear();
}

} // namespace engine
