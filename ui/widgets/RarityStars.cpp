/*
 * Switches stars on or off by rarity, and counts them from their own active flags.
 */
#include "ui/widgets/RarityStars.h"

#include "engine/core/GameObject.h"

namespace Tarvik {

void RarityStars::SetRarity(QuogRarity rarity) {
    const int last = static_cast<int>(rarity);
    // The comparison is inclusive: rarity value 2 lights indexes 0 to 2.
    for (size_t i = 0; i < m_stars.size(); ++i)
        if (engine::GameObject* star = m_stars[i].Get()) star->SetActive(static_cast<int>(i) <= last);
}

int RarityStars::shownStars() const {
    int shown = 0;
    // Empty refs are skipped, not counted.
    for (const auto& s : m_stars)
        if (const engine::GameObject* star = s.Get(); star && star->activeSelf()) ++shown;
    return shown;
}

} // namespace Tarvik
