#pragma once
// The game's local notifications: three come-back reminders a fixed time after the last start
// (Day1, Day3, Day7) and the event reminders that other subsystems schedule (the missions'
// and the timed offer's reset, the piggy bank's expiry, full energy). Each has a fixed id, so
// scheduling it again replaces it. Every start-up pass cancels everything and schedules again
// from the current state; the subsystems above add their reminders to that pass with
// AddRescheduleStep.
//
//   NotificationsManager::Setup();                      // start-up, every pass
//   manager->ScheduleLocalNotification(LocalNotificationsId::PiggyBankExpire, seconds);
//
// Main thread only. One platform client serves the whole run.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/notifications/NotificationsSettings.h"

namespace Tarvik {

class NotificationsManager {
public:
    static constexpr const char* DefaultChannel = "default_channel"; // NOLINT(readability-identifier-naming): an established name
    static inline const std::string m_registrationKey = "notification_registration_passed"; // NOLINT(readability-identifier-naming): an established name

    // Makes the manager on the first call, then initialises it (again at every call).
    static void Setup();
    // Null before the first Setup.
    static NotificationsManager* instance();
    // TEST ONLY: drops the manager and the added reschedule steps.
    static void ResetForTests();
    // A step of every reschedule, after the day reminders and before energy's.
    static void AddRescheduleStep(std::function<void(NotificationsManager&)> step);

    void RescheduleLocalNotifications();
    // With the id's configured delay.
    void ScheduleLocalNotification(LocalNotificationsId id);
    void ScheduleLocalNotification(LocalNotificationsId id, int secondsFromNow);
    void CancelLocalNotification(LocalNotificationsId id);
    // An event reminder `prematurity` seconds before its event: cancelled, then scheduled
    // only when that still lies ahead.
    void ScheduleBefore(LocalNotificationsId id, double secondsUntilEvent, int prematurity);
    bool AreNotificationsEnabled() const;
    // The data of the notification that opened the game, or empty.
    std::string GetLastNotificationData() const;
    // Saves the registration flag the first time.
    void RegisterForNotifications();

    // Whole seconds from now to `prematurity` seconds before the event; none unless positive.
    static std::optional<int> SecondsBefore(double secondsUntilEvent, int prematurity);

private:
    NotificationsManager() = default;
    void Initialize();

    NotificationsSettings m_settings;
};

} // namespace Tarvik
