#pragma once
// Opponent nicknames: a fixed list in the program, upper-case Latin letters and spaces,
// 4 to 10 characters each.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class PlayerNames {
public:
    static constexpr size_t kCount = 125;
    static const std::array<std::string_view, kCount> s_names;  // NOLINT(readability-identifier-naming): an established name

    // A nickname drawn uniformly from the list.
    static std::string GetRandomName();
    // A nickname drawn uniformly from those not yet taken in this match (one draw), so no two
    // players of a match share one; any nickname once the list is used up.
    static std::string GetRandomName(const std::vector<std::string>& taken);
};

} // namespace Tarvik
