/*
 * Moves energy tuning from a JSON asset into the flat LocalSettings store and reads it back from
 * there. Load parses the asset into a temporary object, whose ApplyToLocalSettings writes one
 * entry per field. The static getters read the store and not an instance, so a loaded asset shows
 * through them only after that write. Writing and reading go through the same key functions, which
 * keeps the id and value type of an entry in one place.
 */
#include "core/catalogues/EnergySettings.h"

#include <string>

#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsHelper.h"

namespace Tarvik {
namespace {

// The suffix brings its own dot: "energy" and ".maxEnergy" give "energy.maxEnergy". Both parts
// become std::string first because two string_views cannot be joined with +.
KeyInfo EnergyKey(Keys::Type type, std::string_view suffix) {
    return {type, std::string(EnergySettings::s_rootSettingsId) + std::string(suffix)};
}

} // namespace

EnergySettings EnergySettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    using namespace AssetJson;
    EnergySettings s;
    // The fallbacks here repeat the member initialisers in the header, so a changed default has to
    // be changed in both places.
    s.maxEnergy = ReadInt(json, "maxEnergy", 0, asset);
    s.matchEnergyCost = ReadInt(json, "matchEnergyCost", 0, asset);
    s.energyReplenish = ReadInt(json, "energyReplenish", 0, asset);
    s.refillCurrencyType = ReadEnum(json, "refillCurrencyType", CurrencyType::Soft, asset);
    s.refillCurrencyAmount = ReadInt(json, "refillCurrencyAmount", 0, asset);
    s.adsEnergyReward = ReadInt(json, "adsEnergyReward", 0, asset);
    s.victoryReturn = ReadBool(json, "victoryReturn", false, asset);
    return s;
}

void EnergySettings::Load(std::string_view path) {
    if (const auto* json = AssetJson::LoadAsset(path)) FromJson(*json, path).ApplyToLocalSettings();
}

void EnergySettings::ApplyToLocalSettings() const {
    LocalSettings::Add(GetMaxEnergyKey(), maxEnergy);
    LocalSettings::Add(GetMatchEnergyCostKey(), matchEnergyCost);
    LocalSettings::Add(GetEnergyReplenishKey(), energyReplenish);
    // Stored as text under a String key; GetRefillPrice turns it back into the enum, so the two
    // conversions must stay inverse.
    LocalSettings::Add(GetRefillCurrencyTypeKey(), Settings::Helper::EnumToKeyId(refillCurrencyType));
    LocalSettings::Add(GetRefillCurrencyAmountKey(), refillCurrencyAmount);
    LocalSettings::Add(GetAdsEnergyRewardKey(), adsEnergyReward);
    LocalSettings::Add(GetVictoryReturnKey(), victoryReturn);
}

KeyInfo EnergySettings::GetMaxEnergyKey() { return EnergyKey(Keys::Type::Int, ".maxEnergy"); }
KeyInfo EnergySettings::GetMatchEnergyCostKey() { return EnergyKey(Keys::Type::Int, ".matchEnergyCost"); }
KeyInfo EnergySettings::GetEnergyReplenishKey() { return EnergyKey(Keys::Type::Int, ".energyReplenish"); }
KeyInfo EnergySettings::GetRefillCurrencyTypeKey() { return EnergyKey(Keys::Type::String, ".refillCurrencyType"); }
KeyInfo EnergySettings::GetRefillCurrencyAmountKey() { return EnergyKey(Keys::Type::Int, ".refillCurrencyAmount"); }
KeyInfo EnergySettings::GetAdsEnergyRewardKey() { return EnergyKey(Keys::Type::Int, ".adsEnergyReward"); }
KeyInfo EnergySettings::GetVictoryReturnKey() { return EnergyKey(Keys::Type::Bool, ".victoryReturn"); }

int32_t EnergySettings::GetMaxEnergy() { return LocalSettings::GetInt(GetMaxEnergyKey()); }
int32_t EnergySettings::GetEnergyReplenishTime() { return LocalSettings::GetInt(GetEnergyReplenishKey()); }
bool EnergySettings::IsVictoryReturn() { return LocalSettings::GetBool(GetVictoryReturnKey()); }
int32_t EnergySettings::GetMatchEnergyCost() { return LocalSettings::GetInt(GetMatchEnergyCostKey()); }
int32_t EnergySettings::GetAdsEnergyReward() { return LocalSettings::GetInt(GetAdsEnergyRewardKey()); }

// Builds the price from two separate entries, so both must come from the same asset for the pair
// to make sense.
std::pair<CurrencyType, int32_t> EnergySettings::GetRefillPrice() {
    const auto currency =
        Settings::Helper::EnumFromValue<CurrencyType>(LocalSettings::GetString(GetRefillCurrencyTypeKey()));
    return {currency, LocalSettings::GetInt(GetRefillCurrencyAmountKey())};
}

} // namespace Tarvik
