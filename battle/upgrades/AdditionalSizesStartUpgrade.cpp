/*
 * Carries a number of size steps from the upgrade's asset to the player configuration by way of
 * the local settings. ApplyToLocalSettings stores it and the static ApplyUpgrade reads it back by
 * id alone, so both must build the key with GetSizesKey.
 */
#include "battle/upgrades/AdditionalSizesStartUpgrade.h"

#include "core/catalogues/PlayerConfiguration.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

KeyInfo AdditionalSizesStartUpgrade::GetSizesKey(UpgradeID id) { return BuildKey(Keys::Type::Int, id, ".sizes"); }

void AdditionalSizesStartUpgrade::ApplyToLocalSettings() const {
    Upgrade::ApplyToLocalSettings();
    LocalSettings::Add(GetSizesKey(upgradeId), m_sizes);
}

void AdditionalSizesStartUpgrade::ReadFields(const AssetJson::Json& json, std::string_view asset) {
    m_sizes = AssetJson::ReadInt(json, "m_sizes", m_sizes, asset);
}

void AdditionalSizesStartUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id) {
    configuration.SetAdditionalSizesStart(LocalSettings::GetInt(GetSizesKey(id)));
}

} // namespace Tarvik
