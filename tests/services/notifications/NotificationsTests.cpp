// The local notifications over the platform stand-in: when each is due, what a start-up
// pass leaves scheduled, and how a due one reaches the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TableCases.h"
#include "core/catalogues/EnergySettings.h"
#include "core/economy/EnergyManager.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/NotificationsClient.h"
#include "services/notifications/NotificationsManager.h"

namespace Tarvik {
namespace {

using namespace std::chrono_literals;
using engine::NotificationsClient;
using engine::WallClock;
using Id = LocalNotificationsId;
using Tests::CaseName;
using Tests::TableTest;

// 09:00 UTC on 14 March 2026. With the offset of 60 minutes given in SetUp, local time is 10:00.
const engine::SystemTime kNow = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 9h;
constexpr int kMaxEnergy = 5;
// Seconds the meter needs for one point.
constexpr int kReplenish = 300;

class NotificationsTest : public ::testing::Test {
protected:
    // Builds a clean process state for every test. The loader runs only when the settings are
    // first read, not here, so a test can still switch the data folder before its first read.
    void SetUp() override {
        engine::World::Reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        WallClock::SetForTests(kNow, 60);
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        // Drops the client together with its state, so the Instance() call at the end of SetUp
        // creates a new one for this test.
        NotificationsClient::Shutdown();
        NotificationsManager::ResetForTests();
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader([](LocalSettings&) {
            // Reads the notification texts through Resources, so the data folder has to be set
            // before the settings are first used.
            NotificationsSettings::Load(NotificationsSettings::kResourcePath);
            LocalSettings::Add(EnergySettings::GetMaxEnergyKey(), kMaxEnergy);
            LocalSettings::Add(EnergySettings::GetEnergyReplenishKey(), kReplenish);
        });
        // Keeps the tests from showing real notifications on the machine they run on.
        NotificationsClient::Instance().SetUseDesktopService(false);
    }
    void TearDown() override {
        NotificationsManager::ResetForTests();
        engine::World::Reset();
        NotificationsClient::Shutdown();
        engine::Prefs::DeleteAll();
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader(nullptr);
        WallClock::ClearOverride();
    }

