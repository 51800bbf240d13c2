/*
 * Reads the configured products and the shop settings from JSON assets and turns the products into
 * the list for one store. ShopSettings::Load follows the path named in the settings to the
 * inventory, and GetItemsForStore then picks each item's id for the store asked for. A missing
 * asset leaves the inventory unset, which differs from an inventory that loaded with no items.
 */
#include "services/store/ShopInventory.h"

#include "core/settings/AssetJson.h"

namespace Tarvik {

std::optional<ShopItemRuntimeData> ShopItemCoreConfigurationData::ToRuntimeData(AppStore store) const {
    for (const auto& pair : storeIds)
        if (pair.store() == store) return ShopItemRuntimeData(gameItemId, pair.id(), productType, pricePoint);
    return std::nullopt;
}

std::vector<ShopItemRuntimeData> ShopInventory::GetItemsForStore(AppStore store) const {
    std::vector<ShopItemRuntimeData> items;
    // Items without an id for this store drop out here, so the result can be shorter than the
    // inventory.
    for (const auto& item : m_inventory)
        if (auto data = item.ToRuntimeData(store)) items.push_back(std::move(*data));
    return items;
}

std::optional<ShopInventory> ShopInventory::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return std::nullopt;
    const std::string asset(path);
    ShopInventory inventory;
    const AssetJson::Json* items = AssetJson::ReadArray(*json, "m_inventory", asset);
    // The asset exists but holds no item array: an empty inventory, not none.
    if (!items) return inventory;
    for (size_t i = 0; i < items->size(); ++i) {
        const AssetJson::Json& item = (*items)[i];
        // Names the element in messages by its index, as in "Shopcore/Inventory.m_inventory.0" for
        // the first.
        const std::string element = asset + ".m_inventory." + std::to_string(i);
        ShopItemCoreConfigurationData data;
        data.gameItemId = AssetJson::ReadString(item, "gameItemId", "", element);
        data.productType = AssetJson::ReadEnum(item, "productType", ProductType::Consumable, element);
        data.pricePoint = AssetJson::ReadString(item, "pricePoint", "", element);
        if (const AssetJson::Json* pairs = AssetJson::ReadArray(item, "storeIds", element))
            for (const auto& pair : *pairs) {
                StoreTypeProductIdPair entry;
                entry.m_id = AssetJson::ReadString(pair, "m_id", "", element);
                entry.m_store = AssetJson::ReadEnum(pair, "m_store", AppStore::Fake, element);
                data.storeIds.push_back(std::move(entry));
            }
        // An item without a game id is logged and left out, while one without store ids is kept
        // and simply matches no store.
        if (data.gameItemId.empty()) {
            AssetJson::LogBadField(element, "gameItemId", "a game item id");
            continue;
        }
        inventory.m_inventory.push_back(std::move(data));
    }
    return inventory;
}

ShopSettings ShopSettings::Load(std::string_view path) {
    ShopSettings settings;
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return settings;
    const std::string asset(path);
    settings.addRandomDelayOnPurchase = AssetJson::ReadBool(*json, "addRandomDelayOnPurchase", false, asset);
    const std::string inventory = AssetJson::ReadString(*json, "inventory", "", asset);
    if (!inventory.empty()) settings.inventory = ShopInventory::Load(inventory);
    return settings;
}

} // namespace Tarvik
