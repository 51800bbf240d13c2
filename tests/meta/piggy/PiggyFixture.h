/*
 * Gives the piggy bank tests a booted shop whose settings, products and time are fixed.
 * PiggyTest::SetUp puts its recorders in first, boots the shop with LoadPiggyGame and
 * PiggyProducts, then installs the controller's hooks. A test moves the bank with Win or FillBank
 * and compares the live record from Bank with the one Saved parses out of the preferences; Restart
 * rebuilds the controller from that save. The recorders capture the fixture, so TearDown has to
 * take them out of the process-wide objects again.
 */
#pragma once
// The shop's small game with a three-tier piggy bank, a clock of the test's own and the
// analytics, notification and shop hooks recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/timers/TimersManager.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AnalyticsClient.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "meta/shop/ShopFixture.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik::PiggyTests {

using ShopTests::Product;

// Bronze: 150 a first place, 1000 to fill, an hour to expire; Silver: 100, 500, two hours;
// Gold: 50, 300, ten minutes. Active after 2 matches; the reminder comes 600 s before expiry.
inline PiggyBankDatabase TestDatabase() {
    PiggyBankDatabase database;
    database.matchesAfterTutorialToActivate = 2;
    database.secondsUntilExpireNotification = 600;
    // The position in this list is the tier number that Piggy(n) and "piggy_n" refer to, so the
    // order matters. At Bronze six first places make 900 of 1000 and the seventh reaches the
    // capacity.
    database.tiers = {{"Bronze", 150, "piggy_0", 3600, 1000}, {"Silver", 100, "piggy_1", 7200, 500}, {"Gold", 50, "piggy_2", 600, 300}};
    return database;
}

// Handed to BootShop in place of LoadShopGame, as a plain function pointer, so it can capture
// nothing. The Virus quog that LoadShopGame adds is not set here.
inline void LoadPiggyGame() {
    ProgressTests::LoadSmallGame();
    TestDatabase().ApplyToLocalSettings();
}

// The shop's products plus one for each tier ("piggy_1" is the shop's own).
inline std::vector<Product> PiggyProducts() {
    std::vector<Product> products = ShopTests::Products();
    // Adding "piggy_1" here as well would put two entries with one store id into the catalogue.
    products.push_back({"piggy_0", engine::ProductType::Consumable, 2990000, {ShopTests::Piggy(0)}});
    products.push_back({"piggy_2", engine::ProductType::Consumable, 9990000, {ShopTests::Piggy(2)}});
    return products;
}

class PiggyTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("piggy-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown left behind, so the store starts without a
        // ledger.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::WallClock::SetForTests(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + std::chrono::hours{12}, 60);
        ServiceHooks& hooks = ServiceHooks::Installed();
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            if (event.rfind("PIGGY_", 0) == 0) events.push_back(Line(event, params));
        });
        hooks.ScheduleNotification = [this](int id, int seconds) { scheduled.push_back({id, seconds}); };
        hooks.CancelNotification = [this](int id) { cancelled.push_back(id); };
        ShopTests::BootShop(dir, RuntimePlatform::Android, PiggyProducts(), &LoadPiggyGame);
        // Installing after the boot is enough here because the new ledger has nothing to
        // redeliver; a start on a used ledger needs the hooks in first.
        PiggyBankController::InstallHooks();
        // Two matches just meet matchesAfterTutorialToActivate; a test of the inactive bank has to
        // set fewer.
        SetMatchesPlayed(2);
    }
    void TearDown() override {
        PiggyBankController::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        ShopManager::s_resetPiggyAfterPurchase = nullptr;
        ServiceHooks::Installed() = {};
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        engine::WallClock::ClearOverride();
        ProgressTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Flattens an event to "NAME key=value ...". Text and int64 values are written out; a value of
    // another type leaves a bare "key=".
    static std::string Line(const std::string& event, const engine::AnalyticsParams& params) {
        std::string line = event;
        for (const auto& [key, value] : params) {
            line += " " + key + "=";
            if (const auto* text = std::get_if<std::string>(&value)) line += *text;
            if (const auto* number = std::get_if<std::int64_t>(&value)) line += std::to_string(*number);
        }
        return line;
    }
    static void SetMatchesPlayed(int matches) { engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, matches); }
    static PiggyBankController& Piggy() { return PiggyBankController::instance(); }
    static const PiggyBankController::CurrentPiggyData& Bank() { return Piggy().currentPiggyData(); }
    // The record as saved.
    static PiggyBankController::CurrentPiggyData Saved() {
        auto saved = PiggyBankController::CurrentPiggyData::FromJson(engine::Prefs::GetString(PiggyBankController::prefsPiggyDataKey));
        EXPECT_TRUE(saved.has_value()) << engine::Prefs::GetString(PiggyBankController::prefsPiggyDataKey);
        // A record that does not parse has failed the test above; the default record lets it run
        // on without reading an empty optional.
        return saved.value_or(PiggyBankController::CurrentPiggyData{});
    }
    // First places through the progress credit's hook.
    static void Win(int times = 1) {
        for (int i = 0; i < times; ++i) ProgressHooks::Installed().OnPiggyBankMatchEnded(false);
    }
    static void FillBank() { Piggy().OnMatchEnded(true); }
    // A new start of the game: the controller and the countdowns built again from the save.
    static void Restart() {
        // The old countdown is stopped before the controller is built again, so one that runs
        // afterwards was started from the save.
        PiggyBankController::ResetForTests();
        TimersManager::Instance()->StopTimer(TimerId::PiggyBank);
        Piggy();
    }
    static int QuogPoints() { return MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::QuogPoints); }

    struct Scheduled {
        int id;
        int seconds;
        bool operator==(const Scheduled&) const = default;
    };
    std::filesystem::path dir;
    std::vector<std::string> events;
    std::vector<Scheduled> scheduled;
    std::vector<int> cancelled;
};

} // namespace Tarvik::PiggyTests
