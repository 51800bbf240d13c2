#pragma once
// Bounds on the tuning values the simulation cannot take outside them: sizes,
// masses, forces and speeds that reach the physics, timers, and counts that size
// allocations or decide when a match ends. A value from a data asset or from
// remote tuning passes here on its way into the store.
#include "core/settings/SettingsValue.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Tarvik::Settings {

struct ValueBounds {
    std::string_view idPattern; // id parts, "*" for any one part
    double min;
    double max;
};

// True when the id has as many parts as the pattern and each is equal or "*".
bool MatchesIdPattern(std::string_view pattern, std::string_view id);

// The guarded ids and their bounds.
const std::vector<ValueBounds>& GuardedValues();
// The first bounds whose pattern matches the id; null when it is not guarded.
const ValueBounds* FindBounds(std::string_view id);

// What may be stored under the id: a float that is not finite is refused (none);
// a number of a guarded id outside its bounds is clamped into them. Each logs one
// line naming the id and `source`. Every other value passes as it is.
std::optional<Value> GuardValue(std::string_view id, Value value, std::string_view source);

} // namespace Tarvik::Settings
