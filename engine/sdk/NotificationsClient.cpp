/*
 * Keeps a schedule of local notifications as a JSON list in the preferences and shows each one
 * when its time has come. The saved text holds the schedule: changes load it, edit the list and
 * write it back, while m_earliest remembers the next delivery time so that the check on each frame
 * need not parse. Initialize starts a pump whose Update calls DeliverDue, which takes the due
 * entries out of the store and hands them to Show for the log or a desktop command, and for a
 * banner. Started commands are collected on later frames or waited for at destruction.
 */
#include "engine/sdk/NotificationsClient.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DebugGui.h"

extern char** environ;

namespace engine {
namespace {
using Json = nlohmann::json;

// Asks for Instance() on each frame instead of keeping a pointer, so after Shutdown it reaches a
// new client and not the destroyed one.
class NotificationsClientPump final : public Component {
protected:
    void Update() override { NotificationsClient::Instance().DeliverDue(); }
};

// Holds the client by pointer so that Shutdown can destroy it at a chosen moment; the next
// Instance() makes a new one.
std::unique_ptr<NotificationsClient>& Slot() {
    static std::unique_ptr<NotificationsClient> client;
    return client;
}

// A variable that is set but empty counts as no bus.
bool SessionBusRuns() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

} // namespace

// The subscription lives beside the text it draws, so dropping this state also ends the drawing.
struct NotificationsClient::BannerState {
    LocalNotification shown;
    float secondsLeft = 0;
    Subscription draw;
};

NotificationsClient& NotificationsClient::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new NotificationsClient());
    return *slot;
}

void NotificationsClient::Shutdown() { Slot().reset(); }

NotificationsClient::NotificationsClient() = default;

// Blocks until the started commands have exited, so none is left behind as a zombie.
NotificationsClient::~NotificationsClient() { ReapDesktopCommands(true); }

// [SECTION] client

void NotificationsClient::Initialize(std::vector<NotificationChannel> channels) {
    m_channels = std::move(channels);
    m_initialized = true;
    EnsurePump();
}

std::optional<LocalNotification> NotificationsClient::CreateNotification() const {
    if (!m_initialized) return std::nullopt;
    return LocalNotification{};
}

// Although const, a successful load also refreshes m_earliest. Entries that are no object or have
// no readable time are left out, and so disappear from the store at the next Save.
std::vector<LocalNotification> NotificationsClient::Scheduled() const {
    std::vector<LocalNotification> schedule;
    const std::string text = Prefs::GetString(kScheduleKey, "[]");
    // With exceptions turned off, broken text gives a discarded value, which fails the array check
    // below.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_array()) {
        Log::Error(std::string("The saved notification schedule is not a JSON list; it is dropped: ") + kScheduleKey);
        return schedule;
    }
    for (const Json& item : json) {
        if (!item.is_object()) continue;
        LocalNotification n;
        n.id = item.value("id", 0);
        n.title = item.value("title", "");
        n.body = item.value("body", "");
        n.smallIcon = item.value("smallIcon", "");
        n.largeIcon = item.value("largeIcon", "");
        n.group = item.value("group", "");
        n.data = item.value("data", "");
        const auto when = WallClock::ParseIso8601(item.value("deliveryTime", ""));
        if (!when) {
            Log::Error("A saved notification has no delivery time; it is dropped: " + std::to_string(n.id));
            continue;
        }
        n.deliveryTime = *when;
        schedule.push_back(std::move(n));
    }
    // Puts the earliest first, as the next step relies on; entries with equal times keep their
    // saved order.
    std::stable_sort(schedule.begin(), schedule.end(),
                     [](const auto& a, const auto& b) { return a.deliveryTime < b.deliveryTime; });
    // Two levels of optional: the outer one tells whether the store has been read, the inner one
    // is empty when nothing is scheduled. An empty schedule is thus a known state and needs no new
    // parse.
    m_earliest = schedule.empty() ? std::optional<SystemTime>() : schedule.front().deliveryTime;
    return schedule;
}

void NotificationsClient::Save(const std::vector<LocalNotification>& schedule) const {
    Json list = Json::array();
    for (const LocalNotification& n : schedule)
        list.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body}, {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}, {"group", n.group}, {"data", n.data},
                        {"deliveryTime", WallClock::FormatIso8601Local(n.deliveryTime)}});
    Prefs::SetString(kScheduleKey, list.dump());
    // Back to "not read": the next Scheduled() works out the time from the new text.
    m_earliest.reset();
}

void NotificationsClient::Schedule(const LocalNotification& notification) {
    auto schedule = Scheduled();
    // An id occurs once in the schedule, so scheduling it again replaces the earlier entry.
    std::erase_if(schedule, [&](const auto& n) { return n.id == notification.id; });
    schedule.push_back(notification);
    Save(schedule);
}

