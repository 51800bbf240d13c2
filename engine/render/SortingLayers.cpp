/*
 * Keeps the process-wide list of layer names and turns a name into its place there. The list holds
 * "Default" from the start and after each Set, and IndexOf relies on that for names it does not
 * know.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    std::vector<std::string> names{SortingLayers::kDefault};
    std::set<std::string, std::less<>> reported;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // {"Back", "Front"} becomes Default, Back, Front, so "Front" has index 2; a list that already
    // names Default keeps its own order.
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) names.insert(names.begin(), kDefault);
    S().names = std::move(names);
    S().reported.clear();
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::IndexOf(std::string_view name) {
    auto& names = S().names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
        if (S().reported.insert(std::string(name)).second)
            Log::Warning("Unknown sorting layer '" + std::string(name) + "': drawn on \"Default\"");
        it = std::find(names.begin(), names.end(), kDefault);
    }
    return static_cast<int>(it - names.begin());
}

} // namespace engine
