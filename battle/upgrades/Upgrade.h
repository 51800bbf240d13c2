#pragma once
// One creature-level upgrade: the data asset (title, description, icon and the parameters of
// its kind) and the rules that apply an upgrade id to a side's configuration. At start-up each
// asset writes itself into the settings under "upgrade." + its id's member name; from then on
// the game reads upgrades only through those settings.
#include <memory>
#include <string>
#include <string_view>

#include "core/catalogues/SpellID.h"
#include "core/catalogues/UpgradeID.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyInfo.h"
#include "engine/core/AssetRefs.h"

namespace Tarvik {

class PlayerConfiguration;

class Upgrade {
public:
    static constexpr std::string_view rootSettingsId = "upgrade";  // NOLINT(readability-identifier-naming): an established name

    virtual ~Upgrade() = default;

    UpgradeID upgradeId = UpgradeID::AdditionalSizesOnStart;
    std::shared_ptr<const engine::SpriteAsset> icon;
    std::string title;
    std::string description;

    // The kind's class name, as the asset's "class" field spells it.
    virtual std::string_view ClassName() const = 0;
    // Writes the base fields, then the kind's own.
    virtual void ApplyToLocalSettings() const;

    // An asset of any kind. None (logged) when it is missing, names an unknown class or
    // carries no valid upgrade id, since the id names every setting it writes.
    static std::unique_ptr<Upgrade> Load(std::string_view path);
    static std::unique_ptr<Upgrade> FromJson(const AssetJson::Json& json, std::string_view asset);
    // The class whose effect UpgradeMe applies for an id ("" for a value without a case).
    static std::string_view KindOf(UpgradeID id);

    // upgrade.U.title (String), upgrade.U.description (String), upgrade.U.sprite (Sprite).
    static KeyInfo GetTitleKey(UpgradeID id);
    static KeyInfo GetDescriptionKey(UpgradeID id);
    static KeyInfo GetIconKey(UpgradeID id);
    // The root, a point, the id's member name and the suffix (".spellId" and so on).
    static KeyInfo BuildKey(Keys::Type type, UpgradeID id, std::string_view suffix);
    // Shorthands for the kinds' key builders.
    static KeyInfo GetSpellIdKey(UpgradeID id);
    static KeyInfo GetDecreasingKey(UpgradeID id);
    static KeyInfo GetSizesKey(UpgradeID id);

    // True exactly for the upgrades that add a spell.
    static bool IsUnlockUpgrade(UpgradeID id);

    // Applies one upgrade, reading its values from the settings of that id. Order matters:
    // cost, radius and multiplier upgrades act only on spells already held, and multipliers
    // are set, not multiplied. An id without a case is logged and changes nothing.
    static void UpgradeMe(PlayerConfiguration& configuration, UpgradeID id);

protected:
    // Reads the kind's own fields; the base fields are read already.
    virtual void ReadFields(const AssetJson::Json& json, std::string_view asset);
    // The spell that upgrade.U.spellId names. Missing or invalid data is logged and the
    // spell in the id's own name stands in, so a level still unlocks what it says.
    static SpellID SpellNamedBy(UpgradeID id);
};

} // namespace Tarvik
