/*
 * Builds the currency list in two steps: the database asset gives paths, and each path is loaded
 * and parsed into a CurrencyInfo. A currency that fails either step is dropped without stopping
 * the others. Kept entries follow the order of the paths, and two assets naming the same currency
 * both stay in the list.
 */
#include "core/catalogues/CurrencyDatabase.h"

#include "core/catalogues/AssetLists.h"
#include "core/util/U.h"

namespace Tarvik {

std::optional<CurrencyInfo> CurrencyInfo::FromJson(const AssetJson::Json& json, std::string_view asset) {
    const auto type = json.find("CurrencyType");
    // The tests run in this order because get<std::string> throws on a value that is not a string.
    // Parsing the name here also guarantees that the dereference below has a value.
    if (type == json.end() || !type->is_string() || !engine::EnumParse<Tarvik::CurrencyType>(type->get<std::string>())) {
        U::LogError("Data asset " + std::string(asset) + " names no currency in 'CurrencyType'; it is left out");
        return std::nullopt;
    }
    CurrencyInfo info;
    info.CurrencyType = *engine::EnumParse<Tarvik::CurrencyType>(type->get<std::string>());
    info.StartingAmount = AssetJson::ReadInt(json, "StartingAmount", 0, asset);
    info.AnalyticsID = AssetJson::ReadString(json, "AnalyticsID", "", asset);
    info.TextIconIndex = AssetJson::ReadInt(json, "TextIconIndex", 0, asset);
    info.Sprite = AssetJson::ReadSprite(json, "Sprite", asset);
    return info;
}

CurrencyDatabase CurrencyDatabase::Load(std::string_view path) {
    CurrencyDatabase database;
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return database;
    // An absent list becomes an empty vector, so the loop runs zero times and the entry check
    // below still happens.
    for (const std::string& currencyPath : AssetJson::ReadPathList(*json, "GameCurrencies", path).value_or(std::vector<std::string>{}))
        if (const AssetJson::Json* currency = AssetJson::LoadAsset(currencyPath))
            if (auto info = CurrencyInfo::FromJson(*currency, currencyPath)) database.GameCurrencies.push_back(std::move(*info));
    // The count is of currencies kept, not of paths listed: three paths with one unreadable asset
    // pass 2.
    AssetJson::RequireEntries(*json, "GameCurrencies", database.GameCurrencies.size(), path, "the bank holds no currency");
    return database;
}

} // namespace Tarvik
