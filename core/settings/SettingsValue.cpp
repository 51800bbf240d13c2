/*
 * Decides whether a settings value counts as none and turns values into text for logs and
 * printing. Both visit the variant and pick a branch per alternative at compile time, and the text
 * form runs the none test first. Plain floats and colour channels share one float formatter.
 */
#include "core/settings/SettingsValue.h"

#include "core/settings/SettingsEntry.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace Tarvik::Settings {

bool IsNone(const Value& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The requires test below picks out the shared_ptr alternatives by their get(), so
            // another shared_ptr kind added to Value would be covered without a change here.
            if constexpr (std::is_same_v<T, std::monostate>)
                return true;
            else if constexpr (requires { v.get(); })
                return v == nullptr;
            else
                return false;
        },
        value);
}

std::string FloatToText(float value) {
    // NaN and the infinities are handled apart because to_chars would spell them "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // to_chars writes no terminating zero, so result.ptr marks the end of the text; the shortest
    // form of a float fits well within 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToText(const Value& value) {
    // Must come before the visit: the asset and node branches dereference v without a null test of
    // their own.
    if (IsNone(value)) return "none";
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float>)
                return FloatToText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, engine::Color>)
                return "RGBA(" + FloatToText(v.r) + ", " + FloatToText(v.g) + ", " + FloatToText(v.b) + ", " +
                       FloatToText(v.a) + ")";
            else if constexpr (std::is_same_v<T, std::shared_ptr<const engine::Curve>>)
                return "Curve(" + std::to_string(v->Keys().size()) + " keys)";
            else if constexpr (std::is_same_v<T, std::shared_ptr<const engine::SpriteAsset>>)
                return "Sprite(" + v->path + ")";
            else if constexpr (std::is_same_v<T, std::shared_ptr<const engine::ObjectTemplateAsset>>)
                return "ObjectTemplate(" + v->path + ")";
            else if constexpr (std::is_same_v<T, std::shared_ptr<const engine::MaterialAsset>>)
                return "Material(" + v->name + ")";
            else if constexpr (std::is_same_v<T, std::shared_ptr<Entry>>)
                return "Entry(" + std::to_string(v->Children().size()) + " children)";
            else
                return "none";
        },
        value);
}

} // namespace Tarvik::Settings
