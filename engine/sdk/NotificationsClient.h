#pragma once
// The platform's local notifications. On the desktop the schedule is kept in the preference
// store, so it outlives the run like a phone's; a notification that comes due while the game
// runs is shown in the window and handed to the desktop's notification service when a
// session bus runs ("notify-send", started with an argument vector, never through a shell,
// so titles and bodies are only ever data), otherwise written to the log. The data of the
// notification that opened the game comes from the command line.
//
// Main thread only. The client makes a persistent "NotificationsClientPump" object whose
// Update shows what is due; tests may call DeliverDue() directly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/WallClock.h"

namespace engine {

enum class NotificationsPermission : int { Yes = 0, No = 1, Unknown = 2 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    std::string group;
    std::string data;
    SystemTime deliveryTime{};
};

class NotificationsClient {
public:
    static constexpr const char* kScheduleKey = "platform.localNotifications";
    static constexpr const char* kDesktopCommand = "notify-send";
    // How long a notification stays on screen in the window.
    static constexpr float kBannerSeconds = 5;

    static NotificationsClient& Instance();
    // The end of the run (or of a test): waits for the desktop commands; the next Instance()
    // is a fresh client (the saved schedule stays in the store).
    static void Shutdown();

    ~NotificationsClient();
    NotificationsClient(const NotificationsClient&) = delete;
    NotificationsClient& operator=(const NotificationsClient&) = delete;

    // [SECTION] client
    void Initialize(std::vector<NotificationChannel> channels);
    bool IsInitialized() const { return m_initialized; }
    const std::vector<NotificationChannel>& channels() const { return m_channels; }
    // None before Initialize.
    std::optional<LocalNotification> CreateNotification() const;
    // Replaces a scheduled one of the same id.
    void Schedule(const LocalNotification& notification);
    void Cancel(int id);
    void CancelAll();
    NotificationsPermission AreNotificationsEnabled() const { return m_permission; }
    // The data of the notification that opened the game; empty when none did.
    const std::string& LastNotificationData() const { return m_openedWith; }
    // Read from the store, in delivery order.
    std::vector<LocalNotification> Scheduled() const;

    // [SECTION] delivery
    // Shows every notification due by the wall clock and takes it off the schedule; answers
    // how many. Called every frame by the pump.
    int DeliverDue();
    // The notification shown in the window now, if any.
    std::optional<LocalNotification> Banner() const;
    // Every notification shown this run, in order.
    const std::vector<LocalNotification>& Delivered() const { return m_delivered; }

    // [SECTION] driver
    void SetOpenedWith(std::string data) { m_openedWith = std::move(data); }
    void SetPermission(NotificationsPermission permission) { m_permission = permission; }
    // Whether due notifications go to the desktop's service (when a session bus runs).
    void SetUseDesktopService(bool use) { m_useDesktop = use; }
    // Waits for every desktop command started so far.
    void WaitForDesktopCommands();

private:
    NotificationsClient();
    void Save(const std::vector<LocalNotification>& schedule) const;
    void Show(const LocalNotification& notification);
    void ShowOnDesktop(const LocalNotification& notification);
    void ReapDesktopCommands(bool wait);
    void EnsurePump();
    struct BannerState;

    bool m_initialized = false;
    std::vector<NotificationChannel> m_channels;
    NotificationsPermission m_permission = NotificationsPermission::Yes;
    std::string m_openedWith;
    bool m_useDesktop = true;
    std::vector<LocalNotification> m_delivered;
    std::vector<int> m_commands; // desktop commands not yet reaped
    std::unique_ptr<BannerState> m_banner;
    // The earliest delivery time saved, once known: the frame's check reads the store only then.
    mutable std::optional<std::optional<SystemTime>> m_earliest;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::NotificationsPermission, {Yes, "Yes"}, {No, "No"}, {Unknown, "Unknown"})
