/*
 * Takes the smaller of the two room-to-size ratios, capped at 1, as the scale for both axes, and
 * does so again each frame.
 */
#include "screens/results/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

void ScaleToFit::Fit() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent) return;
    const engine::Vector2 own = rect->rect().size();
    const engine::Vector2 room = parent->rect().size();
    float scale = 1;
    // An axis without size sets no limit, which also avoids dividing by zero.
    if (own.x > 0) scale = std::min(scale, room.x / own.x);
    if (own.y > 0) scale = std::min(scale, room.y / own.y);
    scale = std::max(scale, 0.0f);
    // Written only on a change, as this runs every frame.
    if (rect->transform().localScale() != engine::Vector2{scale, scale}) rect->transform().SetLocalScale({scale, scale});
}

} // namespace Tarvik
