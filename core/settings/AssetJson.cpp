/*
 * Reads typed values out of JSON data assets under one policy: an absent or null field quietly
 * gives the default (null or an empty text where there is no default parameter), and a field of
 * the wrong type gives the same result but is logged with asset and field name. The readers find
 * their field through Field, which settles the absent and null cases, so each reader only has to
 * check the type. Colours and curves also have parsers that take a bare value, for data that is
 * not a named field. Raw Json pointers handed out point into the document passed in or loaded, so
 * they must not be used after it is gone or changed.
 */
#include "core/settings/AssetJson.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "core/util/U.h"
#include "engine/core/Resources.h"

namespace Tarvik::AssetJson {

const Json* LoadAsset(std::string_view path) {
    const Json* json = engine::Resources::LoadJson(path);
    // A null from LoadJson is passed on without a log entry here; only a document whose root is,
    // say, a list is reported.
    if (json && !json->is_object()) {
        U::LogError("Data asset " + std::string(path) + " is not a JSON object");
        return nullptr;
    }
    return json;
}

// `expected` completes the sentence "is not ...", so it needs its article, as in "a number". The
// text promises the default, so a caller has to return it after logging.
void LogBadField(std::string_view asset, std::string_view field, std::string_view expected) {
    U::LogError("Data asset " + std::string(asset) + ": field '" + std::string(field) + "' is not " +
                       std::string(expected) + "; using its default");
}

namespace {
void LogNoEntries(std::string_view asset, std::string_view field, std::string_view instead) {
    U::LogError("Data asset " + std::string(asset) + ": field '" + std::string(field) + "' has no entries; " +
                std::string(instead));
}
} // namespace

// `count` is the number of entries the caller ended up with, and `instead` ends the log line by
// telling what happens without them.
bool RequireEntries(const Json& object, std::string_view field, size_t count, std::string_view asset,
                    std::string_view instead) {
    if (count > 0) return true;
    const auto it = object.is_object() ? object.find(field) : object.end();
    // A field holding some other type, such as a text, is not logged here, because ReadArray
    // already reports that as "not a list". The end test must come before the iterator is
    // dereferenced.
    if (!object.is_object() || it == object.end() || it->is_null() || it->is_array()) LogNoEntries(asset, field, instead);
    return false;
}

namespace {
const Json* Field(const Json& object, std::string_view field) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(field);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}
} // namespace

int ReadInt(const Json& object, std::string_view field, int defaultValue, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return defaultValue;
    // A number written as 3.0 is stored as floating point and is refused. 2147483648 is an integer
    // but one above INT32_MAX, so it also falls through to the log and the default.
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    }
    LogBadField(asset, field, "a 32-bit integer");
    return defaultValue;
}

float ReadFloat(const Json& object, std::string_view field, float defaultValue, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return defaultValue;
    // Integers count as numbers too, so 2 reads as 2.0f.
    if (v->is_number()) {
        // 1e39 would arrive as an infinity.
        const double number = v->get<double>();
        if (std::isfinite(number) && std::fabs(number) <= FLT_MAX) return static_cast<float>(number);
        LogBadField(asset, field, "a finite number");
        return defaultValue;
    }
    LogBadField(asset, field, "a number");
    return defaultValue;
}

bool ReadBool(const Json& object, std::string_view field, bool defaultValue, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    LogBadField(asset, field, "true or false");
    return defaultValue;
}

std::string ReadString(const Json& object, std::string_view field, std::string defaultValue, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    LogBadField(asset, field, "a text");
    return defaultValue;
}

// Leaves `out` untouched on failure and logs nothing; ReadColor does the logging.
bool ParseColor(const Json& value, engine::Color& out) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        // %n is not counted in sscanf's result, hence 3 and 4. `used` shows that the scan reached
        // the end: "#12345g" still yields three values but stops after 6 characters, so it is
        // refused. "#FF8000" gives 1, about 0.502 and 0, with alpha 1 from the preset 255.
        if ((s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 && used == 9)) {
            out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
        return false;
    }
    if (value.is_object()) {
        // Filled locally so that a bad later channel cannot leave `out` half written. Channels are
        // taken as they stand, without the division by 255 used for texts.
        engine::Color c;
        for (auto [name, slot] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
            const auto it = value.find(name);
            if (it == value.end()) continue; // a missing channel keeps 0 (alpha 1)
            // An explicit null ends up here and refuses the whole colour, unlike a missing
            // channel.
            if (!it->is_number()) return false;
            *slot = it->get<float>();
        }
        out = c;
        return true;
    }
    return false;
}

engine::Color ReadColor(const Json& object, std::string_view field, engine::Color defaultValue, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return defaultValue;
    engine::Color c;
    if (ParseColor(*v, c)) return c;
    LogBadField(asset, field, "a colour");
    return defaultValue;
}

// The curve may come back empty, so callers have to test for that. `contains` must precede
// `value["keys"]`, since indexing a const object by a missing key is undefined.
engine::Curve ParseCurve(const Json& value, std::string_view asset, std::string_view field) {
    engine::Curve curve = engine::Curve::FromJson(value, std::string(asset) + "." + std::string(field));
    // The engine takes an empty key list as a valid curve; in game data it is a damaged one.
    if (curve.Empty() && value.is_object() && value.contains("keys") && value["keys"].is_array())
        LogNoEntries(asset, std::string(field) + ".keys", "the curve is left out");
    return curve;
}

// Null stands for an absent field and for an empty curve alike, so a non-null result has keys.
std::shared_ptr<const engine::Curve> ReadCurve(const Json& object, std::string_view field, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return nullptr;
    engine::Curve curve = ParseCurve(*v, asset, field);
    if (curve.Empty()) return nullptr;
    return std::make_shared<const engine::Curve>(std::move(curve));
}

namespace {
// An empty result covers absent, wrongly typed and empty texts; the asset readers below turn all
// three into null.
std::string ReadPath(const Json& object, std::string_view field, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    LogBadField(asset, field, "a resource path");
    return {};
}
} // namespace

std::shared_ptr<const engine::ObjectTemplateAsset> ReadTemplate(const Json& object, std::string_view field, std::string_view asset) {
    std::string path = ReadPath(object, field, asset);
    if (path.empty()) return nullptr;
    return std::make_shared<const engine::ObjectTemplateAsset>(engine::ObjectTemplateAsset{std::move(path)});
}

std::shared_ptr<const engine::SpriteAsset> ReadSprite(const Json& object, std::string_view field, std::string_view asset) {
    std::string path = ReadPath(object, field, asset);
    if (path.empty()) return nullptr;
    return std::make_shared<const engine::SpriteAsset>(engine::SpriteAsset{std::move(path)});
}

std::shared_ptr<const engine::MaterialAsset> ReadMaterial(const Json& object, std::string_view field, std::string_view asset) {
    std::string name = ReadPath(object, field, asset);
    if (name.empty()) return nullptr;
    return std::make_shared<const engine::MaterialAsset>(engine::MaterialAsset{std::move(name)});
}

// An empty list is returned as it is, not as null and not logged; RequireEntries is the check for
// that case.
const Json* ReadArray(const Json& object, std::string_view field, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return nullptr;
    if (v->is_array()) return v;
    LogBadField(asset, field, "a list");
    return nullptr;
}

const Json* ReadObject(const Json& object, std::string_view field, std::string_view asset) {
    const Json* v = Field(object, field);
    if (!v) return nullptr;
    if (v->is_object()) return v;
    LogBadField(asset, field, "an object");
    return nullptr;
}

} // namespace Tarvik::AssetJson
