#pragma once
// The catalogue entry of one spell: texts, analytics name, area factor and icons per
// creature type. Flattened into the store under "spell.<SpellID>".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/SpellID.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyInfo.h"
#include "engine/core/AssetRefs.h"

namespace Tarvik {

class SpellSettings {
public:
    static constexpr std::string_view rootSettingsId = "spell";  // NOLINT(readability-identifier-naming): an established name

    struct SpellImage {
        QuogRaceID quogRaceId = QuogRaceID::Origin;
        std::shared_ptr<const engine::SpriteAsset> spellImage;
    };

    SpellID spellId = SpellID::Offspring;
    std::string title;
    std::string description;
    std::string analyticsName;
    float areaOfEffectModifier = 1;
    bool accumulative = false;
    std::string onCastText;
    std::vector<SpellImage> spellImages;

    // None (logged) when the asset is missing or names no spell, since the spell names every id.
    static std::optional<SpellSettings> Load(std::string_view path);
    static std::optional<SpellSettings> FromJson(const AssetJson::Json& json, std::string_view asset);
    void ApplyToLocalSettings() const;

    static KeyInfo GetTitleKey(SpellID spell);
    static KeyInfo GetDescriptionKey(SpellID spell);
    static KeyInfo GetAnalyticsKey(SpellID spell);
    static KeyInfo GetAoEMofifierKey(SpellID spell);
    static KeyInfo GetAccumulativeKey(SpellID spell);
    static KeyInfo GetOnCastTextKey(SpellID spell);
    static KeyInfo GetIconKey(SpellID spell, QuogRaceID race);
    // The sprite of that key, else the spell's own art ("Sprites/Spells/" + its name).
    static std::string GetIconPath(SpellID spell, QuogRaceID race);
    // The spells named by the children of the "spell" node, in store order.
    static std::vector<SpellID> GetSpellIDs();
};

// The list asset naming every spell's asset, applied in list order.
class SpellsDatabase {
public:
    static constexpr std::string_view kResourcePath = "Settings/Spells/SpellsDatabase";

    std::vector<std::string> allSpells;

    // A spell whose asset is missing or unreadable is logged and left out.
    static void Load(std::string_view path);
};

} // namespace Tarvik
