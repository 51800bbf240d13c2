#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PiggyFixture.h"
#include "TableCases.h"
#include "core/progress/PlayerProgressManager.h"

namespace Tarvik::PiggyTests {
namespace {

using engine::Prefs;
using engine::StoreOutcome;
using engine::WallClock;
using KEventManager::EventManager;

// Stands for a popup that waits on the purchase.
class OwnerProbe : public engine::Component {};

// ---- filling ----

struct FillCase {
    const char* name;
    int matchesPlayed;
    int firstPlaces;
    bool debugFill;
    int progress, missedQp;
    bool full, justFilled;
    std::vector<std::string> events;
    size_t reminders;
};

class FillTest : public Tests::TableTest<PiggyTest, FillCase> {};

TEST_P(FillTest, FirstPlacesFillTheBank) {
    const FillCase& c = GetParam();
    SetMatchesPlayed(c.matchesPlayed);
    Piggy();
    scheduled.clear();
    for (int i = 0; i < c.firstPlaces; ++i) {
        if (c.debugFill)
            FillBank();
        else
            Win();
    }
    EXPECT_EQ(Bank().currencyProgress, c.progress);
    EXPECT_EQ(Bank().missedQp, c.missedQp);
    EXPECT_EQ(Piggy().IsPiggyFull(), c.full);
    EXPECT_EQ(Piggy().justFilled(), c.justFilled);
    EXPECT_EQ(Bank().started, c.full);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(scheduled.size(), c.reminders);
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), c.full ? 3600 : 0);
    // Saved at every change.
    EXPECT_EQ(Saved().currencyProgress, c.progress);
    EXPECT_EQ(Saved().missedQp, c.missedQp);
    EXPECT_EQ(Saved().started, c.full);
}

// Bronze: 150 a first place, 1000 to fill, active after 2 matches.
const FillCase kFillCases[] = {
    {"six first places stay below the capacity", 2, 6, false, 900, 0, false, false, {}, 0},
    {"the seventh fills at the capacity not beyond", 2, 7, false, 1000, 1000, true, true, {"PIGGY_PIGGY_AVAILABLE tier=0"}, 1},
    {"each first place while full adds the capacity to the missed points", 2, 9, false, 1000, 3000, true, false,
     {"PIGGY_PIGGY_AVAILABLE tier=0"}, 1},
    {"before the activation count nothing is added", 1, 7, false, 0, 0, false, false, {}, 0},
    {"the debug fill fills at once", 2, 1, true, 1000, 1000, true, true, {"PIGGY_PIGGY_AVAILABLE tier=0"}, 1},
};
INSTANTIATE_TEST_SUITE_P(, FillTest, ::testing::ValuesIn(kFillCases), Tests::CaseName{});

struct PlaceCase {
    const char* name;
    int rank;
    int progress;
};

class PlaceTest : public Tests::TableTest<PiggyTest, PlaceCase> {};

TEST_P(PlaceTest, OnlyAFirstPlaceOfTheMatchCreditFills) {
    Piggy();
    Progress().OnMatchCompleted(GetParam().rank, false);
    EXPECT_EQ(Bank().currencyProgress, GetParam().progress);
}

const PlaceCase kPlaceCases[] = {
    {"first place", 0, 150},
    {"second place", 1, 0},
    {"third place", 2, 0},
    {"last place", 3, 0},
};
INSTANTIATE_TEST_SUITE_P(, PlaceTest, ::testing::ValuesIn(kPlaceCases), Tests::CaseName{});

TEST_F(PiggyTest, TheViewsShowOnlyOnceActive) {
    SetMatchesPlayed(1);
    EXPECT_FALSE(PiggyBankController::IsActive());
    SetMatchesPlayed(2);
    EXPECT_TRUE(PiggyBankController::IsActive());
}

// ---- tiers and resets ----

struct TierCase {
    const char* name;
    int startTier;
    bool advance;
    int tier;
};

class TierTest : public Tests::TableTest<PiggyTest, TierCase> {};

