#pragma once
// One reward inside a pack; `rewardType` says which of the other fields is used.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/catalogues/RewardType.h"
#include "core/economy/CurrencyType.h"
#include "core/settings/AssetJson.h"

namespace Tarvik {

struct RewardItem {
    RewardType rewardType = RewardType::Quog;
    CurrencyType currencyType = CurrencyType::Soft;
    int32_t currencyAmount = 0;
    QuogRaceID quogRaceID = QuogRaceID::Origin;
    // Only shown in texts; pays nothing.
    QuogRarity quogRarity = QuogRarity::Common;
    // The piggy-bank tier whose capacity is paid.
    int32_t piggyTier = 0;

    // The item's line on a product card: "<title> quog", "<sprite=0> 250", "Epic quog".
    std::string ToString() const;

    // `rewardType` may be written as its member name or as its number.
    static RewardItem FromJson(const AssetJson::Json& json, std::string_view asset);
};

} // namespace Tarvik
