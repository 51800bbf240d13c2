#pragma once
// The list asset naming every world's asset; its order is the catalogue order.
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class WorldsDatabase {
public:
    static constexpr std::string_view kResourcePath = "Settings/Worlds/WorldsDatabase";

    // Resource paths of the world assets.
    std::vector<std::string> allWorlds;

    // Loads the list asset and flattens each world into the store, in list order, summing
    // the trophies that complete them. A world whose asset is missing is logged and left out.
    static void Load(std::string_view path);

    // Summed from the assets, so remote overrides of a world's trophies do not change it.
    static int GetTotalTrophies() { return s_totalTrophies; }
    static void SetTotalTrophies(int total) { s_totalTrophies = total; }

private:
    static inline int s_totalTrophies = 0;
};

} // namespace Tarvik
