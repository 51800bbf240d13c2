/*
 * Builds the reward catalogue from its asset and answers lookups by game item id. Loading walks
 * the entries, resolves each pack path through RewardPack::Load and keeps only the entries that
 * got a pack, so in a loaded inventory a null lookup result means that no entry has the id.
 */
#include "core/catalogues/RewardInventory.h"

#include "core/catalogues/AssetLists.h"

namespace Tarvik {

std::shared_ptr<const RewardPack> RewardInventory::FindItemWithID(std::string_view gameID) const {
    for (const auto& entry : rewardPacks)
        if (entry.gameItemID == gameID) return entry.rewardPack;
    return nullptr;
}

RewardInventory RewardInventory::Load(std::string_view path) {
    RewardInventory inventory;
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return inventory;
    const std::string asset(path);
    inventory.rewardPacks = AssetJson::ReadRecordList<RewardEntry>(*json, "rewardPacks", asset, [&](const AssetJson::Json& item, const std::string& element) {
                                // Joins the asset path and the element's name, so a logged bad
                                // field can be traced to its entry.
                                const std::string entryAsset = asset + "." + element;
                                const std::string packPath = AssetJson::ReadString(item, "rewardPack", "", entryAsset);
                                // The default is empty too, so an absent path and an empty one are
                                // turned away alike.
                                if (packPath.empty()) {
                                    AssetJson::LogBadField(entryAsset, "rewardPack", "a resource path");
                                    return std::optional<RewardEntry>{};
                                }
                                auto pack = RewardPack::Load(packPath);
                                if (!pack) return std::optional<RewardEntry>{};
                                return std::optional<RewardEntry>{
                                    RewardEntry{AssetJson::ReadString(item, "gameItemID", "", entryAsset), std::move(pack)}};
                            }).value_or(std::vector<RewardEntry>{});
    return inventory;
}

} // namespace Tarvik