TEST_P(TierTest, AResetEmptiesTheBankOnItsTier) {
    const TierCase& c = GetParam();
    for (int i = 0; i < c.startTier; ++i) Piggy().ResetPiggy(true);
    ASSERT_EQ(Bank().tier(), c.startTier);
    Win(3);
    int resets = 0;
    const auto listener = EventManager::Instance().AddListener<GameEvents::PiggyReset>([&](const GameEvents::PiggyReset&) { ++resets; });
    Piggy().ResetPiggy(c.advance);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Bank().tier(), c.tier);
    EXPECT_EQ(Bank().currencyProgress, 0);
    EXPECT_EQ(Bank().missedQp, 0);
    EXPECT_FALSE(Bank().started);
    EXPECT_EQ(Saved().tier(), c.tier);
    EXPECT_EQ(Saved().currencyProgress, 0);
}

const TierCase kTierCases[] = {
    {"a purchase moves bronze to silver", 0, true, 1},
    {"a purchase moves silver to gold", 1, true, 2},
    {"the last tier repeats rather than wrapping", 2, true, 2},
    {"an expiry falls back to the first tier", 2, false, 0},
};
INSTANTIATE_TEST_SUITE_P(, TierTest, ::testing::ValuesIn(kTierCases), Tests::CaseName{});

TEST_F(PiggyTest, TheFirstStartSavesAnEmptyBronzeBankInTheDocumentsOrder) {
    ASSERT_FALSE(Prefs::HasKey(PiggyBankController::prefsPiggyDataKey));
    Piggy();
    const auto json = nlohmann::ordered_json::parse(Prefs::GetString(PiggyBankController::prefsPiggyDataKey));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"started", "expireDate", "missedQp", "secondsLeft", "currencyProgress", "tier",
                                              "gainsPerBattle", "capacity", "isFull", "progressPercentage"}));
    EXPECT_EQ(json["tier"], 0);
    EXPECT_EQ(json["capacity"], 1000);
    EXPECT_EQ(json["gainsPerBattle"], 150);
    EXPECT_EQ(json["isFull"], false);
}

TEST_F(PiggyTest, AReadRecordIsClampedToItsTierAndCapacity) {
    Prefs::SetString(PiggyBankController::prefsPiggyDataKey,
                     R"({"started":false,"expireDate":"0001-01-01T00:00:00","missedQp":0,"currencyProgress":900,"tier":7})");
    EXPECT_EQ(Bank().tier(), 2);
    EXPECT_EQ(Bank().currencyProgress, 300) << "Gold holds 300";
}

// ---- expiry ----

TEST_F(PiggyTest, AFullBankNotBoughtInTimeFallsBackToTheFirstTier) {
    Piggy().ResetPiggy(true);
    FillBank();
    ASSERT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), 7200);
    TimersManager::Instance()->Tick(7199);
    EXPECT_EQ(Bank().tier(), 1) << "not yet";
    TimersManager::Instance()->Tick(1.5f);
    EXPECT_EQ(Bank().tier(), 0);
    EXPECT_EQ(Bank().currencyProgress, 0);
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), 0) << "stopped";
    EXPECT_EQ(Saved().tier(), 0);
}

struct RestartCase {
    const char* name;
    int secondsAway;
    int tier, countdown;
};

class RestartTest : public Tests::TableTest<PiggyTest, RestartCase> {};

TEST_P(RestartTest, AStartRebuildsTheCountdownFromTheSavedDate) {
    const RestartCase& c = GetParam();
    Piggy().ResetPiggy(true);
    FillBank();
    WallClock::Advance(std::chrono::seconds(c.secondsAway));
    Restart();
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), 7200 - c.secondsAway);
    ShopTests::Frames(1);
    EXPECT_EQ(Bank().tier(), c.tier);
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), c.countdown);
}

