#pragma once
// A row of stars, one per rarity step: Common shows the first, Absolute all five. Each call
// shows the stars up to the rarity and hides the rest, so a card reused for another
// creature type shows that type's stars.
#include <vector>

#include "core/catalogues/QuogRarity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class RarityStars : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Generic/RarityStars";

    void SetStars(std::vector<engine::Ref<engine::GameObject>> stars) { m_stars = std::move(stars); }
    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return m_stars; }

    void SetRarity(QuogRarity rarity);
    int shownStars() const;

private:
    std::vector<engine::Ref<engine::GameObject>> m_stars;
};

} // namespace Tarvik
