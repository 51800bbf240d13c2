/*
 * Connects the game's hook points to the ad, notification and haptics managers. One installer
 * fills the shared ServiceHooks table, the analytics callback, the missions scheduler and the
 * notification reschedule steps. The lambdas look their manager up when they are called, not when
 * they are installed, so the installer can run before those managers are created. Integer ids are
 * turned into LocalNotificationsId values before they reach the notifications manager.
 */
#include "app/AdsNotifications.h"

#include <optional>
#include <string>

#include "core/services/ServiceHooks.h"
#include "core/util/U.h"
#include "engine/core/EnumNames.h"
#include "meta/missions/DailyMissionsManager.h"
#include "meta/offers/OffersManager.h"
#include "engine/sdk/AdsClient.h"
#include "engine/sdk/NotificationsClient.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/analytics/AnalyticsController.h"
#include "services/device/HapticsManager.h"
#include "services/notifications/NotificationsManager.h"

namespace Tarvik {
namespace {

// A placement's button shows when its tuning offers it; a press without a video answers
// with the error popup.
bool PlacementOffered(AdsPlacement placement) {
    // The settings are asked on each call, so the answer follows the tuning they hold at that
    // moment.
    switch (placement) {
    case AdsPlacement::MainScreen: return AdsSettings::GetMainScreenPlacement().available;
    case AdsPlacement::ResultScreen: return AdsSettings::GetResultScreenPlacement().available;
    case AdsPlacement::RefreshMission: return AdsSettings::GetRefreshMissionPlacement();
    case AdsPlacement::MultiplyMission: return AdsSettings::GetMultiplyMissionPlacement().available;
    // These two have no tuning to consult and are offered at all times.
    case AdsPlacement::AdsResultPopup:
    case AdsPlacement::Energy: return true;
    case AdsPlacement::Undefined: return false;
    }
    // Reached only by a value that no case lists, which then counts as not offered.
    return false;
}

// Can answer null, so callers test the pointer; a request made while there is no manager is
// dropped, not kept for later.
NotificationsManager* Notifications() { return NotificationsManager::instance(); }

// The ids the managers above pass by number; one that names no notification is refused.
std::optional<LocalNotificationsId> NotificationId(int id) {
    // Compares against the known values because a bare cast would let any integer through as an
    // id.
    for (LocalNotificationsId known : engine::EnumValues<LocalNotificationsId>())
        if (static_cast<int>(known) == id) return known;
    U::LogError("No local notification has the id " + std::to_string(id) + ": it is not scheduled");
    return std::nullopt;
}

} // namespace

// No hook captures the options, so none of them depends on how long the caller's object lives.
void InstallAdsAndNotifications(const AdsNotificationsOptions& options) {
    engine::AdsClient::Instance().SetOverlayInWindow(options.window);
    engine::NotificationsClient::Instance().SetOpenedWith(options.openedWithNotification);

    ServiceHooks& hooks = ServiceHooks::Installed();
    hooks.IsVideoAvailable = &PlacementOffered;
    hooks.ShowVideo = [](AdsPlacement placement, std::function<void(bool)> done) {
        // The callback is moved on to the ads manager; the hook keeps no copy.
        AdsManager::instance().ShowRewardedAds(placement, std::move(done));
    };
    hooks.RegisterForNotifications = [] {
        if (NotificationsManager* notifications = NotificationsManager::instance()) notifications->RegisterForNotifications();
    };
    AnalyticsController::s_lastNotificationData = [] {
        const NotificationsManager* notifications = NotificationsManager::instance();
        // Without a manager the answer is an empty string, so analytics gets a value either way.
        return notifications ? notifications->GetLastNotificationData() : std::string();
    };
    hooks.TriggerMediumImpact = [] { HapticsManager::Instance().TriggerMediumImpact(); };

    // The reminders of the offers and the piggy bank, and the missions' reset.
    hooks.ScheduleNotification = [](int id, int secondsFromNow) {
        if (const auto known = NotificationId(id))
            if (NotificationsManager* notifications = Notifications()) notifications->ScheduleLocalNotification(*known, secondsFromNow);
    };
    hooks.CancelNotification = [](int id) {
        if (const auto known = NotificationId(id))
            if (NotificationsManager* notifications = Notifications()) notifications->CancelLocalNotification(*known);
    };
    // The first callback cancels, the second schedules. Both fix the id here, so the missions
    // manager passes only a delay in seconds.
    DailyMissionsManager::SetNotificationScheduler(
        [] {
            if (NotificationsManager* notifications = Notifications())
                notifications->CancelLocalNotification(LocalNotificationsId::DailyMissionsReset);
        },
        [](int secondsFromNow) {
            if (NotificationsManager* notifications = Notifications())
                notifications->ScheduleLocalNotification(LocalNotificationsId::DailyMissionsReset, secondsFromNow);
        });
    // Every start-up pass: the missions' reset, then the running timed offer's.
    NotificationsManager::AddRescheduleStep([](NotificationsManager&) {
        if (DailyMissionsManager* missions = DailyMissionsManager::Instance()) missions->ScheduleLocalNotifications();
    });
    NotificationsManager::AddRescheduleStep([](NotificationsManager&) { OffersManager::Instance().ScheduleLocalNotifications(); });
}

} // namespace Tarvik
