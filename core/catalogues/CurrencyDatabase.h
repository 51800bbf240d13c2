#pragma once
// The game's currencies: what a new player starts with, their analytics ids and icons.
// Read from the asset database, not through the settings store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/economy/CurrencyType.h"
#include "core/settings/AssetJson.h"
#include "engine/core/AssetRefs.h"

namespace Tarvik {

struct CurrencyInfo {
    Tarvik::CurrencyType CurrencyType = Tarvik::CurrencyType::Soft;
    // The balance of a new player.
    int32_t StartingAmount = 0;
    std::string AnalyticsID;
    // The currency's icon in the text renderer's inline sprite sheet.
    int32_t TextIconIndex = 0;
    std::shared_ptr<const engine::SpriteAsset> Sprite;

    // None (logged) when the asset names no currency.
    static std::optional<CurrencyInfo> FromJson(const AssetJson::Json& json, std::string_view asset);
};

struct CurrencyDatabase {
    std::vector<CurrencyInfo> GameCurrencies;

    // `GameCurrencies` lists the resource paths of the currency assets. A missing database
    // (logged) answers an empty one; a missing currency is logged and left out.
    static CurrencyDatabase Load(std::string_view path);
};

} // namespace Tarvik
