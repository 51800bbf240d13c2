/*
 * Loads upgrade rewards from a JSON asset into the settings store and reads them back one at a
 * time. Load and GetReward build their keys through the same GetKeyForReward, and Load must have
 * run before GetReward can find the asset's values.
 */
#include "meta/gacha/QPRewardsSettings.h"

#include <string>

#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

void QPRewardsSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    if (!json) return;
    const auto* rewards = AssetJson::ReadArray(*json, "rewards", path);
    if (!rewards) return;
    for (const auto& entry : *rewards) {
        const auto rarity = AssetJson::ReadEnum<QuogRarity>(entry, "rarity", QuogRarity::Common, path);
        const auto* amounts = AssetJson::ReadArray(entry, "rewards", path);
        if (!amounts) continue;
        // The index is the level, so a bad element is skipped without shifting those after it:
        // [10, "x", 30] fills levels 0 and 2.
        for (size_t level = 0; level < amounts->size(); ++level) {
            if (!(*amounts)[level].is_number_integer()) {
                AssetJson::LogBadField(path, "rewards", "whole numbers");
                continue;
            }
            LocalSettings::Add(GetKeyForReward(rarity, static_cast<int>(level)), (*amounts)[level].get<int32_t>());
        }
    }
}

KeyInfo QPRewardsSettings::GetKeyForReward(QuogRarity rarity, int level) {
    return {Keys::Type::Int, std::string(rootSettingsId) + "." + engine::EnumName(rarity) + "." + std::to_string(level)};
}

int QPRewardsSettings::GetReward(QuogRarity rarity, int level) { return LocalSettings::GetInt(GetKeyForReward(rarity, level)); }

} // namespace Tarvik
