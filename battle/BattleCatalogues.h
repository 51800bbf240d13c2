#pragma once
// What the battle lends the floor at start-up: the loads of its settings assets (match
// making, spells, upgrades) and the upgrade rules the creature catalogue applies when it
// builds a side's configuration. Start-up calls it before the settings store is first used;
// calling it again changes nothing.
namespace Tarvik {

void RegisterBattleCatalogues();

} // namespace Tarvik
