#pragma once
// Typed reads of data-asset fields. A missing field gives the field default without a word;
// a field of the wrong shape logs an error naming the asset and field, then gives the default.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/AssetRefs.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Tarvik::AssetJson {

using Json = nlohmann::json;

// The asset at a resource path when it is a JSON object; else an error line and null.
const Json* LoadAsset(std::string_view path);

void LogBadField(std::string_view asset, std::string_view field, std::string_view expected);
// For a list the game needs entries in: when `count` (the entries read from the field) is 0
// because the field is absent, empty or every entry was refused, one line names the asset, the
// field and what is used instead; a field that is no list has had its line already.
bool RequireEntries(const Json& object, std::string_view field, size_t count, std::string_view asset,
                    std::string_view instead);

int ReadInt(const Json& object, std::string_view field, int defaultValue, std::string_view asset);
// A number beyond the float range (1e39) is logged and gives the default.
float ReadFloat(const Json& object, std::string_view field, float defaultValue, std::string_view asset);
bool ReadBool(const Json& object, std::string_view field, bool defaultValue, std::string_view asset);
std::string ReadString(const Json& object, std::string_view field, std::string defaultValue, std::string_view asset);
// {"r":1,"g":0.5,"b":0,"a":1} or "#RRGGBB" / "#RRGGBBAA".
engine::Color ReadColor(const Json& object, std::string_view field, engine::Color defaultValue, std::string_view asset);
// The curve written at `value` (the field `field` of `asset`); empty, with a line, when it is
// malformed or has no keys.
engine::Curve ParseCurve(const Json& value, std::string_view asset, std::string_view field);
// Null when absent, empty or malformed (an empty reference is then refused by the store).
std::shared_ptr<const engine::Curve> ReadCurve(const Json& object, std::string_view field, std::string_view asset);
std::shared_ptr<const engine::ObjectTemplateAsset> ReadTemplate(const Json& object, std::string_view field, std::string_view asset);
std::shared_ptr<const engine::SpriteAsset> ReadSprite(const Json& object, std::string_view field, std::string_view asset);
std::shared_ptr<const engine::MaterialAsset> ReadMaterial(const Json& object, std::string_view field, std::string_view asset);
// The array under the field; null when absent (silent) or not an array (logged).
const Json* ReadArray(const Json& object, std::string_view field, std::string_view asset);
// The object under the field; null when absent (silent) or not an object (logged).
const Json* ReadObject(const Json& object, std::string_view field, std::string_view asset);

bool ParseColor(const Json& value, engine::Color& out);

// An enum field written as its member name.
template <engine::NamedEnum E>
E ReadEnum(const Json& object, std::string_view field, E defaultValue, std::string_view asset) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return defaultValue;
    if (it->is_string())
        if (auto parsed = engine::EnumParse<E>(it->get<std::string>())) return *parsed;
    LogBadField(asset, field, "a member name");
    return defaultValue;
}

} // namespace Tarvik::AssetJson
