#pragma once
// Fills the settings store from the data assets under "Settings/", always in
// the same order: the first writer of an id wins.
namespace Tarvik {

class LocalSettings;

// Runs every asset's load in the fixed order. A missing asset is logged and
// the load goes on with the next one.
void LoadAllSettings(LocalSettings& store);

// Makes LoadAllSettings the store's fill step; start-up calls it before the
// store is first used.
void InstallSettingsLoader();
// Remote texts for enum-valued ids must name a member of that enum.
void RegisterRemoteEnumRules();

} // namespace Tarvik
