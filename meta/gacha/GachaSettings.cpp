/*
 * Loads the gacha prices, weights and upgrade rewards from JSON, and runs the roll that spends
 * points to unlock a race. Each Load fills a temporary struct and flattens it into LocalSettings
 * under dotted keys; the static getters read those keys back, so the struct is not needed
 * afterwards. A roll reads the price and the weights, drops races already unlocked, takes payment
 * and then unlocks. The key builders are shared by writing and reading, which keeps the two sides
 * in step.
 */
#include "meta/gacha/GachaSettings.h"

#include "core/catalogues/AssetLists.h"
#include "core/economy/CurrencyManager.h"
#include "core/progress/PlayerProgressManager.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsHelper.h"
#include "core/settings/SettingsLoader.h"
#include "core/util/Helper.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {
using Keys::Type;
using Settings::Helper::EnumToKeyId;
} // namespace

void GachaSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    // An asset that cannot be loaded adds nothing to LocalSettings.
    if (!json) return;
    const std::string asset(path);
    GachaSettings settings;
    settings.rarities = AssetJson::ReadRecordList<RarityInfo>(*json, "rarities", asset, [&](const AssetJson::Json& item, const std::string& element) {
                            RarityInfo info;
                            // The name grows with the nesting, so a message about a bad field can
                            // point to the asset, the record and the inner element.
                            const std::string name = asset + "." + element;
                            info.rarity = AssetJson::ReadEnum(item, "rarity", QuogRarity::Common, name);
                            info.rollPrice = AssetJson::ReadInt(item, "rollPrice", 0, name);
                            // A missing weight list becomes an empty one, and the rarity keeps its
                            // price; with no weights its pool is empty and a roll is refused
                            // before payment.
                            info.quogDistributionWeights =
                                AssetJson::ReadRecordList<QuogDistributionWeight>(item, "quogDistributionWeights", name, [&](const AssetJson::Json& w, const std::string& e) {
                                    return std::optional<QuogDistributionWeight>{
                                        {AssetJson::ReadEnum(w, "quogRaceId", QuogRaceID::Origin, name + "." + e),
                                         AssetJson::ReadInt(w, "weight", 0, name + "." + e)}};
                                }).value_or(std::vector<QuogDistributionWeight>{});
                            return std::optional<RarityInfo>{std::move(info)};
                        }).value_or(std::vector<RarityInfo>{});
    settings.ApplyToLocalSettings();
}

// Each rarity becomes one price key plus one key per race, in the shape root.rarity.rollPrice and
// root.rarity.weights.race.
void GachaSettings::ApplyToLocalSettings() const {
    for (const RarityInfo& info : rarities) {
        LocalSettings::Add(GetRarityRollPriceKey(info.rarity), info.rollPrice);
        for (const auto& weight : info.quogDistributionWeights)
            LocalSettings::Add(GetRarityWeightKey(info.rarity, weight.quogRaceId), weight.weight);
    }
}

std::vector<QuogRarity> GachaSettings::GetRarities() {
    std::vector<QuogRarity> out;
    const auto root = LocalSettings::GetEntry({Type::Entry, s_rootSettingsId});
    if (!root) return out;
    // The rarities are recovered from the key names themselves; a child whose name does not parse
    // as a rarity is skipped.
    for (const std::string& name : root->ChildKeys())
        if (const auto rarity = engine::EnumParse<QuogRarity>(name)) out.push_back(*rarity);
    return out;
}

std::optional<int32_t> GachaSettings::GetRollPrice(QuogRarity rarity) {
    const auto node = LocalSettings::GetEntry(GetRarityKey(rarity));
    const KeyInfo key = GetRarityRollPriceKey(rarity);
    // Presence is checked first so that a missing price gives nullopt, while a configured price of
    // 0 stays a real price. The literal must match the ending used in GetRarityRollPriceKey.
    if (!node || !node->HasValue({key.type, "rollPrice"})) return std::nullopt;
    return LocalSettings::GetInt(key);
}

std::vector<std::pair<QuogRaceID, int>> GachaSettings::GetDistributionWeights(QuogRarity rarity) {
    std::vector<std::pair<QuogRaceID, int>> out;
    const auto weights = LocalSettings::GetEntry(GetRarityWeightsKey(rarity));
    // A rarity without a weights entry gives an empty list, the same answer as one whose races are
    // all skipped.
    if (!weights) return out;
    for (const std::string& name : weights->ChildKeys())
        if (const auto race = engine::EnumParse<QuogRaceID>(name)) out.emplace_back(*race, LocalSettings::GetInt(GetRarityWeightKey(rarity, *race)));
    return out;
}

// Each key extends its parent's id, so changing this prefix moves the price and the weights
// together. The ids made by EnumToKeyId must stay readable by EnumParse, which the getters use to
// turn child keys back into enums.
KeyInfo GachaSettings::GetRarityKey(QuogRarity rarity) { return {Type::Entry, s_rootSettingsId + "." + EnumToKeyId(rarity)}; }
KeyInfo GachaSettings::GetRarityRollPriceKey(QuogRarity rarity) { return {Type::Int, GetRarityKey(rarity).id + ".rollPrice"}; }
KeyInfo GachaSettings::GetRarityWeightsKey(QuogRarity rarity) { return {Type::Entry, GetRarityKey(rarity).id + ".weights"}; }
KeyInfo GachaSettings::GetRarityWeightKey(QuogRarity rarity, QuogRaceID race) {
    return {Type::Int, GetRarityWeightsKey(rarity).id + "." + EnumToKeyId(race)};
}

void QPRewardsSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    if (!json) return;
    const std::string asset(path);
    QPRewardsSettings settings;
    settings.rewards = AssetJson::ReadRecordList<QPRarityRewards>(*json, "rewards", asset, [&](const AssetJson::Json& item, const std::string& element) {
                           QPRarityRewards entry;
                           const std::string name = asset + "." + element;
                           entry.rarity = AssetJson::ReadEnum(item, "rarity", QuogRarity::Common, name);
                           if (const auto* list = AssetJson::ReadArray(item, "rewards", name))
                               for (const auto& value : *list) {
                                   // A value that is not a whole number is logged and takes no
                                   // place in the list, so the values after it move up one level.
                                   if (value.is_number_integer())
                                       entry.rewards.push_back(value.get<int32_t>());
                                   else
                                       AssetJson::LogBadField(name, "rewards", "whole numbers");
                               }
                           return std::optional<QPRarityRewards>{std::move(entry)};
                       }).value_or(std::vector<QPRarityRewards>{});
    settings.ApplyToLocalSettings();
}

// The position in the list is the level: rewards of 10 and 20 are stored under level 0 and level
// 1.
void QPRewardsSettings::ApplyToLocalSettings() const {
    for (const auto& entry : rewards)
        for (size_t level = 0; level < entry.rewards.size(); ++level)
            LocalSettings::Add(GetKeyForReward(entry.rarity, static_cast<int>(level)), entry.rewards[level]);
}

KeyInfo QPRewardsSettings::GetKeyForReward(QuogRarity rarity, int level) {
    return {Type::Int, rootSettingsId + "." + EnumToKeyId(rarity) + "." + std::to_string(level)};
}

std::vector<std::pair<QuogRaceID, int>> GachaPool(QuogRarity rarity, const PlayerProgressManager& progress) {
    auto pool = GachaSettings::GetDistributionWeights(rarity);
    // The remaining weights are not rescaled: with 50, 30 and 20, unlocking the first leaves 30
    // and 20, so they count only relative to each other.
    std::erase_if(pool, [&](const auto& entry) { return progress.IsQuogUnlocked(entry.first); });
    return pool;
}

// Checks everything that can refuse the roll before the unlock, and reports the refusal in the
// result with no race. The balance and the progress change only once a price and a non-empty pool
// are known.
GachaRoll RollGacha(QuogRarity rarity, PlayerProgressManager& progress, CurrencyManager& bank) {
    const auto price = GachaSettings::GetRollPrice(rarity);
    // A price of 0 passes and still goes through TryToSpend; a negative one is treated like a
    // missing one.
    if (!price || *price < 0) {
        U::LogError("The gacha has no roll price for " + engine::EnumName(rarity) + ": nothing is rolled");
        return {GachaRollResult::NoPrice, std::nullopt};
    }
    // The pool first, so a roll that cannot unlock anything costs nothing.
    const auto pool = GachaPool(rarity, progress);
    if (pool.empty()) {
        U::LogWarning("An attempt to gacha an quog when all quogs for a rarity are already unlocked");
        return {GachaRollResult::EmptyPool, std::nullopt};
    }
    // Payment is the last step that can refuse. After it the pool is known to hold at least one
    // locked race, so the draw has something to pick and the points always buy an unlock.
    if (!bank.TryToSpend(CurrencyType::QuogPoints, *price, "quog_gacha", "free")) return {GachaRollResult::NotEnoughPoints, std::nullopt};
    const QuogRaceID race = Helper::Distribution::GetRandomButWeight(pool);
    progress.UnlockQuog(race);
    return {GachaRollResult::Unlocked, race};
}

int QPRewardsSettings::GetReward(QuogRarity rarity, int level) {
    // A level without a stored reward falls back to 0, for example one past the end of the list.
    return LocalSettings::GetValue<int32_t>(GetKeyForReward(rarity, level), 0);
}

int GrantUpgradeQuogPoints(QuogRarity rarity, int levelBefore, CurrencyManager& bank) {
    // The reward is looked up by the level before the upgrade, so going from level 0 to 1 pays the
    // first entry of the list.
    const int points = QPRewardsSettings::GetReward(rarity, levelBefore);
    // Only a positive reward touches the balance; the looked-up number is returned in either case.
    if (points > 0) bank.IncreaseBalance(CurrencyType::QuogPoints, points, "upgrade_qp_gain", "free");
    return points;
}

// Ties each settings path to its Load function; the getters find these values only after the
// loaders have run.
void RegisterGachaCatalogues() {
    RegisterSettingsLoader("Settings/QPRewardsSettings", &QPRewardsSettings::Load);
    RegisterSettingsLoader("Settings/GachaSettings", &GachaSettings::Load);
}

} // namespace Tarvik
