/*
 * Slots the battle's layers into the engine's layer list just before "Default", working on a copy
 * and putting it back in one call.
 */
#include "battle/visuals/BattleSorting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"

namespace Tarvik {

void BattleSorting::Setup() {
    std::vector<std::string> names = engine::SortingLayers::Names();
    auto defaultIt = std::find(names.begin(), names.end(), engine::SortingLayers::kDefault);
    size_t insertAt = defaultIt == names.end() ? names.size() : static_cast<size_t>(defaultIt - names.begin());
    for (std::string_view layer : {kBackground, kTerrain, kPlants, kUnits, kEffects, kWater}) {
        if (std::find(names.begin(), names.end(), layer) != names.end()) continue;
        names.insert(names.begin() + static_cast<long>(insertAt), std::string(layer));
        // Moving the slot on keeps the order: a list of only "Default" becomes Background,
        // Terrain, Plants, Units, Effects, Water, Default.
        ++insertAt;
    }
    engine::SortingLayers::Set(std::move(names));
}

} // namespace Tarvik
