#pragma once
// The piggy bank's settings: the tiers in order, each with its gain per first place, the
// product that buys it full, its expiry and its capacity, then the activation count and the
// reminder's lead time. Written under "piggy.<tier>.*" and "piggy.*", so remote overrides on
// those ids apply.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/KeyInfo.h"

namespace Tarvik {

struct PiggyTierSettings {
    std::string tierName;
    int32_t gainsPerBattle = 0;
    std::string associatedIAP;
    int32_t expirationSeconds = 0;
    int32_t capacity = 0;

    static KeyInfo GetTierNameKey(int tier);
    static KeyInfo GetGainsPerBattleKey(int tier);
    static KeyInfo GetIAPKey(int tier);
    static KeyInfo GetExpirationSecondsKey(int tier);
    static KeyInfo GetCapacityKey(int tier);
};

struct PiggyBankDatabase {
    static inline const std::string s_rootSettingsId = "piggy"; // NOLINT(readability-identifier-naming): an established name

    int32_t matchesAfterTutorialToActivate = 0;
    std::vector<PiggyTierSettings> tiers;
    int32_t secondsUntilExpireNotification = 0;

    static void Load(std::string_view path);
    // Each tier's five values in tier order, then the three global ones.
    void ApplyToLocalSettings() const;

    static KeyInfo GetMatchesToActivateKey();
    static KeyInfo GetNumTiersKey();
    static KeyInfo GetSecondsToExpireNotificationKey();
    static int MatchesToActivate();
};

// Registers the typed load of "Settings/PiggyDatabase".
void RegisterPiggyCatalogues();

} // namespace Tarvik
