/*
 * Schedules and cancels local notifications through the platform client. Setup makes the single
 * manager, connects the energy reminder to it and runs Initialize, which reads the settings,
 * initialises the client and reschedules everything, in that order. Whatever the route, a reminder
 * ends in the two-argument ScheduleLocalNotification, which checks permission and fills in the
 * texts. The manager and the added steps live in function-local statics, so steps can be added
 * before the first Setup.
 */
#include "services/notifications/NotificationsManager.h"

#include <chrono>
#include <cmath>

#include "core/economy/EnergyManager.h"
#include "core/util/U.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/NotificationsClient.h"

namespace Tarvik {
namespace {

std::unique_ptr<NotificationsManager>& Slot() {
    static std::unique_ptr<NotificationsManager> manager;
    return manager;
}

std::vector<std::function<void(NotificationsManager&)>>& RescheduleSteps() {
    static std::vector<std::function<void(NotificationsManager&)>> steps;
    return steps;
}

} // namespace

void NotificationsManager::Setup() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new NotificationsManager());
        // Energy keeps its full-energy reminder through the manager from now on.
        EnergyManager::SetNotificationScheduler(
            [] {
                // The manager is looked up at each call and not captured, so once it has been
                // dropped this does nothing.
                if (NotificationsManager* manager = instance()) manager->CancelLocalNotification(LocalNotificationsId::FullEnergy);
            },
            [](int secondsFromNow) {
                if (NotificationsManager* manager = instance())
                    manager->ScheduleLocalNotification(LocalNotificationsId::FullEnergy, secondsFromNow);
            });
    }
    slot->Initialize();
}

NotificationsManager* NotificationsManager::instance() { return Slot().get(); }

void NotificationsManager::ResetForTests() {
    Slot().reset();
    EnergyManager::SetNotificationScheduler({}, {});
    RescheduleSteps().clear();
}

void NotificationsManager::AddRescheduleStep(std::function<void(NotificationsManager&)> step) {
    RescheduleSteps().push_back(std::move(step));
}

void NotificationsManager::Initialize() {
    m_settings = NotificationsSettings::Read(NotificationsSettings::kResourcePath);
    // The run's one client: a later pass initialises it again with the same channel.
    engine::NotificationsClient::Instance().Initialize({{DefaultChannel, "Default", "Default notifications channel"}});
    // Comes last: scheduling needs the settings read above and does nothing until the client is
    // initialised.
    RescheduleLocalNotifications();
}

void NotificationsManager::RescheduleLocalNotifications() {
    U::Log("An attempt to reschedule local notifications");
    // Clears everything first, since a reminder whose event no longer applies isn't scheduled
    // again below and would otherwise stay pending.
    engine::NotificationsClient::Instance().CancelAll();
    for (LocalNotificationsId id : {LocalNotificationsId::Day1, LocalNotificationsId::Day3, LocalNotificationsId::Day7})
        ScheduleLocalNotification(id);
    // A step may add another one: walk a copy.
    const auto steps = RescheduleSteps();
    // A step added during this walk first runs in the next pass.
    for (const auto& step : steps) step(*this);
    if (EnergyManager* energy = EnergyManager::Instance()) energy->ScheduleLocalNotifications();
}

void NotificationsManager::ScheduleLocalNotification(LocalNotificationsId id) {
    ScheduleLocalNotification(id, m_settings.GetLocalNotificationConfig(id).GetSeconds());
}

void NotificationsManager::ScheduleLocalNotification(LocalNotificationsId id, int secondsFromNow) {
    // Without permission, or before the client is initialised, nothing is scheduled and no error
    // is raised.
    if (!AreNotificationsEnabled()) return;
    engine::NotificationsClient& client = engine::NotificationsClient::Instance();
    auto notification = client.CreateNotification();
    if (!notification) return;
    // Only the entry's id matters here, because the getters fetch the texts from the settings
    // store.
    const LocalNotificationSettings config = m_settings.GetLocalNotificationConfig(id);
    notification->title = config.GetTitle();
    notification->body = config.GetDescription();
    notification->smallIcon = "small_icon";
    notification->largeIcon = "large_icon";
    notification->group = DefaultChannel;
    // The delay becomes a wall-clock moment: 3600 means one hour from this call.
    notification->deliveryTime = engine::WallClock::Now() + std::chrono::seconds(secondsFromNow);
    // CancelLocalNotification passes the same number, so the two must stay in step.
    notification->id = static_cast<int>(id);
    notification->data = engine::EnumName(id);
    client.Schedule(*notification);
    U::Log("A local notification is scheduled:" + engine::EnumName(id) + ". The raise time is in " +
           std::to_string(secondsFromNow) + "seconds.\nTitle: " + notification->title + "\nBody: " + notification->body);
}

void NotificationsManager::CancelLocalNotification(LocalNotificationsId id) {
    engine::NotificationsClient& client = engine::NotificationsClient::Instance();
    if (client.IsInitialized()) client.Cancel(static_cast<int>(id));
}

void NotificationsManager::ScheduleBefore(LocalNotificationsId id, double secondsUntilEvent, int prematurity) {
    // Cancelling can't be left to the replacement by id: when the new moment has already passed
    // nothing is scheduled, and the old reminder would remain.
    CancelLocalNotification(id);
    if (const auto seconds = SecondsBefore(secondsUntilEvent, prematurity)) ScheduleLocalNotification(id, *seconds);
}

bool NotificationsManager::AreNotificationsEnabled() const {
    const engine::NotificationsClient& client = engine::NotificationsClient::Instance();
    return client.IsInitialized() && client.AreNotificationsEnabled() == engine::NotificationsPermission::Yes;
}

std::string NotificationsManager::GetLastNotificationData() const {
    const engine::NotificationsClient& client = engine::NotificationsClient::Instance();
    return client.IsInitialized() ? client.LastNotificationData() : std::string();
}

void NotificationsManager::RegisterForNotifications() {
    // A value already saved under the key is left alone.
    if (!engine::Prefs::HasKey(m_registrationKey)) engine::Prefs::SetInt(m_registrationKey, 1);
}

// Rounds the time down before subtracting: 90.9 seconds with a prematurity of 30 gives 60, while
// 30.9 gives 0 and so no reminder. Infinite and NaN times give none either. The upper bound is the
// largest 32-bit int, which keeps the cast in range.
std::optional<int> NotificationsManager::SecondsBefore(double secondsUntilEvent, int prematurity) {
    if (!std::isfinite(secondsUntilEvent)) return std::nullopt;
    const double seconds = std::floor(secondsUntilEvent) - prematurity;
    if (seconds <= 0 || seconds > 2147483647.0) return std::nullopt;
    return static_cast<int>(seconds);
}

} // namespace Tarvik
