#pragma once
// Fills the settings store from the data assets under "Settings/", always in the same order:
// the first writer of an id wins. The order is kept here; the subsystem whose class reads an
// asset registers that load at start-up, so the floor names none of the layers above it.
#include <functional>
#include <string_view>
#include <vector>

namespace Tarvik {

class LocalSettings;

// Reads one asset at its resource path into the store.
using SettingsAssetLoad = std::function<void(std::string_view path)>;

// Every asset's resource path, in load order.
const std::vector<std::string_view>& SettingsLoadOrder();

// Gives an asset of the load order its load, in place of any earlier one; null takes it back.
// A path outside the order is logged and ignored.
void RegisterSettingsLoader(std::string_view path, SettingsAssetLoad load);

// Runs every asset's load in the fixed order: the registered one, else the floor's own (its
// catalogue classes, or a plain JSON tree under the root for assets whose classes are still
// to come). An asset with neither is left out. A missing asset is logged and the load goes on
// with the next one.
void LoadAllSettings(LocalSettings& store);

// Makes LoadAllSettings the store's fill step; start-up calls it, after the subsystems have
// registered their loads, before the store is first used.
void InstallSettingsLoader();
// Remote texts for enum-valued ids must name a member of that enum.
void RegisterRemoteEnumRules();

} // namespace Tarvik
