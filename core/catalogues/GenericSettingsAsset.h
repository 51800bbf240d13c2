#pragma once
// Stand-in for assets whose own class does not exist yet: flattens whatever the
// JSON holds under a root id, in file order. Objects and arrays become nodes
// (array items under "0", "1", ...); integers become Int, other numbers Float
// (so 1.0 stays a Float), texts String and booleans Bool. Nothing is guessed:
// an object shaped like a colour stays a node.
#include <string_view>

#include <nlohmann/json.hpp>

namespace Tarvik {

class GenericSettingsAsset {
public:
    // Reads the file itself, since the shared asset cache does not keep key order.
    // A missing or malformed file is logged and adds nothing.
    static void Load(std::string_view path, std::string_view rootId);
    // The top level must be an object. Nulls, integers beyond 32 bits, non-finite floats and keys that are empty
    // or hold a "." are logged (naming `asset` and the id) and skipped.
    static void ApplyToLocalSettings(const nlohmann::ordered_json& json, std::string_view rootId,
                                     std::string_view asset);
};

} // namespace Tarvik