const RestartCase kRestartCases[] = {
    {"before the expiry the countdown goes on", 1000, 1, 6200},
    {"after the expiry the first frame resets to the first tier", 7300, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(, RestartTest, ::testing::ValuesIn(kRestartCases), Tests::CaseName{});

// ---- reminder ----

struct ReminderCase {
    const char* name;
    bool full;
    int secondsAway; // between the filling and the next start
    std::optional<int> scheduledIn;
};

class ReminderTest : public Tests::TableTest<PiggyTest, ReminderCase> {};

TEST_P(ReminderTest, TheReminderComesBeforeTheExpiry) {
    const ReminderCase& c = GetParam();
    if (c.full)
        FillBank();
    else
        Win();
    WallClock::Advance(std::chrono::seconds(c.secondsAway));
    scheduled.clear();
    cancelled.clear();
    Restart();
    EXPECT_EQ(cancelled, c.full ? std::vector<int>{5} : std::vector<int>{}) << "cancelled first while full";
    if (c.scheduledIn)
        EXPECT_EQ(scheduled, (std::vector<Scheduled>{{5, *c.scheduledIn}}));
    else
        EXPECT_TRUE(scheduled.empty());
}

// Bronze expires an hour after it fills; the reminder comes 600 s before.
const ReminderCase kReminderCases[] = {
    {"right after filling", true, 0, 3000},
    {"a later start keeps the moment", true, 1000, 2000},
    {"past the reminder's moment nothing is scheduled", true, 3100, std::nullopt},
    {"a bank that is not full has no reminder", false, 0, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(, ReminderTest, ::testing::ValuesIn(kReminderCases), Tests::CaseName{});

// ---- bad tiers ----

struct BadTierCase {
    const char* name;
    void (*change)(PiggyBankDatabase&);
    int numTiersOverride; // 0: as loaded
    int advances;
    bool sold;
};

class BadTierTest : public Tests::TableTest<PiggyTest, BadTierCase> {};

TEST_P(BadTierTest, AnEmptyTierIsFullAtZeroWithoutNaNOrANegativeTier) {
    const BadTierCase& c = GetParam();
    LocalSettings::SetLoader([change = c.change](LocalSettings&) {
        ProgressTests::LoadSmallGame();
        PiggyBankDatabase database = TestDatabase();
        change(database);
        database.ApplyToLocalSettings();
    });
    LocalSettings::ResetForTests();
    if (c.numTiersOverride > 0)
        LocalSettings::Update(PiggyBankDatabase::GetNumTiersKey(), int32_t{c.numTiersOverride}, LocalSettings::UpdateMode::OnlyUpdate);
    for (int i = 0; i < c.advances; ++i) Piggy().ResetPiggy(true);
    Win(2);
    EXPECT_GE(Bank().tier(), 0);
    EXPECT_EQ(Bank().capacity(), 0);
    EXPECT_TRUE(Piggy().IsPiggyFull());
    EXPECT_EQ(Bank().currencyProgress, 0);
    EXPECT_EQ(Bank().missedQp, 0);
    EXPECT_FALSE(std::isnan(Bank().progressPercentage()));
    EXPECT_FLOAT_EQ(Bank().progressPercentage(), 1.0f);
    const auto json = nlohmann::json::parse(Prefs::GetString(PiggyBankController::prefsPiggyDataKey));
    EXPECT_TRUE(json["progressPercentage"].is_number()) << json.dump();
    EXPECT_GE(json["tier"].get<int>(), 0);
    EXPECT_EQ(Piggy().CurrentProduct() != nullptr, c.sold);
}

const BadTierCase kBadTierCases[] = {
    {"a capacity of zero", [](PiggyBankDatabase& d) { d.tiers[0].capacity = 0; }, 0, 0, true},
    {"no tiers", [](PiggyBankDatabase& d) { d.tiers.clear(); }, 0, 1, false},
    {"a tier counted but not configured", [](PiggyBankDatabase&) {}, 5, 3, false},
};
INSTANTIATE_TEST_SUITE_P(, BadTierTest, ::testing::ValuesIn(kBadTierCases), Tests::CaseName{});

// ---- purchase ----

struct PurchaseCase {
    const char* name;
    StoreOutcome outcome;
    bool result;
    int quogPoints;
    int tier, progress;
    std::vector<std::string> events;
    size_t reminders;
};

class PurchaseTest : public Tests::TableTest<PiggyTest, PurchaseCase> {};

TEST_P(PurchaseTest, TheStoresAnswerDecidesWhatIsSaved) {
    const PurchaseCase& c = GetParam();
    Win(9); // missed 3000
    WallClock::Advance(std::chrono::seconds(100));
    engine::StoreClient::Instance().SetOutcome(ShopTests::StoreId("piggy_0"), c.outcome);
    scheduled.clear();
    cancelled.clear();
    events.clear();
    std::vector<bool> results;
    Piggy().PurchasePiggy([&](bool ok) { results.push_back(ok); }, "pb_popup");
    ShopTests::Frames(4);
    EXPECT_EQ(results, std::vector<bool>{c.result});
    // Cancelled when the purchase starts; a reminder scheduled again cancels first.
    EXPECT_EQ(cancelled, std::vector<int>(1 + c.reminders, 5));
    EXPECT_EQ(scheduled.size(), c.reminders);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(QuogPoints(), c.quogPoints);
    EXPECT_EQ(Bank().tier(), c.tier);
    EXPECT_EQ(Bank().currencyProgress, c.progress);
    EXPECT_EQ(Saved().tier(), c.tier);
    EXPECT_EQ(Saved().currencyProgress, c.progress);
    EXPECT_TRUE(engine::StoreClient::Instance().UnconfirmedTransactions().empty());
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "");
}

// The report carries the bank from before the payout's reset: Bronze, 3000 missed, 3500 s left.
const PurchaseCase kPurchaseCases[] = {
    {"confirmed", StoreOutcome::Succeed, true, 1000, 1, 0,
     {"PIGGY_PIGGY_PURCHASED tier=0 qp=1000 missed_qp=3000 timer_value=3500 from=pb_popup"}, 0},
    {"cancelled", StoreOutcome::Cancel, false, 0, 0, 1000, {}, 1},
    {"declined", StoreOutcome::Decline, false, 0, 0, 1000, {}, 1},
};
INSTANTIATE_TEST_SUITE_P(, PurchaseTest, ::testing::ValuesIn(kPurchaseCases), Tests::CaseName{});

TEST_F(PiggyTest, BuyingTheLastTierStartsItAgain) {
    Piggy().ResetPiggy(true);
    Piggy().ResetPiggy(true);
    FillBank();
    std::vector<bool> results;
    Piggy().PurchasePiggy([&](bool ok) { results.push_back(ok); }, "shop_item");
    ShopTests::Frames(4);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(QuogPoints(), 300);
    EXPECT_EQ(Bank().tier(), 2);
    EXPECT_EQ(Bank().currencyProgress, 0);
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), 0);
}

TEST_F(PiggyTest, AMissingProductHasNoPriceAndBuysNothing) {
    LocalSettings::Update(PiggyTierSettings::GetIAPKey(0), std::string("not_sold"), LocalSettings::UpdateMode::OnlyUpdate);
    FillBank();
    EXPECT_EQ(Piggy().CurrentProduct(), nullptr);
    EXPECT_EQ(Bank().GetPrice(), "");
    scheduled.clear();
    std::vector<bool> results;
    Piggy().PurchasePiggy([&](bool ok) { results.push_back(ok); }, "pb_popup");
    ShopTests::Frames(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(scheduled.size(), 1u) << "the reminder comes back";
    EXPECT_EQ(QuogPoints(), 0);
    EXPECT_TRUE(Piggy().IsPiggyFull());
}

TEST_F(PiggyTest, ThePriceIsTheCurrencyCodeAndTwoDecimals) { EXPECT_EQ(Bank().GetPrice(), "USD 2.99"); }

TEST_F(PiggyTest, AnOwnerGoneBeforeTheResultMissesOnlyItsCallback) {
    FillBank();
    engine::StoreClient::Instance().SetOutcome(ShopTests::StoreId("piggy_0"), StoreOutcome::Defer, 10);
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    auto* owner = popup->AddComponent<OwnerProbe>();
    int calls = 0;
    Piggy().PurchasePiggy([&](bool) { ++calls; }, "pb_popup", owner);
    engine::Destroy(popup);
    ShopTests::Frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(QuogPoints(), 1000) << "paid once all the same";
    EXPECT_EQ(Bank().tier(), 1);
    EXPECT_EQ(events.size(), 2u) << "available, then purchased";
}

} // namespace
} // namespace Tarvik::PiggyTests