    // Dereferences the instance without a check, so a test has to call
    // NotificationsManager::Setup() before using it.
    static NotificationsManager& Manager() { return *NotificationsManager::instance(); }
    // Returns a copy, so the result stays valid when the schedule changes afterwards.
    static std::optional<engine::LocalNotification> Find(Id id) {
        for (const auto& n : NotificationsClient::Instance().Scheduled())
            if (n.id == static_cast<int>(id)) return n;
        return std::nullopt;
    }
    // Whole seconds from now to the scheduled delivery; none when not scheduled.
    static std::optional<long> DueIn(Id id) {
        const auto n = Find(id);
        if (!n) return std::nullopt;
        // The cast drops fractions, so a delivery 0.9 s away reads as 0. The difference is taken
        // against the test clock, which stands still unless a test advances it.
        return std::chrono::duration_cast<std::chrono::seconds>(n->deliveryTime - WallClock::Now()).count();
    }
    // The energy record a previous run left: `energy` points, the next one due in `dueIn` s.
    static void StoreEnergy(int energy, int dueIn) {
        // Has to be written before the energy manager reads its record, or the manager starts with
        // a fresh, full meter.
        engine::Prefs::SetString("energy", "{\"energy\":" + std::to_string(energy) + ",\"replenishTimestamp\":\"" +
                                               WallClock::FormatIso8601Local(WallClock::Now() + std::chrono::seconds(dueIn)) + "\"}");
    }
};

TEST_F(NotificationsTest, EachStartMovesTheDayRemindersToItsOwnTime) {
    NotificationsManager::Setup();
    // One, three and seven days in seconds.
    EXPECT_EQ(DueIn(Id::Day1), 86400);
    EXPECT_EQ(DueIn(Id::Day3), 259200);
    EXPECT_EQ(DueIn(Id::Day7), 604800);
    const auto day1 = Find(Id::Day1);
    ASSERT_TRUE(day1);
    EXPECT_EQ(day1->title, "Your quogs miss you!");
    EXPECT_EQ(day1->body, "Come back and lead them to victory.");
    EXPECT_EQ(day1->data, "Day1");
    EXPECT_EQ(day1->group, NotificationsManager::DefaultChannel);
    EXPECT_EQ(day1->smallIcon, "small_icon");

    // A second start two hours later, as the boot scene's every pass does.
    WallClock::Advance(2h);
    NotificationsManager::Setup();
    // Again a full day from now. Had the first schedule been kept, two hours less would remain:
    // 79200 s.
    EXPECT_EQ(DueIn(Id::Day1), 86400);
    EXPECT_EQ(DueIn(Id::Day7), 604800);
    EXPECT_EQ(NotificationsClient::Instance().Scheduled().size(), 3u) << "each id once: the earlier ones are replaced";
    EXPECT_EQ(NotificationsClient::Instance().channels().size(), 1u) << "one client, one channel";
}

struct EnergyCase {
    const char* name;
    int energy;
    int nextPointIn;
    // Seconds until the meter is full, or none when no reminder may be scheduled.
    std::optional<long> fullIn;
};

class FullEnergyTest : public TableTest<NotificationsTest, EnergyCase> {};

TEST_P(FullEnergyTest, TheStartUpPassSchedulesFullEnergyWhenTheMeterIsShort) {
    const EnergyCase& c = GetParam();
    StoreEnergy(c.energy, c.nextPointIn);
    // A leftover from the last run is replaced, or dropped when the meter is full.
    NotificationsManager::Setup();
    // Puts in a reminder 5 s away. None of the rows expects 5, so it shows up if the pass fails to
    // replace or cancel it.
    Manager().ScheduleLocalNotification(Id::FullEnergy, 5);
    // The result is not used; the call makes sure that the manager exists before the pass needs
    // the state of the meter.
    EnergyManager::Instance();
    Manager().RescheduleLocalNotifications();
    EXPECT_EQ(DueIn(Id::FullEnergy), c.fullIn);
}

// The first missing point arrives after `nextPointIn`, and every further one takes a full 300 s.
// Two short gives 100 + 300 = 400 s; an empty meter lacks five points, so 50 + 4 * 300 = 1250 s.
const EnergyCase kEnergyCases[] = {
    {"full", kMaxEnergy, 100, std::nullopt},
    {"two short with 100 s to the next point", kMaxEnergy - 2, 100, 100 + 1 * kReplenish},
    {"one short", kMaxEnergy - 1, 100, 100},
    {"empty", 0, 50, 50 + 4 * kReplenish},
};
INSTANTIATE_TEST_SUITE_P(, FullEnergyTest, ::testing::ValuesIn(kEnergyCases), CaseName{});

TEST_F(NotificationsTest, SpendingEnergyReschedulesItsReminderThroughTheManager) {
    NotificationsManager::Setup();
    EXPECT_FALSE(DueIn(Id::FullEnergy)) << "a fresh meter is full";
    // The test does not call for a new pass: spending itself has to lead to the reminder. From a
    // full meter the first point also takes its whole 300 s, so two points make 600 s. Refill()
    // has to withdraw the reminder in the same way.
    EnergyManager::Instance()->SpendEnergy(2);
    EXPECT_EQ(DueIn(Id::FullEnergy), 2 * kReplenish);
    EnergyManager::Instance()->Refill();
    EXPECT_FALSE(DueIn(Id::FullEnergy));
}

struct EventCase {
    const char* name;
    double secondsUntilEvent;
    // How many seconds before the event the reminder should appear.
    int prematurity;
    std::optional<long> dueIn;
};

class EventReminderTest : public TableTest<NotificationsTest, EventCase> {};

TEST_P(EventReminderTest, AnEventReminderComesItsOffsetEarlyOrNotAtAll) {
    const EventCase& c = GetParam();
    NotificationsManager::Setup();
    // An older reminder is set first, so the rows that expect none also show that ScheduleBefore()
    // cancels it and does not merely skip the new one.
    Manager().ScheduleLocalNotification(Id::TimedOfferReset, 9999);
    Manager().ScheduleBefore(Id::TimedOfferReset, c.secondsUntilEvent, c.prematurity);
    EXPECT_EQ(DueIn(Id::TimedOfferReset), c.dueIn);
    // The static helper must give the same answer by itself, as other code can ask it for the
    // delay without scheduling.
    EXPECT_EQ(NotificationsManager::SecondsBefore(c.secondsUntilEvent, c.prematurity), c.dueIn);
}

// The delay is the time to the event less the offset, with fractions dropped: 3600 - 300 = 3300
// and 100.9 becomes 100. A result of zero or below, such as 120 - 120 or 60 - 120, schedules
// nothing.
const EventCase kEventCases[] = {
    {"reset 60 s away with a 120 s offset", 60, 120, std::nullopt},
    {"reset an hour away with a 300 s offset", 3600, 300, 3300},
    {"reset exactly at the offset", 120, 120, std::nullopt},
    {"a fraction of a second is not counted", 100.9, 0, 100},
    {"a reset in the past", -5, 0, std::nullopt},
    {"no offset", 86400, 0, 86400},
};
INSTANTIATE_TEST_SUITE_P(, EventReminderTest, ::testing::ValuesIn(kEventCases), CaseName{});

TEST_F(NotificationsTest, AddedStepsRunInEveryPassAndThePiggysReminderIsNotKept) {
    int passes = 0;
    // The step is added before the manager is set up and runs in both passes. It holds a reference
    // to the local counter, so no pass may run once the test body has ended.
    NotificationsManager::AddRescheduleStep([&](NotificationsManager& manager) {
        ++passes;
        manager.ScheduleBefore(Id::DailyMissionsReset, 7200, 600);
    });
    NotificationsManager::Setup();
    // Scheduled between the two passes, so that the second one has a piggy bank reminder to drop.
    Manager().ScheduleLocalNotification(Id::PiggyBankExpire, 500);
    NotificationsManager::Setup();
    EXPECT_EQ(passes, 2);
    // 7200 - 600, measured from the same clock time in both passes, as the clock does not move in
    // between.
    EXPECT_EQ(DueIn(Id::DailyMissionsReset), 6600);
    EXPECT_FALSE(DueIn(Id::PiggyBankExpire)) << "the piggy bank schedules its own again when it fills";
}

TEST_F(NotificationsTest, AnIdWithoutItsOwnEntryTakesDayOnesTexts) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("quogs-notifications-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Settings/Notifications");
    std::ofstream(dir / "Settings/Notifications/NotificationsSettings.json")
        << R"({"matchesBeforeRegistration": 2, "localNotifications": [
               {"id": "Day1", "title": "Day one", "description": "Come back", "seconds": 60},
               {"id": "Day3", "title": "Day three", "description": "Again", "seconds": 120},
               {"id": "Nope", "title": "?", "description": "?", "seconds": 1}]})";
    engine::Resources::SetDataDir(dir);
    // Cached resources would hide the new folder, so they are dropped before Setup() causes the
    // settings to be read.
    engine::Resources::ClearCache();
    engine::LogCapture log;
    NotificationsManager::Setup();
    Manager().ScheduleLocalNotification(Id::PiggyBankExpire, 50);
    const auto piggy = Find(Id::PiggyBankExpire);
    ASSERT_TRUE(piggy);
    EXPECT_EQ(piggy->title, "Day one");
    EXPECT_EQ(piggy->body, "Come back");
    // Only the texts are borrowed from Day1. The data still carries the notification's own id, so
    // opening it can be told apart from opening Day1's.
    EXPECT_EQ(piggy->data, "PiggyBankExpire");
    EXPECT_EQ(DueIn(Id::Day7), 60) << "no Day7 entry: Day1's delay";
    // The index counts from zero, so 2 is the third entry of the list.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "localNotifications[2]")) << "the unknown id is named";
    EXPECT_TRUE(log.Contains("A local notification is scheduled:PiggyBankExpire. The raise time is in 50seconds.\nTitle: Day one\nBody: Come back"));
    EXPECT_EQ(LocalSettings::GetInt(Keys::Notifications::matchesBeforeRegistration), 2);
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    std::filesystem::remove_all(dir);
}

