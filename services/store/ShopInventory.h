#pragma once
// The configured products ("Shopcore/Inventory") and the module's settings ("Shopcore/Settings").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "services/store/ShopItemData.h"

namespace Tarvik {

// The stores a product may be listed in; Fake lists nowhere.
enum class AppStore : int32_t { GooglePlay = 1, AppleAppStore = 8, Fake = 12 };

// Where the game runs; injected, so tests drive every branch. The desktop game plays the
// Android store branch against the store stand-in, so a player sees real prices.
enum class RuntimePlatform : int32_t { Android, IPhonePlayer, OSXPlayer, OSXEditor, WindowsEditor, LinuxEditor, Other };
// The development editors, where no store runs and prices are the configured price points.
inline bool IsEditorPlatform(RuntimePlatform platform) {
    return platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::WindowsEditor ||
           platform == RuntimePlatform::LinuxEditor;
}

struct StoreTypeProductIdPair {
    const std::string& id() const { return m_id; }
    AppStore store() const { return m_store; }

    // NOLINTBEGIN(readability-identifier-naming): public fields named as the data spells them
    std::string m_id;
    AppStore m_store = AppStore::Fake;
    // NOLINTEND(readability-identifier-naming)
};

struct ShopItemCoreConfigurationData {
    std::string gameItemId;
    ProductType productType = ProductType::Consumable;
    std::string pricePoint;
    std::vector<StoreTypeProductIdPair> storeIds;

    // The first pair of that store gives the id; none when the item is not listed there.
    std::optional<ShopItemRuntimeData> ToRuntimeData(AppStore store) const;
};

struct ShopInventory {
    // NOLINTNEXTLINE(readability-identifier-naming): the field name the data spells
    std::vector<ShopItemCoreConfigurationData> m_inventory;

    std::vector<ShopItemRuntimeData> GetItemsForStore(AppStore store) const;
    // None (logged) when the asset is missing.
    static std::optional<ShopInventory> Load(std::string_view path);
};

struct ShopSettings {
    static constexpr std::string_view SettingsResourcePath = "Shopcore/Settings"; // NOLINT(readability-identifier-naming)
    static constexpr std::string_view InventoryResourcePath = "Shopcore/Inventory"; // NOLINT(readability-identifier-naming)

    // None when the settings do not name an inventory that loads.
    std::optional<ShopInventory> inventory;
    bool addRandomDelayOnPurchase = false;

    // "inventory" names the inventory asset's path.
    static ShopSettings Load(std::string_view path = SettingsResourcePath);
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::AppStore, {GooglePlay, "GooglePlay"}, {AppleAppStore, "AppleAppStore"}, {Fake, "Fake"})
ENGINE_ENUM_NAMES(Tarvik::RuntimePlatform, {Android, "Android"}, {IPhonePlayer, "IPhonePlayer"},
                  {OSXPlayer, "OSXPlayer"}, {OSXEditor, "OSXEditor"}, {WindowsEditor, "WindowsEditor"},
                  {LinuxEditor, "LinuxEditor"}, {Other, "Other"})
