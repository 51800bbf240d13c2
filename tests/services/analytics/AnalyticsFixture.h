/*
 * Puts the singletons that analytics touches into a known state before each test and clears them
 * again afterwards. SetUp drops the old controller and installs the settings loader, the clocks
 * and the screen size, so the controller that a test first gets through Analytics() already sees
 * them. Tests then act on it and read the recorded calls with LastEvent, Find and Get. The shop is
 * separate: a test that needs prices calls StartShop itself.
 */
#pragma once
// The small game of the progress tests with energy settings, a set wall clock and a set
// session clock, and a verified store of two products; the analytics stand-in records every
// call.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogues/EnergySettings.h"
#include "core/progress/ProgressFixture.h"
#include "core/settings/KeyTables.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AnalyticsClient.h"
#include "engine/sdk/StoreClient.h"
#include "services/analytics/AnalyticsController.h"
#include "services/store/ShopModule.h"

namespace Tarvik::AnalyticsTests {

using Call = engine::AnalyticsClient::Call;

// 2026-06-10 10:00 local (UTC+2).
inline engine::SystemTime LocalTime(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    // The fixed 2 is the UTC+2 offset: 10:00 becomes 08:00 UTC. Hour 0 gives -2, which correctly
    // lands at 22:00 on the day before.
    return sys_days{std::chrono::year{year} / month / day} + hours(hour - 2) + minutes(minute);
}
// Has to agree with the two hours taken off in LocalTime.
constexpr int kUtcOffsetMinutes = 120;

// Pays nothing: these tests only look at what is reported.
class SilentHandler final : public APurchaseHandler {
protected:
    void AwardPurchasePayout(const std::string&, std::function<void(bool)> onAwardingComplete) override {
        // Answers success within the call itself, so no payout is left pending.
        onAwardingComplete(true);
    }
    void ReportPurchaseAdded(const engine::StoreProduct&) override {}
};

class AnalyticsTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        LocalSettings::SetLoader([](LocalSettings&) {
            ProgressTests::LoadSmallGame();
            EnergySettings energy;
            energy.maxEnergy = 5;
            energy.matchEnergyCost = 1;
            energy.energyReplenish = 600;
            energy.refillCurrencyType = CurrencyType::Hard;
            energy.refillCurrencyAmount = 3;
            energy.adsEnergyReward = 2;
            energy.ApplyToLocalSettings();
            LocalSettings::Add(Keys::Game::configId, std::string("config-7"));
        });
        LocalSettings::ResetForTests();
        SetClock(LocalTime(2026, 6, 10, 10, 0));
        engine::AnalyticsClient::Instance().Reset();
        engine::AttributionClient::Instance().Reset();
        AnalyticsController::Reset();
        // The lambda reads this fixture's monotonic field, so TearDown has to remove it before the
        // fixture is destroyed.
        AnalyticsController::SetMonotonicClockForTests([this] { return monotonic; });
        AnalyticsController::s_screenForTests = [](double& w, double& h, double& dpi) {
            w = 1080;
            h = 1920;
            dpi = 440;
        };
    }
    // The controller goes first, while the clocks and clients it uses are still in place.
    void TearDown() override {
        AnalyticsController::Reset();
        AnalyticsController::SetMonotonicClockForTests(nullptr);
        AnalyticsController::s_screenForTests = nullptr;
        AnalyticsController::s_lastNotificationData = nullptr;
        AnalyticsController::s_metaReaders = {};
        engine::AnalyticsClient::Instance().Reset();
        engine::AttributionClient::Instance().Reset();
        ShopModule::ResetForTests();
        engine::StoreClient::ResetForTests();
        engine::WallClock::ClearOverride();
        ProgressTest::TearDown();
        // The path is empty unless StartShop ran. The store is reset above, before the folder with
        // its ledger is deleted.
        if (!shopDir.empty()) std::filesystem::remove_all(shopDir);
    }

    void SetClock(engine::SystemTime now) {
        engine::WallClock::SetForTests(now, kUtcOffsetMinutes);
        // A fixed starting point that does not depend on now, so a second SetClock puts it back at
        // 1000 hours.
        monotonic = std::chrono::steady_clock::time_point{} + std::chrono::hours(1000);
    }
    // Both clocks move together.
    void Advance(std::chrono::seconds by) {
        engine::WallClock::Advance(by);
        monotonic += by;
    }

    // Two verified products: "soft_pack" (store id "coins.small", 0.99) and "offer_pack"
    // ("offer.one", 4.99).
    void StartShop() {
        shopDir = std::filesystem::temp_directory_path() /
                  ("analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run of the same test may have left, so the ledger starts out
        // empty.
        std::filesystem::remove_all(shopDir);
        std::filesystem::create_directories(shopDir);
        auto& store = engine::StoreClient::Instance();
        store.Configure({{"coins.small", engine::ProductType::Consumable, 990000, "USD", "Coins", ""},
                         {"offer.one", engine::ProductType::Consumable, 4990000, "USD", "Offer", ""}},
                        shopDir / engine::StoreClient::kLedgerFileName);
        ShopSettings settings;
        // Links each pack id to its Google Play store id. These ids have to match the products
        // configured above, and the platform set below has to fit the store.
        settings.inventory = ShopInventory{
            {{"soft_pack", engine::ProductType::Consumable, "0.99", {{"coins.small", AppStore::GooglePlay}}},
             {"offer_pack", engine::ProductType::Consumable, "4.99", {{"offer.one", AppStore::GooglePlay}}}}};
        ShopModule::SetPlatform(RuntimePlatform::Android);
        ShopModule::SetSettings(settings);
        // The module gets a pointer to a fixture member, so TearDown has to reset it while the
        // fixture is still alive.
        ShopModule::Initialize(&handler);
        // The verified list is filled while frames run, so a few are needed before it is checked.
        for (int i = 0; i < 4; ++i) engine::World::Get().Frame(1.0f / 60.0f);
        ASSERT_EQ(ShopModule::verifiedProductList().size(), 2u);
    }

    static AnalyticsController& Analytics() { return AnalyticsController::Instance(); }
    static engine::AnalyticsClient& Client() { return engine::AnalyticsClient::Instance(); }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const Call& call : Client().Events()) names.push_back(call.name);
        return names;
    }
    // The last event of that name; fails the test when there is none.
    static Call LastEvent(const std::string& name) {
        const auto events = Client().Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return *it;
        ADD_FAILURE() << "no event " << name;
        // Lets the caller go on with an empty Call, in whose params Find gives null.
        return {};
    }
    // The result points into params and is valid only as long as they are; the first match wins.
    static const engine::AnalyticsValue* Find(const engine::AnalyticsParams& params, const std::string& name) {
        for (const auto& [key, value] : params)
            if (key == name) return &value;
        return nullptr;
    }
    template <class T>
    static T Get(const engine::AnalyticsParams& params, const std::string& name) {
        const auto* value = Find(params, name);
        // T has to be the exact stored type, such as std::int64_t and not int. A wrong kind fails
        // the test and gives T{}, where std::get would throw.
        if (!value || !std::holds_alternative<T>(*value)) {
            ADD_FAILURE() << name << " is absent or of another kind";
            return T{};
        }
        return std::get<T>(*value);
    }

    std::chrono::steady_clock::time_point monotonic{};
    std::filesystem::path shopDir;
    SilentHandler handler;
};

} // namespace Tarvik::AnalyticsTests
