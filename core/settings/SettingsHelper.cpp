/*
 * Strictly parses decimal integer texts and logs settings texts that fail to convert to an integer
 * or enum member.
 */
#include "core/settings/SettingsHelper.h"


#include <charconv>

#include "core/util/U.h"

namespace Tarvik::Settings::Helper {

namespace {

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" parses 12 but stops at "x", and "3000000000"
    // overflows int32_t, so both give nullopt, as does a leading space or plus sign.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

} // namespace

namespace detail {

void LogUnknownEnumName(std::string_view text) {
    U::LogError("A settings text names no enum member: \"" + std::string(text) + "\"");
}

} // namespace detail

std::optional<std::vector<int32_t>> IntsFromStrings(const std::optional<std::vector<std::string>>& texts) {
    if (!texts) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(texts->size());
    for (const auto& text : *texts) {
        // Skipping closes the gap: "1", "x", "3" gives 1, 3, so positions need not match the
        // input.
        if (const auto value = ParseInt(text))
            out.push_back(*value);
        else
            U::LogError("A settings text is not an integer: \"" + text + "\"");
    }
    return out;
}

} // namespace Tarvik::Settings::Helper
