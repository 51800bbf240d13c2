// The hooks start-up installs for the videos and the notifications, as the menus and the
// managers above the services use them.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/AdsNotifications.h"
#include "app/GameMain.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/AdsClient.h"
#include "engine/sdk/NotificationsClient.h"
#include "services/ads/AdsManager.h"
#include "services/notifications/NotificationsManager.h"

namespace Tarvik {
namespace {

using namespace std::chrono_literals;

// The managers, clients, preferences, hooks and clock are process-wide, so SetUp brings them to a
// known state and TearDown undoes it again. Nothing here draws or opens a window. The tests call
// the installed hooks directly and read the effect from the notification client or the
// preferences.
class AdsNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        // The clock stands still at 08:00 on 1 June 2026, with a UTC offset of 0. Because no time
        // passes between scheduling and checking, a reminder set 900 s ahead is still due in
        // exactly 900 s when DueIn subtracts Now().
        engine::WallClock::SetForTests(std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 8h, 0);
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::NotificationsClient::Shutdown();
        NotificationsManager::ResetForTests();
        LocalSettings::ResetForTests();
        InstallGameSettings();
        InstallAdsAndNotifications({false, "Day7"});
        engine::NotificationsClient::Instance().SetUseDesktopService(false);
        // Runs after the hooks are installed. This start-up pass already schedules reminders,
        // which is why the first test finds DailyMissionsReset without asking for it, and why it
        // compares list sizes instead of expecting an empty list.
        NotificationsManager::Setup();
    }
    void TearDown() override {
        ServiceHooks::Installed() = {};
        NotificationsManager::ResetForTests();
        AdsManager::ResetForTests();
        engine::World::Reset();
        engine::NotificationsClient::Shutdown();
        engine::AdsClient::Shutdown();
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader(nullptr);
        engine::Prefs::DeleteAll();
        engine::WallClock::ClearOverride();
    }
    // Looks a reminder up by the integer value of its id and returns the whole seconds left until
    // delivery. An empty result means that it is not scheduled, so a cancelled reminder can be
    // told from one due in 0 seconds.
    static std::optional<long> DueIn(LocalNotificationsId id) {
        for (const auto& n : engine::NotificationsClient::Instance().Scheduled())
            if (n.id == static_cast<int>(id))
                return std::chrono::duration_cast<std::chrono::seconds>(n.deliveryTime - engine::WallClock::Now()).count();
        return std::nullopt;
    }
};

TEST_F(AdsNotificationsTest, TheManagersRemindersGoThroughTheNotificationsById) {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    hooks.Schedule(static_cast<int>(LocalNotificationsId::PiggyBankExpire), 900);
    EXPECT_EQ(DueIn(LocalNotificationsId::PiggyBankExpire), 900);
    hooks.Cancel(static_cast<int>(LocalNotificationsId::PiggyBankExpire));
    EXPECT_FALSE(DueIn(LocalNotificationsId::PiggyBankExpire));

    // An id outside the enum must be refused with an error in the log and must leave the list as
    // it was. The size is taken after the cancel above, so only the call with 42 could change it.
    engine::LogCapture log;
    const size_t scheduled = engine::NotificationsClient::Instance().Scheduled().size();
    hooks.Schedule(42, 60);
    EXPECT_EQ(engine::NotificationsClient::Instance().Scheduled().size(), scheduled);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No local notification has the id 42"));
    EXPECT_TRUE(DueIn(LocalNotificationsId::DailyMissionsReset)) << "the start-up pass asked the missions";
}

TEST_F(AdsNotificationsTest, ThePlacementsTuningDecidesWhichVideoButtonsShow) {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    for (AdsPlacement placement : {AdsPlacement::MainScreen, AdsPlacement::ResultScreen, AdsPlacement::RefreshMission,
                                   AdsPlacement::MultiplyMission, AdsPlacement::AdsResultPopup, AdsPlacement::Energy})
        EXPECT_TRUE(hooks.HasVideo(placement)) << engine::EnumName(placement);
    EXPECT_FALSE(hooks.HasVideo(AdsPlacement::Undefined));
    // A fatal check, so that an unset hook ends the test here instead of being called on the next
    // line.
    ASSERT_TRUE(hooks.RegisterForNotifications);
    hooks.RegisterForNotifications();
    EXPECT_EQ(engine::Prefs::GetInt(NotificationsManager::m_registrationKey), 1);
    ASSERT_TRUE(hooks.TriggerMediumImpact) << "the cast's impact reaches the haptics";
}

} // namespace
} // namespace Tarvik
