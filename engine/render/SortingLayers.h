#pragma once
// Sorting layers: a named list in fixed draw order (first drawn first, so furthest back).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    // Replaces the list; "Default" is added at the front when missing, since renderers start on it.
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // Position in the list. An unknown name logs once and draws as "Default".
    static int IndexOf(std::string_view name);
};

} // namespace engine
