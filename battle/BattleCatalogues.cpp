/*
 * Ties three settings asset paths to the battle functions that load them and puts
 * Upgrade::UpgradeMe in a catalogue hook, so core code reaches battle code through function
 * pointers and needs no battle header.
 */
#include "battle/BattleCatalogues.h"

#include "battle/matchmaking/MatchMakingSettings.h"
#include "battle/spells/SpellSettings.h"
#include "battle/upgrades/Upgrade.h"
#include "battle/upgrades/UpgradesDatabase.h"
#include "core/catalogues/CatalogueHooks.h"
#include "core/settings/SettingsLoader.h"

namespace Tarvik {

void RegisterBattleCatalogues() {
    RegisterSettingsLoader("Settings/MatchMakingSettings", &MatchMakingSettings::Load);
    RegisterSettingsLoader("Settings/Spells/SpellsDatabase", &SpellsDatabase::Load);
    RegisterSettingsLoader("Settings/Upgrades/UpgradesDatabase", &UpgradesDatabase::Load);
    CatalogueHooks::Installed().ApplyUpgrade = &Upgrade::UpgradeMe;
}

} // namespace Tarvik
