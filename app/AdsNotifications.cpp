#include "app/AdsNotifications.h"

#include "core/services/ServiceHooks.h"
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
    switch (placement) {
    case AdsPlacement::MainScreen: return AdsSettings::GetMainScreenPlacement().available;
    case AdsPlacement::ResultScreen: return AdsSettings::GetResultScreenPlacement().available;
    case AdsPlacement::RefreshMission: return AdsSettings::GetRefreshMissionPlacement();
    case AdsPlacement::MultiplyMission: return AdsSettings::GetMultiplyMissionPlacement().available;
    case AdsPlacement::AdsResultPopup:
    case AdsPlacement::Energy: return true;
    case AdsPlacement::Undefined: return false;
    }
    return false;
}

} // namespace

void InstallAdsAndNotifications(const AdsNotificationsOptions& options) {
    engine::AdsClient::Instance().SetOverlayInWindow(options.window);
    engine::NotificationsClient::Instance().SetOpenedWith(options.openedWithNotification);

    ServiceHooks& hooks = ServiceHooks::Installed();
    hooks.IsVideoAvailable = &PlacementOffered;
    hooks.ShowVideo = [](AdsPlacement placement, std::function<void(bool)> done) {
        AdsManager::instance().ShowRewardedAds(placement, std::move(done));
    };
    hooks.RegisterForNotifications = [] {
        if (NotificationsManager* notifications = NotificationsManager::instance()) notifications->RegisterForNotifications();
    };
    AnalyticsController::s_lastNotificationData = [] {
        const NotificationsManager* notifications = NotificationsManager::instance();
        return notifications ? notifications->GetLastNotificationData() : std::string();
    };
    hooks.TriggerMediumImpact = [] { HapticsManager::Instance().TriggerMediumImpact(); };
}

} // namespace Tarvik
