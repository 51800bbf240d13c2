#pragma once
// Energy tuning, flattened under "energy", with the typed reads the energy
// manager and its screens use.
#include <cstdint>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "core/economy/CurrencyType.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

class EnergySettings {
public:
    static constexpr std::string_view s_rootSettingsId = "energy";  // NOLINT(readability-identifier-naming): an established name

    int32_t maxEnergy = 0;
    int32_t matchEnergyCost = 0;
    int32_t energyReplenish = 0; // seconds per energy point
    CurrencyType refillCurrencyType = CurrencyType::Soft;
    int32_t refillCurrencyAmount = 0;
    int32_t adsEnergyReward = 0;
    bool victoryReturn = false;

    // Absent fields read as 0, false and the first currency; mistyped ones are logged.
    static EnergySettings FromJson(const nlohmann::json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    // The currency goes in as its member name.
    void ApplyToLocalSettings() const;

    static KeyInfo GetMaxEnergyKey();
    static KeyInfo GetMatchEnergyCostKey();
    static KeyInfo GetEnergyReplenishKey();
    static KeyInfo GetRefillCurrencyTypeKey();
    static KeyInfo GetRefillCurrencyAmountKey();
    static KeyInfo GetAdsEnergyRewardKey();
    static KeyInfo GetVictoryReturnKey();

    static int32_t GetMaxEnergy();
    // Seconds per energy point.
    static int32_t GetEnergyReplenishTime();
    static bool IsVictoryReturn();
    static int32_t GetMatchEnergyCost();
    static int32_t GetAdsEnergyReward();
    // The currency parsed back from its stored member name, and the amount.
    static std::pair<CurrencyType, int32_t> GetRefillPrice();
};

} // namespace Tarvik
