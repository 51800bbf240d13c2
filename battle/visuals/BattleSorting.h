#pragma once
// The battle's sorting layers, back to front. Anything left on "Default" (spell circles,
// floating texts) draws over the whole battle.
#include <string_view>

namespace Tarvik {

class BattleSorting {
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kTerrain = "Terrain";
    static constexpr std::string_view kPlants = "Plants";
    static constexpr std::string_view kUnits = "Units";
    static constexpr std::string_view kEffects = "Effects";
    static constexpr std::string_view kWater = "Water";

    // Adds the battle layers in front of what is already listed and behind "Default";
    // layers already present keep their place, so it is safe to call again.
    static void Setup();
};

} // namespace Tarvik