TEST_F(NotificationsTest, WithoutPermissionNothingIsScheduled) {
    // An unanswered permission has to be treated the same as a refused one.
    for (const auto permission : {engine::NotificationsPermission::No, engine::NotificationsPermission::Unknown}) {
        NotificationsClient::Instance().SetPermission(permission);
        NotificationsClient::Instance().CancelAll();
        NotificationsManager::Setup();
        EXPECT_FALSE(Manager().AreNotificationsEnabled());
        // A direct request must be turned down too, not only the reminders of the start-up pass.
        Manager().ScheduleLocalNotification(Id::FullEnergy, 30);
        EXPECT_TRUE(NotificationsClient::Instance().Scheduled().empty()) << engine::EnumName(permission);
    }
}

TEST_F(NotificationsTest, TheOpeningNotificationsDataAndTheRegistrationFlag) {
    NotificationsClient::Instance().SetOpenedWith("Day3");
    NotificationsManager::Setup();
    EXPECT_EQ(Manager().GetLastNotificationData(), "Day3");
    // Setup() alone must not set the flag; that is left to RegisterForNotifications().
    EXPECT_FALSE(engine::Prefs::HasKey(NotificationsManager::m_registrationKey));
    Manager().RegisterForNotifications();
    EXPECT_EQ(engine::Prefs::GetInt(NotificationsManager::m_registrationKey), 1);
    // A value that registration does not write itself. If the second call wrote the flag again,
    // the 4 would turn back into 1.
    engine::Prefs::SetInt(NotificationsManager::m_registrationKey, 4);
    Manager().RegisterForNotifications();
    EXPECT_EQ(engine::Prefs::GetInt(NotificationsManager::m_registrationKey), 4) << "only the first time";
}

