/*
 * Turns pack assets into RewardPack objects and reward items into card text. RewardPack::Load
 * fetches the JSON and hands it to RewardPack::FromJson, which reads each item through
 * RewardItem::FromJson; the result is shared and read-only. For the text, GetRewardString joins
 * the ToString line of each item, and a creature type's line takes its title from the settings
 * store.
 */
#include "core/catalogues/RewardPack.h"

#include "core/catalogues/AssetLists.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

RewardItem RewardItem::FromJson(const AssetJson::Json& json, std::string_view asset) {
    RewardItem item;
    const auto type = json.find("rewardType");
    if (type != json.end() && type->is_number_integer()) {
        const auto value = type->get<long long>();
        // 0 to 3 are the RewardType members, so this range must grow with the enum. A number
        // outside it, such as 4, is logged and leaves the type at Quog.
        if (value >= 0 && value <= 3)
            item.rewardType = static_cast<RewardType>(value);
        else
            AssetJson::LogBadField(asset, "rewardType", "a reward type");
    } else {
        // Handles whatever is not an integer, an absent field included, with Quog as the fallback.
        item.rewardType = AssetJson::ReadEnum(json, "rewardType", item.rewardType, asset);
    }
    item.currencyType = AssetJson::ReadEnum(json, "currencyType", item.currencyType, asset);
    item.currencyAmount = AssetJson::ReadInt(json, "currencyAmount", 0, asset);
    item.quogRaceID = AssetJson::ReadEnum(json, "quogRaceID", item.quogRaceID, asset);
    item.quogRarity = AssetJson::ReadEnum(json, "quogRarity", item.quogRarity, asset);
    item.piggyTier = AssetJson::ReadInt(json, "piggyTier", 0, asset);
    return item;
}

std::string RewardItem::ToString() const {
    switch (rewardType) {
    case RewardType::Quog: return LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(quogRaceID)) + " quog";
    case RewardType::Currency:
        // Soft picks sprite 0 and any other currency sprite 1, so 40 of a currency other than Soft
        // gives "<sprite=1> 40".
        return std::string("<sprite=") + (currencyType == CurrencyType::Soft ? "0" : "1") + "> " + std::to_string(currencyAmount);
    case RewardType::QuogRarity: return engine::EnumName(quogRarity) + " quog";
    case RewardType::PiggyBank: return "fix me";
    }
    // Reached only when rewardType holds a value that is no member of the enum.
    return "";
}

std::string RewardPack::GetRewardString(const std::vector<RewardItem>& rewardItems) {
    std::string text;
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        if (i > 0) text += "\n";
        text += rewardItems[i].ToString();
    }
    return text;
}

std::shared_ptr<const RewardPack> RewardPack::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return nullptr;
    return std::make_shared<const RewardPack>(FromJson(*json, path));
}

RewardPack RewardPack::FromJson(const AssetJson::Json& json, std::string_view asset) {
    RewardPack pack;
    const std::string name(asset);
    // Keeps what follows the last slash: "Packs/Small" gives "Small". Without a slash find_last_of
    // returns npos, npos + 1 wraps to 0 and the whole name is kept.
    pack.assetName = name.substr(name.find_last_of('/') + 1);
    pack.inGameName = AssetJson::ReadString(json, "inGameName", "", asset);
    pack.cardTemplate = AssetJson::ReadTemplate(json, "cardTemplate", asset);
    pack.inGameDescription = AssetJson::ReadString(json, "inGameDescription", "", asset);
    pack.priceTier = AssetJson::ReadInt(json, "priceTier", 0, asset);
    pack.isSpecialOffer = AssetJson::ReadBool(json, "isSpecialOffer", false, asset);
    pack.itemsInPack = AssetJson::ReadRecordList<RewardItem>(json, "itemsInPack", asset, [&](const AssetJson::Json& item, const std::string& element) {
                           return std::optional<RewardItem>{RewardItem::FromJson(item, name + "." + element)};
                       }).value_or(std::vector<RewardItem>{});
    return pack;
}

} // namespace Tarvik
