#pragma once
// The rewards of one product. Only `isSpecialOffer` and `itemsInPack` drive the game;
// the names, description and price tier are for designers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "core/catalogues/RewardItem.h"

namespace Tarvik {

struct RewardPack {
    std::string inGameName;
    // The card the shop screen shows for the pack.
    std::shared_ptr<const engine::ObjectTemplateAsset> cardTemplate;
    std::string inGameDescription;
    int32_t priceTier = 0;
    // Offer packs never take part in price anchoring.
    bool isSpecialOffer = false;
    // Paid out in this order.
    std::vector<RewardItem> itemsInPack;

    // The shop picks currency packs by a fragment of the asset name, so the pack keeps it.
    std::string assetName;

    // One line per item, in order; empty for no items.
    static std::string GetRewardString(const std::vector<RewardItem>& rewardItems);
    std::string GetRewardString() const { return GetRewardString(itemsInPack); }

    // None (logged) when the asset is missing.
    static std::shared_ptr<const RewardPack> Load(std::string_view path);
    static RewardPack FromJson(const AssetJson::Json& json, std::string_view asset);
};

} // namespace Tarvik
