#pragma once
// List fields of the catalogue assets: member-name lists, resource-path lists and lists of
// records. A bad element is logged with its position and skipped, so one typo in a
// designer's list does not lose the rest of it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/AssetJson.h"

namespace Tarvik::AssetJson {

inline std::string ElementName(std::string_view field, size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// None when the field is absent; an empty list when it is not a list (logged).
template <engine::NamedEnum E>
std::optional<std::vector<E>> ReadEnumList(const Json& object, std::string_view field, std::string_view asset) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return std::nullopt;
    std::vector<E> out;
    const Json* list = ReadArray(object, field, asset);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (item.is_string())
            if (auto parsed = engine::EnumParse<E>(item.get<std::string>())) {
                out.push_back(*parsed);
                continue;
            }
        LogBadField(asset, ElementName(field, i), "a member name");
    }
    return out;
}

// Resource paths; none when the field is absent.
std::optional<std::vector<std::string>> ReadPathList(const Json& object, std::string_view field, std::string_view asset);

// Records read by `read(element, elementName)`, which answers none for an element it refuses.
template <class T, class Reader>
std::optional<std::vector<T>> ReadRecordList(const Json& object, std::string_view field, std::string_view asset,
                                             Reader read) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return std::nullopt;
    std::vector<T> out;
    const Json* list = ReadArray(object, field, asset);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            LogBadField(asset, ElementName(field, i), "an object");
            continue;
        }
        if (std::optional<T> record = read(item, ElementName(field, i))) out.push_back(std::move(*record));
    }
    return out;
}

} // namespace Tarvik::AssetJson
