#pragma once
// Member names of enums. Saved keys and data assets spell enum values by name,
// so each enum that is stored lists its members once with ENGINE_ENUM_NAMES.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class E>
struct EnumTraits; // specialised by ENGINE_ENUM_NAMES

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::entries; };

// The member name; the number as text for a value that names no member.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [v, name] : EnumTraits<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

// Exact, case-sensitive member name.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    for (const auto& [v, n] : EnumTraits<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& [v, n] : EnumTraits<E>::entries) out.push_back(v);
    return out;
}

} // namespace engine

// Use at global scope: ENGINE_ENUM_NAMES(ns::Color, {Red, "Red"}, {Green, "Green"})
#define ENGINE_ENUM_NAMES(E, ...)                                                  \
    template <>                                                                    \
    struct engine::EnumTraits<E> {                                                 \
        using enum E;                                                              \
        static constexpr std::pair<E, std::string_view> entries[] = {__VA_ARGS__}; \
    };
