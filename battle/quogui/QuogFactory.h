#pragma once
// Makes the creature UI pieces other screens show: the cards of a rarity from their templates
// ("QuogCards/" + rarity + "QuogCard" selection cards, "QuogInfoCards/" + rarity +
// "QuogInfoCard" information cards, "ShortQuogCards/" + rarity + "ShortQuogCard" short cards)
// and a creature type's menu model (its uiTemplate), coloured.
//
// A card whose template is missing, or has no component of its kind, is logged and answers
// null: the caller skips that card.
#include <optional>
#include <string>

#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class InfoQuogCard;
class ShortQuogCard;

class QuogFactory {
public:
    static std::string SelectionCardPath(QuogRarity rarity);
    static std::string InfoCardPath(QuogRarity rarity);
    static std::string ShortCardPath(QuogRarity rarity);

    // The new selection card object under `parent`; its card component belongs to the
    // selection screen, which looks it up.
    static engine::GameObject* CreateQuogSelectionCard(QuogRarity rarity, engine::GameObject* parent);
    static InfoQuogCard* CreateQuogInfoCard(QuogRarity rarity, engine::GameObject* parent);
    // The menu model under `parent`, as large as fits its rectangle; coloured with the preset,
    // or with the type's human preset when none is given. Null when the type has no model.
    static engine::GameObject* CreateUIQuog(QuogRaceID quogRaceId, engine::GameObject* parent,
                                            std::optional<QuogColorPreset> colorPreset = std::nullopt);
    // A filled short card without parent; the caller places it.
    static ShortQuogCard* CreateQuogShortCard(const std::string& playerName, QuogRaceID quogRaceId, int currentLevel,
                                              std::optional<QuogColorPreset> colorPreset, bool outlined);
};

} // namespace Tarvik
