#pragma once
// Enum and number conversions for settings ids: enum values appear in ids and
// values as member names, list items and levels as decimal numbers.
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::Settings::Helper {

namespace detail {
void LogUnknownEnumName(std::string_view text);
} // namespace detail

// The member name.
template <engine::NamedEnum E>
std::string EnumToKeyId(E value) {
    return engine::EnumName(value);
}

// The member of that exact, case-sensitive name. A text naming no member logs
// an error and answers the first member, so a caller always gets a real member.
template <engine::NamedEnum E>
E EnumFromValue(std::string_view text) {
    if (const auto parsed = engine::EnumParse<E>(text)) return *parsed;
    detail::LogUnknownEnumName(text);
    return engine::EnumTraits<E>::entries[0].first;
}

// EnumFromValue of each text, in order, except that a text naming no member
// logs an error and is skipped: these lists are catalogues, and the first
// member standing in would list it twice.
template <engine::NamedEnum E>
std::vector<E> EnumsFromArray(const std::vector<std::string>& texts) {
    std::vector<E> out;
    out.reserve(texts.size());
    for (const auto& text : texts) {
        if (const auto parsed = engine::EnumParse<E>(text))
            out.push_back(*parsed);
        else
            detail::LogUnknownEnumName(text);
    }
    return out;
}

// Each text as a decimal 32-bit integer, in order; none for a none list. A
// text that is not such an integer logs an error and is skipped.
std::optional<std::vector<int32_t>> IntsFromStrings(const std::optional<std::vector<std::string>>& texts);

} // namespace Tarvik::Settings::Helper
