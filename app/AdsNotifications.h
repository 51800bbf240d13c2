#pragma once
// The rewarded videos and the local notifications wired into the game: their stand-ins'
// set-up for this run and the hooks through which the menus, the battle (the cast's haptic
// impact) and the managers reach them.
#include <string>

namespace Tarvik {

struct AdsNotificationsOptions {
    bool window = false;          // videos play in the window's overlay
    std::string openedWithNotification; // the data of the notification that opened the game
};

void InstallAdsAndNotifications(const AdsNotificationsOptions& options);

} // namespace Tarvik