TEST_F(NotificationsTest, ADueNotificationIsShownOnceAndLeavesTheSchedule) {
    NotificationsManager::Setup();
    Manager().ScheduleLocalNotification(Id::FullEnergy, 10);
    NotificationsClient& client = NotificationsClient::Instance();
    // Nothing is due at 0 s or at 9 s. At exactly 10 s the notification goes out, so the delivery
    // time itself already counts as due.
    EXPECT_EQ(client.DeliverDue(), 0);
    WallClock::Advance(9s);
    EXPECT_EQ(client.DeliverDue(), 0);
    engine::LogCapture log;
    WallClock::Advance(1s);
    EXPECT_EQ(client.DeliverDue(), 1);
    EXPECT_EQ(client.DeliverDue(), 0);
    ASSERT_TRUE(client.Banner());
    EXPECT_EQ(client.Banner()->title, "Energy is full");
    EXPECT_FALSE(DueIn(Id::FullEnergy));
    EXPECT_TRUE(DueIn(Id::Day1)) << "the others wait";
    EXPECT_TRUE(log.Contains("Notification: Energy is full - Your energy is full again. Time for a match!"));
    // The schedule lives in the store: a new client (the next run) finds it.
    NotificationsClient::Shutdown();
    // The three day reminders are left. The delivered one must not come back with the new client,
    // or it would be shown again.
    EXPECT_EQ(NotificationsClient::Instance().Scheduled().size(), 3u);
}

// The desktop's service gets the texts as arguments of their own, never through a shell.
TEST_F(NotificationsTest, TheDesktopServiceGetsTitleAndBodyAsPlainArguments) {
    const auto dir = std::filesystem::temp_directory_path() / ("quogs-notify-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Named like the real command and placed in the first folder of PATH, so the client's lookup
    // finds this script.
    const auto script = dir / NotificationsClient::kDesktopCommand;
    const auto argsFile = dir / "args";
    const auto injected = dir / "injected";
    // Writes each argument on a line of its own. The quoted "$@" keeps an argument with spaces in
    // one piece, and as the texts contain no line breaks, lines and arguments match one to one.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << argsFile.string() << "'; done\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Both variables are copied into strings, because the setenv() calls below may invalidate the
    // pointers that getenv() returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string previousBus = bus ? bus : "";
    setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);

    NotificationsClient& client = NotificationsClient::Instance();
    client.SetUseDesktopService(true);
    // The client is set up directly, without the manager, so the notification below is the only
    // one that can be due.
    client.Initialize({{"default_channel", "Default", ""}});
    engine::LocalNotification n;
    n.id = 9;
    // The title begins with a dash, which a command would normally read as an option. Title and
    // body both contain text that would create the `injected` file if a shell evaluated it.
    n.title = "-t \"full\"; touch '" + injected.string() + "'";
    n.body = "$(touch " + injected.string() + ") `id` & | > *";
    n.deliveryTime = WallClock::Now();
    client.Schedule(n);
    EXPECT_EQ(client.DeliverDue(), 1);
    // The command runs as a process of its own, so its output is read, and the environment
    // restored, only after it has finished.
    client.WaitForDesktopCommands();

    setenv("PATH", path.c_str(), 1);
    // The old pointer serves only to tell a variable that was set from one that was not; its value
    // comes from the copy.
    if (bus)
        setenv("DBUS_SESSION_BUS_ADDRESS", previousBus.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<std::string> args;
    std::ifstream in(argsFile);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    // The `--` ahead of the texts ends the options, so a title with a leading dash is taken as
    // text.
    EXPECT_EQ(args, (std::vector<std::string>{"--app-name=Quogs", "--", n.title, n.body}));
    EXPECT_FALSE(std::filesystem::exists(injected)) << "nothing in the texts ran";
    std::filesystem::remove_all(dir);
}

TEST_F(NotificationsTest, TheAssetIsStoredUnderTheNotificationIds) {
    // Called for its effect: it loads the settings, and with them the notification entries that
    // are read below.
    LocalSettings::instance();
    for (Id id : engine::EnumValues<Id>()) {
        LocalNotificationSettings entry;
        // The id is all an entry needs; its getters look the values up in the settings under keys
        // made from it.
        entry.id = id;
        EXPECT_FALSE(entry.GetTitle().empty()) << entry.GetNotificationTitleKey().id;
        EXPECT_FALSE(entry.GetDescription().empty()) << entry.GetNotificationDescriptionKey().id;
    }
    LocalNotificationSettings day3;
    day3.id = Id::Day3;
    // The key is built from the name of the id, so renaming an id changes where its texts and
    // delay are looked up.
    EXPECT_EQ(day3.GetNotificationSecondsKey().id, "notification.Day3.seconds");
    EXPECT_EQ(day3.GetSeconds(), 259200);
    EXPECT_EQ(LocalSettings::GetInt(Keys::Notifications::matchesBeforeRegistration), 3);
}

} // namespace
} // namespace Tarvik