void NotificationsClient::Cancel(int id) {
    auto schedule = Scheduled();
    if (std::erase_if(schedule, [id](const auto& n) { return n.id == id; }) > 0) Save(schedule);
}

void NotificationsClient::CancelAll() { Save({}); }

// [SECTION] delivery

int NotificationsClient::DeliverDue() {
    ReapDesktopCommands(false);
    const SystemTime now = WallClock::Now();
    // The usual way out on a frame: nothing scheduled, or the first entry is still ahead.
    if (m_earliest && (!*m_earliest || **m_earliest > now)) return 0;
    if (!Prefs::HasKey(kScheduleKey)) return 0;
    auto schedule = Scheduled();
    std::vector<LocalNotification> due;
    for (const auto& n : schedule)
        if (n.deliveryTime <= now) due.push_back(n);
    if (due.empty()) return 0;
    // Uses the same `now` as the loop above, so exactly the entries collected are removed.
    std::erase_if(schedule, [now](const auto& n) { return n.deliveryTime <= now; });
    // Saved before anything is shown, so a failure while showing cannot bring the same
    // notifications up again.
    Save(schedule);
    // Each Show replaces the banner, so with several due the last one stays on screen, while
    // m_delivered receives them all.
    for (const auto& n : due) Show(n);
    return static_cast<int>(due.size());
}

std::optional<LocalNotification> NotificationsClient::Banner() const {
    if (!m_banner) return std::nullopt;
    return m_banner->shown;
}

void NotificationsClient::Show(const LocalNotification& notification) {
    m_delivered.push_back(notification);
    if (m_useDesktop && SessionBusRuns())
        ShowOnDesktop(notification);
    else
        Log::Info("Notification: " + notification.title + " - " + notification.body);
    m_banner = std::make_unique<BannerState>();
    m_banner->shown = notification;
    m_banner->secondsLeft = kBannerSeconds;
    m_banner->draw = DebugGui::Add([this] {
        BannerState& banner = *m_banner;
        const ImGuiViewport* view = ImGui::GetMainViewport();
        const float width = view->Size.x;
        ImGui::SetNextWindowPos(ImVec2(view->Pos.x + width * 0.04f, view->Pos.y + view->Size.y * 0.02f));
        ImGui::SetNextWindowSize(ImVec2(width * 0.92f, 0));
        ImGui::SetNextWindowBgAlpha(0.95f);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                                       ImGuiWindowFlags_AlwaysAutoResize;
        if (ImGui::Begin("Notification", nullptr, flags)) {
            // The text keeps scale 1 up to a width of 360 and grows from there: 720 gives 2.
            ImGui::SetWindowFontScale(std::max(1.0f, width / 360.0f));
            ImGui::TextDisabled("Quogs - now");
            ImGui::TextWrapped("%s", banner.shown.title.c_str());
            ImGui::TextWrapped("%s", banner.shown.body.c_str());
        }
        // ImGui requires End after every Begin, even when Begin returned false.
        ImGui::End();
        banner.secondsLeft -= Time::unscaledDeltaTime();
        // Dropping the banner drops this callback's subscription, so it runs last.
        if (banner.secondsLeft <= 0) m_banner.reset();
    });
}

void NotificationsClient::ShowOnDesktop(const LocalNotification& notification) {
    // The texts go to the command as arguments of their own: nothing in them is ever parsed.
    std::string appName = "--app-name=Quogs";
    // Local copies, because argv needs writable char pointers; they have to live until the spawn
    // call returns.
    std::string command = kDesktopCommand;
    // Ends the options, so a title starting with a dash is taken as text.
    std::string separator = "--";
    std::string title = notification.title;
    std::string body = notification.body;
    char* argv[] = {command.data(), appName.data(), separator.data(), title.data(), body.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself and does not report through errno.
    const int error = posix_spawnp(&pid, kDesktopCommand, nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Info("Notification (no desktop service: " + std::string(kDesktopCommand) + " cannot be started): " +
                  notification.title + " - " + notification.body);
        return;
    }
    m_commands.push_back(pid);
}

void NotificationsClient::ReapDesktopCommands(bool wait) {
    std::erase_if(m_commands, [wait](int pid) {
        int status = 0;
        // waitpid returns 0 only for a child still running under WNOHANG, and that one stays in
        // the list. A collected child or an error drops the entry.
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

void NotificationsClient::WaitForDesktopCommands() { ReapDesktopCommands(true); }

void NotificationsClient::EnsurePump() {
    // Static, not a member, so the pump outlives a client and a repeated Initialize adds no second
    // one while it is there.
    static Ref<Component> pump;
    if (pump) return;
    GameObject* object = GameObject::Create("NotificationsClientPump");
    pump = Ref<Component>(object->AddComponent<NotificationsClientPump>());
    DontDestroyOnLoad(object);
}

} // namespace engine
