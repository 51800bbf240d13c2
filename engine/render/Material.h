#pragma once
// A material: a named record of float and colour values. Several renderers may share one
// (through a shared pointer), so a change shows on all of them. Sprite drawing understands:
//   "_ColoringStrength" / "_ColoringColor": the drawn colour moves toward the colouring colour
//   "_ImpurityStrength" / "_ImpurityColor": then it is multiplied by lerp(white, impurity colour)
//   "_Grayscale": 0..1 toward the sprite's own grey (the disabled look)
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    static constexpr const char* kColoringStrength = "_ColoringStrength";
    static constexpr const char* kColoringColor = "_ColoringColor";
    static constexpr const char* kImpurityStrength = "_ImpurityStrength";
    static constexpr const char* kImpurityColor = "_ImpurityColor";
    static constexpr const char* kGrayscale = "_Grayscale";

    Material() = default;
    explicit Material(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetFloat(std::string_view key, float value) { m_floats[std::string(key)] = value; }
    void SetColor(std::string_view key, Color value) { m_colors[std::string(key)] = value; }
    bool HasFloat(std::string_view key) const { return m_floats.find(key) != m_floats.end(); }
    bool HasColor(std::string_view key) const { return m_colors.find(key) != m_colors.end(); }
    float GetFloat(std::string_view key, float fallback = 0) const;
    Color GetColor(std::string_view key, Color fallback = {1, 1, 1, 1}) const;

    // The full-strength disabled look: grey.
    static Material Disabled();

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
};

// Materials by name, for data assets that refer to them (MaterialAsset).
class Materials {
public:
    static void Register(const std::string& name, Material material);
    // The shared material of that name; null with a log line (once per name) when unknown.
    static std::shared_ptr<Material> Find(const std::string& name);
    static void Clear();
};

} // namespace engine
