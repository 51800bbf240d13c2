/*
 * Reads a list of resource paths from an asset field, keeping the good entries in their order.
 */
#include "core/catalogues/AssetLists.h"

namespace Tarvik::AssetJson {

std::optional<std::vector<std::string>> ReadPathList(const Json& object, std::string_view field, std::string_view asset) {
    const auto it = object.find(field);
    // An explicit null counts as absent, which callers can tell from an empty list.
    if (it == object.end() || it->is_null()) return std::nullopt;
    std::vector<std::string> out;
    const Json* list = ReadArray(object, field, asset);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        // Empty strings are refused along with non-strings: ["a", "", 3] gives {"a"} and logs
        // elements 1 and 2.
        if (item.is_string() && !item.get<std::string>().empty())
            out.push_back(item.get<std::string>());
        else
            LogBadField(asset, ElementName(field, i), "a resource path");
    }
    return out;
}

} // namespace Tarvik::AssetJson
