#pragma once
// Each rewarded-video placement's tuning, under "ads.placements":
//   ads.placements.mainScreen.{available, currencyType, currencyReward, sequenceLength}
//   ads.placements.resultScreen.{available, multiplier}
//   ads.placements.refreshMission.available
//   ads.placements.multiplyMission.{available, percentage, multipliers.<GoalType>}
// Loaded from "Settings/AdsSettings"; the screens read the placements through the queries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/economy/CurrencyType.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

struct AdsSettings {
    static inline const std::string s_rootSettingsId = "ads"; // NOLINT(readability-identifier-naming): an established name

    struct MainScreenPlacement {
        bool available = false;
        // None when the tuning names no currency.
        std::optional<CurrencyType> currencyType;
        int currencyReward = 0;
        int sequenceLength = 0;
    };
    struct ResultScreenPlacement {
        bool available = false;
        float multiplier = 1;
    };
    struct MultiplyMissionPlacement {
        struct Multiplier {
            std::string goalType; // a daily-mission goal type's member name
            float multiplier = 1;
        };
        bool available = false;
        float percentage = 0;
        std::vector<Multiplier> multipliers;
    };

    MainScreenPlacement m_mainScreenPlacement;
    ResultScreenPlacement m_resultScreenPlacement;
    bool m_refreshMissionPlacement = false;
    MultiplyMissionPlacement m_multiplyMissionPlacement;

    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;

    static MainScreenPlacement GetMainScreenPlacement();
    static ResultScreenPlacement GetResultScreenPlacement();
    static bool GetRefreshMissionPlacement();
    // The multipliers in stored order.
    static MultiplyMissionPlacement GetMultiplyMissionPlacement();
    // The multiplier for that goal type's member name; 0 when none is set.
    static float GetMultiplyMissionMultiplier(std::string_view goalType);

    static KeyInfo GetPlacementsKey();
    static KeyInfo GetMainScreenPlacementKey();
    static KeyInfo GetMainScreenPlacementAvailabilityKey();
    static KeyInfo GetMainScreenPlacementCurrencyTypeKey();
    static KeyInfo GetMainScreenPlacementCurrencyRewardKey();
    static KeyInfo GetMainScreenPlacementSequenceLengthKey();
    static KeyInfo GetResultScreenPlacementKey();
    static KeyInfo GetResultScreenPlacementAvailabilityKey();
    static KeyInfo GetResultScreenPlacementMultiplierKey();
    static KeyInfo GetRefreshMissionPlacementKey();
    static KeyInfo GetRefreshMissionPlacementAvailabilityKey();
    static KeyInfo GetMultiplyMissionPlacementKey();
    static KeyInfo GetMultiplyMissionPlacementAvailabilityKey();
    static KeyInfo GetMultiplyMissionPlacementPercentageyKey();
    static KeyInfo GetMultiplyMissionPlacementMultipliersKey();
    static KeyInfo GetMultiplyMissionPlacementMultiplierKey(std::string_view goalType);
};

// Loads "Settings/AdsSettings" through AdsSettings.
void RegisterAdsCatalogues();

} // namespace Tarvik
