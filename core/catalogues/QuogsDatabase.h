#pragma once
// The list asset naming every creature type's asset; its order is the catalogue order.
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class QuogsDatabase {
public:
    static constexpr std::string_view kResourcePath = "Settings/Quogs/QuogsDatabase";

    // Resource paths of the creature-type assets.
    std::vector<std::string> allQuogs;

    // Loads the list asset and flattens each creature type into the store, in list order.
    // A type whose asset is missing or unreadable is logged and left out.
    static void Load(std::string_view path);
};

} // namespace Tarvik
