#pragma once
// The local notifications' texts and delays ("notification.<Id>.title", ".description",
// ".seconds", one set per LocalNotificationsId member) and the victories before the
// registration flag ("notification.matchesBeforeRegistration"), from
// "Settings/Notifications/NotificationsSettings".
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/KeyInfo.h"
#include "engine/core/EnumNames.h"

namespace Tarvik {

// Also each notification's platform id: scheduling an id again replaces it.
enum class LocalNotificationsId : int {
    Day1 = 0,
    Day3 = 1,
    Day7 = 2,
    DailyMissionsReset = 3,
    TimedOfferReset = 4,
    PiggyBankExpire = 5,
    FullEnergy = 6,
};

struct LocalNotificationSettings {
    LocalNotificationsId id = LocalNotificationsId::Day1;
    std::string title;
    std::string description;
    int seconds = 0;

    // Read through the settings store.
    std::string GetTitle() const;
    std::string GetDescription() const;
    int GetSeconds() const;
    KeyInfo GetNotificationTitleKey() const;
    KeyInfo GetNotificationDescriptionKey() const;
    KeyInfo GetNotificationSecondsKey() const;
    // "notification.<id member name>.<field>".
    KeyInfo GetNotificationKeyForField(std::string_view fieldName, Keys::Type kind) const;
};

struct NotificationsSettings {
    static inline const std::string rootSettingsId = "notification"; // NOLINT(readability-identifier-naming): an established name
    static constexpr const char* kResourcePath = "Settings/Notifications/NotificationsSettings";

    int matchesBeforeRegistration = 0;
    std::vector<LocalNotificationSettings> localNotifications;

    // The asset; empty (logged) when it is missing or malformed.
    static NotificationsSettings Read(std::string_view path);
    // The settings loader's step: Read, then ApplyToLocalSettings.
    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;
    // The first entry of that id; without one, a blank entry of id Day1 (so Day1's texts).
    LocalNotificationSettings GetLocalNotificationConfig(LocalNotificationsId id) const;
};

// Loads "Settings/Notifications/NotificationsSettings" through NotificationsSettings.
void RegisterNotificationsCatalogues();

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::LocalNotificationsId, {Day1, "Day1"}, {Day3, "Day3"}, {Day7, "Day7"},
                  {DailyMissionsReset, "DailyMissionsReset"}, {TimedOfferReset, "TimedOfferReset"},
                  {PiggyBankExpire, "PiggyBankExpire"}, {FullEnergy, "FullEnergy"})
