#pragma once
// The short card of a player's creature type on the search and result screens: the menu model
// in the player's colours, the type's title, the level line, the player's name, an outline
// (the human's card) and, when the card has one, the power line.
#include <optional>
#include <string>

#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogRaceID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class ShortQuogCard : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::ui::Text> m_levelText;
    engine::Ref<engine::ui::Text> m_playerName;
    engine::Ref<engine::ui::Text> m_quogName;
    engine::Ref<engine::GameObject> m_quogContainer;
    engine::Ref<engine::GameObject> m_outline;
    engine::Ref<engine::ui::Text> m_powerRating; // optional

    // `currentLevel` is the saved level (0 based); no preset means the type's human colours.
    void Setup(const std::string& playerName, QuogRaceID quogRaceId, int currentLevel,
               std::optional<QuogColorPreset> colorPreset, bool outlined);
    // "Level <color=#ffd647>{level + 1}/{maxLevel + 1}".
    static std::string CreateLevelString(int currentLevel, int maxLevel);
};

} // namespace Tarvik
