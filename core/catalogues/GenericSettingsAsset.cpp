/*
 * Turns a JSON file of any shape into typed LocalSettings entries whose ids are the dotted paths
 * to the values. Load reads and parses the file, ApplyToLocalSettings checks the top level, and
 * Flatten walks the tree depth first. A file that cannot be read or parsed adds nothing, whereas a
 * single unusable value is logged and its siblings still go in.
 */
#include "core/catalogues/GenericSettingsAsset.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"

namespace Tarvik {
namespace {

void LogSkipped(std::string_view asset, const std::string& id, std::string_view why) {
    U::LogError("Data asset " + std::string(asset) + ": '" + id + "' " + std::string(why) + "; skipped");
}

// Recurses through objects and arrays and writes at the leaves. With the id "shop", {"a": [5,
// true]} gives "shop.a.0" as Int 5 and "shop.a.1" as Bool true. An empty object or array adds no
// entry.
void Flatten(const nlohmann::ordered_json& value, const std::string& id, std::string_view asset) {
    using Type = Keys::Type;
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            // The dot separates id parts, so a key "a.b" would get the same id as "b" inside "a".
            // Skipping the key drops everything below it too.
            if (key.empty() || key.find('.') != std::string::npos) {
                LogSkipped(asset, id + "." + key, "is not a usable id part");
                continue;
            }
            Flatten(child, id + "." + key, asset);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) Flatten(value[i], id + "." + std::to_string(i), asset);
    } else if (value.is_number_unsigned() || value.is_number_integer()) {
        // The library also counts unsigned numbers as integers, so unsigned is tested first and
        // compared as uint64_t. Read as int64_t, 18446744073709551615 would turn into -1 and seem
        // to fit. The largest accepted value is 2147483647.
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                              : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) return LogSkipped(asset, id, "is beyond the 32-bit integer range");
        LocalSettings::Add({Type::Int, id}, static_cast<int32_t>(value.get<int64_t>()));
    } else if (value.is_number_float()) {
        const float f = static_cast<float>(value.get<double>());
        // The check follows the narrowing because a finite double can still be too large: 1e39
        // becomes infinity as a float.
        if (!std::isfinite(f)) return LogSkipped(asset, id, "is beyond the float range");
        LocalSettings::Add({Type::Float, id}, f);
    } else if (value.is_string()) {
        LocalSettings::Add({Type::String, id}, value.get<std::string>());
    } else if (value.is_boolean()) {
        LocalSettings::Add({Type::Bool, id}, value.get<bool>());
    } else {
        LogSkipped(asset, id, "holds no value");
    }
}

} // namespace

void GenericSettingsAsset::Load(std::string_view path, std::string_view rootId) {
    const auto file = engine::Resources::DataDir() / (std::string(path) + ".json");
    std::ifstream in(file);
    if (!in) {
        U::LogError("Data asset not found: " + file.string());
        return;
    }
    // The arguments after the stream mean no callback, no exceptions and comments allowed. Without
    // exceptions, bad syntax comes back as a discarded value, which the next check catches.
    const auto json = nlohmann::ordered_json::parse(in, nullptr, false, true);
    if (json.is_discarded()) {
        U::LogError("Data asset is not valid JSON: " + file.string());
        return;
    }
    ApplyToLocalSettings(json, rootId, path);
}

void GenericSettingsAsset::ApplyToLocalSettings(const nlohmann::ordered_json& json, std::string_view rootId,
                                                std::string_view asset) {
    // A bare value would become a leaf named like the root, blocking the real asset's ids.
    if (!json.is_object()) {
        U::LogError("Data asset " + std::string(asset) + " is not a JSON object");
        return;
    }
    Flatten(json, std::string(rootId), asset);
}

} // namespace Tarvik
