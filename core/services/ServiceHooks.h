#pragma once
// Where the menus and the battle reach the platform services (ads, analytics, notifications,
// the shop) that come with their own subsystems and install these when they start. Until a
// hook is installed, callers treat the service as absent: a rewarded-video or shop button is
// hidden, an analytics event or a notification request is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/catalogues/AdsPlacement.h"
#include "core/catalogues/ShopTabId.h"

namespace Tarvik {

using AnalyticsValue = std::variant<std::int64_t, double, std::string, bool>;
// An event's parameters in the order the event lists them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct ServiceHooks {
    // Rewarded video.
    std::function<bool(AdsPlacement)> IsVideoAvailable;
    // Shows a video; `done` gets whether it was watched to the end (the reward is due).
    std::function<void(AdsPlacement, std::function<void(bool rewarded)> done)> ShowVideo;

    // Analytics: one event with its parameters.
    std::function<void(const std::string& event, const AnalyticsParams& params)> LogEvent;

    // Local notifications: asks the player for permission once.
    std::function<void()> RegisterForNotifications;
    // Local notifications by id: one to fire in `secondsFromNow`, or none of that id.
    std::function<void(int id, int secondsFromNow)> ScheduleNotification;
    std::function<void(int id)> CancelNotification;

    // Haptics: a medium impact (the human's spell casts).
    std::function<void()> TriggerMediumImpact;

    // The shop screen, opened on a tab; `openedFrom` names the button for the analytics.
    std::function<void(const std::string& openedFrom, ShopTabId)> OpenShop;

    bool HasVideo(AdsPlacement placement) const { return IsVideoAvailable && IsVideoAvailable(placement); }
    bool HasShop() const { return static_cast<bool>(OpenShop); }
    void Log(const std::string& event, const AnalyticsParams& params = {}) const {
        if (LogEvent) LogEvent(event, params);
    }
    void Schedule(int id, int secondsFromNow) const {
        if (ScheduleNotification) ScheduleNotification(id, secondsFromNow);
    }
    void Cancel(int id) const {
        if (CancelNotification) CancelNotification(id);
    }

    // The one set of hooks, main thread only.
    static ServiceHooks& Installed() {
        static ServiceHooks hooks;
        return hooks;
    }
};

} // namespace Tarvik
