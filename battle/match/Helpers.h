#pragma once
// Geometry over groups of units, shared by the spells, the camera sequences and the AI.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class Quog;

class Helpers {
public:
    // Sum of the present units' positions divided by the list's length, missing entries
    // included in the count; the origin for an empty list.
    static engine::Vector2 MedianQuogsPosition(const std::vector<engine::Ref<Quog>>& quogs);
    // A point above the group: the present units' x summed over the list's length, and the
    // highest unit's y plus its collider's height plus 0.25. The origin for an empty list.
    static engine::Vector2 GetTop(const std::vector<engine::Ref<Quog>>& quogs);
};

} // namespace Tarvik
