/*
 * Runs CurrencyManager against a small catalogue and compares the balance in memory with the saved
 * preferences, the change handlers, the analytics hooks and the popup for missing money. The
 * preferences, the hooks and the engine world are shared between tests, so the fixture clears them
 * before and after each one. Preferences that a test plants must be written before the bank is
 * constructed, because construction reads the stored balances and seeds the ones not yet saved.
 * Hook calls are turned into text lines in `reports`, which tests collect with TakeReports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/economy/CurrencyAnalyticsHooks.h"
#include "core/economy/CurrencyManager.h"
#include "core/economy/INoMoneyPopup.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

// Stands in for the shop's popup: remembers what it was set up with.
class RecordingNoMoneyPopup : public engine::Component, public INoMoneyPopup {
public:
    // `setups` counts the calls, so a test can tell one setup from a repeated one that the other
    // two fields would hide.
    void Setup(CurrencyType currency, int missingAmount) override {
        shownCurrency = currency;
        missing = missingAmount;
        ++setups;
    }
    CurrencyType shownCurrency = CurrencyType::Soft;
    int missing = 0;
    int setups = 0;
};

// Soft starts at 100 and Hard at 20. Hard is listed twice with different values, to show which row
// wins, and QuogPoints is left out on purpose, as the currency that the catalogue does not know.
CurrencyDatabase Catalogue() {
    CurrencyDatabase db;
    db.GameCurrencies = {{CurrencyType::Soft, 100, "soft", 0, nullptr},
                         {CurrencyType::Hard, 20, "hard", 1, std::make_shared<const engine::SpriteAsset>(engine::SpriteAsset{"UI/Hard"})},
                         {CurrencyType::Hard, 99, "second", 9, nullptr}};
    return db;
}

class CurrencyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The popup component sits on a child and not on the root, so whoever sets it up has to
        // search the children of the built object.
        engine::Resources::RegisterTemplate(std::string(CurrencyManager::kNoMoneyPopupPath), [] {
            engine::GameObject* object = engine::GameObject::Create("PopupNotEnoughCurrency");
            engine::GameObject* body = engine::GameObject::Create("Body");
            body->transform().SetParent(&object->transform());
            body->AddComponent<RecordingNoMoneyPopup>();
            return object;
        });
        auto& hooks = CurrencyAnalyticsHooks::Installed();
        // The two amount-carrying hooks take their arguments in different orders: spending passes
        // the reason before the amount, gaining the amount before the reason. The report lines
        // keep those orders, as in "spent Soft upgrade_quog 30 free" and "gained Soft 50
        // battle_reward free".
        hooks.OnCurrencyPurchaseSucceded = [this](CurrencyType c, const std::string& reason, int amount, const std::string& type) {
            reports.push_back("spent " + engine::EnumName(c) + " " + reason + " " + std::to_string(amount) + " " + type);
        };
        hooks.OnCurrencyPurchaseLacked = [this](CurrencyType c, const std::string& reason) {
            reports.push_back("lacked " + engine::EnumName(c) + " " + reason);
        };
        hooks.OnCurrencyGained = [this](CurrencyType c, int amount, const std::string& reason, const std::string& type) {
            reports.push_back("gained " + engine::EnumName(c) + " " + std::to_string(amount) + " " + reason + " " + type);
        };
    }
    // The hooks capture this fixture, so they must be cleared before it is destroyed.
    void TearDown() override { Reset(); }
    // Static and free of fixture state, so a test can also call it between its own cases. Doing so
    // removes the reporting hooks too, and `reports` then stays as it was.
    static void Reset() {
        engine::World::Reset();
        Prefs::DeleteAll();
        CurrencyAnalyticsHooks::Installed() = {};
    }

    // Hands over the lines and leaves the list empty, so each check sees just what was reported
    // since the one before.
    std::vector<std::string> TakeReports() { return std::exchange(reports, {}); }
    std::vector<std::string> reports;
};

// Soft has nothing saved and receives its 100, while Hard keeps the stored 7 instead of the
// catalogue's 20. The fallback of -1 tells a missing key from a saved 0. Seeding does not count as
// earning, so the earnt total stays 0 and its key is not written.
TEST_F(CurrencyManagerTest, FirstConstructionSeedsTheStartingAmountsOnly) {
    Prefs::SetInt("currency_Hard", 7);
    CurrencyManager bank(Catalogue());
    EXPECT_EQ(Prefs::GetInt("currency_Soft", -1), 100);
    EXPECT_EQ(Prefs::GetInt("currency_Hard", -1), 7) << "a stored balance is kept";
    EXPECT_FALSE(Prefs::HasKey("currency_QuogPoints")) << "not in the catalogue";
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), 100);
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Hard), 7);
    EXPECT_EQ(CurrencyManager::GetTotalEarnt(CurrencyType::Soft), 0);
    EXPECT_FALSE(Prefs::HasKey("currency_Soft_earnt"));

    // The first catalogue entry answers for its currency.
    EXPECT_EQ(bank.GetCurrencyAnalyticsID(CurrencyType::Hard), "hard");
    EXPECT_EQ(bank.GetTextIconIndex(CurrencyType::Hard), 1);
    EXPECT_EQ(bank.GetCurrencySprite(CurrencyType::Hard)->path, "UI/Hard");
    EXPECT_EQ(bank.GetCurrencyInfo(CurrencyType::QuogPoints), nullptr);
    EXPECT_EQ(bank.GetCurrencyAnalyticsID(CurrencyType::QuogPoints), "");
}

// A balance or a total saved as another kind of value: one line names the key, the saved
// value is never written over, and the bank works on 0 meanwhile without saving it.
TEST_F(CurrencyManagerTest, BalanceSavedAsAnotherKindIsReportedAndKept) {
    // With an unreadable balance the bank starts from 0, so a gain of 5 gives 5. In the last case
    // just the earnt total is unreadable; the balance is seeded as usual and reaches 100 + 5 =
    // 105.
    const struct {
        const char* key;
        std::function<void()> save;
        std::function<bool()> kept;
        int balanceAfterGain;  // the Soft balance after a gain of 5
    } cases[] = {
        {"currency_Soft", [] { Prefs::SetString("currency_Soft", "250"); },
         [] { return Prefs::GetString("currency_Soft") == "250"; }, 5},
        {"currency_Soft", [] { Prefs::SetFloat("currency_Soft", 250.5f); },
         [] { return Prefs::GetFloat("currency_Soft") == 250.5f; }, 5},
        {"currency_Soft_earnt", [] { Prefs::SetString("currency_Soft_earnt", "lots"); },
         [] { return Prefs::GetString("currency_Soft_earnt") == "lots"; }, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Reset();
        // Comes after Reset, which deletes all preferences, and before the bank, which reads them
        // when constructed.
        c.save();
        LogCapture log;
        CurrencyManager bank(Catalogue());
        bank.IncreaseBalance(CurrencyType::Soft, 5, "battle_reward", "free");
        // Construction and the gain both happen under this capture, so a count of 1 also proves
        // that the message is not repeated.
        EXPECT_EQ(log.Count(std::string("The saved ") + c.key + " is not a whole number"), 1);
        EXPECT_TRUE(c.kept());
        EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), c.balanceAfterGain);
        EXPECT_EQ(Prefs::GetInt("currency_Hard", -1), 20) << "the other balances are saved as before";
    }
}

// Spending the full 100 is allowed and leaves 0; the next 1 is refused. A refusal changes neither
// balance nor total, reports "lacked" and opens a popup under the canvas. Spent totals are kept as
// negative numbers, hence -100.
TEST_F(CurrencyManagerTest, SpendingExactlyTheBalanceThenOneMoreOpensThePopup) {
    engine::GameObject* canvas = engine::GameObject::Create("PopupCanvas");
    CurrencyManager bank(Catalogue());
    EXPECT_TRUE(bank.CanSpend(CurrencyType::Soft, 100));
    EXPECT_TRUE(bank.TryToSpend(CurrencyType::Soft, 100, "upgrade_quog", "free"));
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), 0);
    EXPECT_EQ(Prefs::GetInt("currency_Soft", -1), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"spent Soft upgrade_quog 100 free"});
    EXPECT_EQ(canvas->transform().childCount(), 0);

    EXPECT_FALSE(bank.CanSpend(CurrencyType::Soft, 1));
    EXPECT_FALSE(bank.TryToSpend(CurrencyType::Soft, 1, "upgrade_quog", "free"));
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), 0);
    EXPECT_EQ(CurrencyManager::GetTotalSpent(CurrencyType::Soft), -100);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"lacked Soft upgrade_quog"});
    // Asserted and not just expected, because GetChild(0) below relies on the child being there.
    ASSERT_EQ(canvas->transform().childCount(), 1);
    auto* popup = canvas->transform().GetChild(0)->gameObject()->GetComponentInChildren<RecordingNoMoneyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->setups, 1);
    EXPECT_EQ(popup->shownCurrency, CurrencyType::Soft);
    EXPECT_EQ(popup->missing, 1);

    // The popup receives the shortfall and not the price: 50 - 20 = 30. It is a new object beside
    // the first one, which is still open.
    EXPECT_FALSE(bank.TryToSpend(CurrencyType::Hard, 50, "energy_refill", "free"));
    ASSERT_EQ(canvas->transform().childCount(), 2);
    popup = canvas->transform().GetChild(1)->gameObject()->GetComponentInChildren<RecordingNoMoneyPopup>();
    EXPECT_EQ(popup->shownCurrency, CurrencyType::Hard);
    EXPECT_EQ(popup->missing, 30);
}

// No object is created without a canvas, yet the refusal is still reported. The price of 21 is one
// above the starting 20.
TEST_F(CurrencyManagerTest, WithoutCanvasNoPopupOpens) {
    CurrencyManager bank(Catalogue());
    const size_t objects = engine::World::Get().ObjectCount();
    EXPECT_FALSE(bank.TryToSpend(CurrencyType::Hard, 21, "quog_gacha", "free"));
    EXPECT_EQ(engine::World::Get().ObjectCount(), objects);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<RecordingNoMoneyPopup>(true), nullptr);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"lacked Hard quog_gacha"});
}

// Gains go into the earnt total and spending into the spent total, so a later change of the other
// sign does not cancel them: after -30 and +50 the balance is 120, with 50 earnt and -30 spent. A
// change of 0 still notifies the handlers and reports a gain of 0.
TEST_F(CurrencyManagerTest, TotalsSumTheChangesBySign) {
    CurrencyManager bank(Catalogue());
    std::vector<std::string> changes;
    auto token = bank.SubscribeToCurrencyChange([&](CurrencyType c, int oldValue, int newValue) {
        changes.push_back(engine::EnumName(c) + " " + std::to_string(oldValue) + "->" + std::to_string(newValue));
    });
    const struct {
        int change;  // > 0 earn, otherwise spend
        int balance, earnt, spent;
        const char* heard;
    } steps[] = {
        {-30, 70, 0, -30, "Soft 100->70"},
        {50, 120, 50, -30, "Soft 70->120"},
        {0, 120, 50, -30, "Soft 120->120"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        // TryToSpend takes a positive price, so -30 in the table becomes a price of 30.
        if (s.change < 0)
            EXPECT_TRUE(bank.TryToSpend(CurrencyType::Soft, -s.change, "upgrade_quog", "free"));
        else
            bank.IncreaseBalance(CurrencyType::Soft, s.change, "battle_reward", "free");
        EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), s.balance);
        EXPECT_EQ(Prefs::GetInt("currency_Soft", -1), s.balance);
        // A total's key is absent until something is counted in it, so the fallback of 0 stands
        // for "nothing yet"; after the first step this applies to the earnt total.
        EXPECT_EQ(Prefs::GetInt("currency_Soft_earnt", 0), s.earnt);
        EXPECT_EQ(Prefs::GetInt("currency_Soft_spent", 0), s.spent);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), s.heard);
    }
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"spent Soft upgrade_quog 30 free", "gained Soft 50 battle_reward free",
                                                       "gained Soft 0 battle_reward free"}));
    // A change of 0 counts as spent, so it writes that total and not the other.
    bank.IncreaseBalance(CurrencyType::Hard, 0, "battle_reward", "free");
    // The fallback of -1 proves that the key was really written with 0.
    EXPECT_EQ(Prefs::GetInt("currency_Hard_spent", -1), 0);
    EXPECT_FALSE(Prefs::HasKey("currency_Hard_earnt"));
    EXPECT_EQ(changes.back(), "Hard 20->20");
    TakeReports();

    // ModifyAmount writes every balance, not just the one that changed.
    Prefs::SetInt("currency_Hard", 1234);
    // The balances in memory win over the saved ones once the bank exists: Soft goes from 120 to
    // 125, and the 1234 planted for Hard is overwritten with the 20 the bank holds.
    EXPECT_EQ(bank.ModifyAmount(CurrencyType::Soft, 5), 125);
    EXPECT_EQ(Prefs::GetInt("currency_Hard"), 20);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{}) << "the bare change reports nothing";
}

// EnsureQuantity lifts Hard from 20 to 500 without saving, notifying, counting or reporting. The
// new balance reaches the preferences when a change to Soft saves all balances together.
TEST_F(CurrencyManagerTest, EnsureQuantityStaysInMemoryUntilTheNextCountedChange) {
    CurrencyManager bank(Catalogue());
    int heard = 0;
    auto token = bank.SubscribeToCurrencyChange([&](CurrencyType, int, int) { ++heard; });
    bank.EnsureQuantity(CurrencyType::Hard, 500);
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Hard), 500);
    EXPECT_EQ(Prefs::GetInt("currency_Hard"), 20);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(Prefs::HasKey("currency_Hard_earnt"));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});

    bank.IncreaseBalance(CurrencyType::Soft, 1, "test", "free");
    EXPECT_EQ(Prefs::GetInt("currency_Hard"), 500) << "saved with another currency's change";
}

// SetBalance differs from a gain in what it skips: handlers hear 100 and 9000 and the balance is
// saved, but neither total is touched and no hook is called.
TEST_F(CurrencyManagerTest, SetBalanceWarnsNotifiesAndSavesWithoutTotals) {
    CurrencyManager bank(Catalogue());
    std::vector<int> heard;
    auto token = bank.SubscribeToCurrencyChange([&](CurrencyType, int oldValue, int newValue) {
        heard.push_back(oldValue);
        heard.push_back(newValue);
    });
    LogCapture log;
    bank.SetBalance(CurrencyType::Soft, 9000);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SETTING BALANCE DIRECTLY, THIS SHOULD ONLY BE HAPPENING FROM DEBUG MENU"));
    EXPECT_EQ(heard, (std::vector<int>{100, 9000}));
    EXPECT_EQ(Prefs::GetInt("currency_Soft"), 9000);
    EXPECT_FALSE(Prefs::HasKey("currency_Soft_earnt"));
    EXPECT_FALSE(Prefs::HasKey("currency_Soft_spent"));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// A change to an unknown currency returns 0 and logs an error, and it must not create a balance or
// a total in the preferences.
TEST_F(CurrencyManagerTest, CurrencyOutsideTheCatalogueHasNoBalance) {
    CurrencyManager bank(Catalogue());
    LogCapture log;
    EXPECT_EQ(bank.ModifyAmount(CurrencyType::QuogPoints, 10), 0);
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::QuogPoints), 0);
    EXPECT_FALSE(Prefs::HasKey("currency_QuogPoints"));
    EXPECT_FALSE(Prefs::HasKey("currency_QuogPoints_earnt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QuogPoints is not in the currency catalogue"));
}

TEST_F(CurrencyManagerTest, HandlersStopWithTheirTokens) {
    // Held by pointer so that the bank can be destroyed in the middle of the test.
    auto bank = std::make_unique<CurrencyManager>(Catalogue());
    std::vector<std::string> heard;
    // Declared before the first handler, whose lambda resets it by reference; it is filled once
    // that handler is subscribed.
    engine::Subscription second;
    auto first = bank->SubscribeToCurrencyChange([&](CurrencyType, int, int) {
        heard.push_back("first");
        second.Reset(); // removes a handler later in this very delivery
    });
    second = bank->SubscribeToCurrencyChange([&](CurrencyType, int, int) { heard.push_back("second"); });
    EXPECT_TRUE(second.Active());
    // Both handlers are subscribed when the delivery starts, but the first cancels the second,
    // which must then be skipped although its turn was still to come.
    bank->ModifyAmount(CurrencyType::Soft, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_FALSE(second.Active());

    bank->DesubscribeToCurrencyChange(first);
    bank->ModifyAmount(CurrencyType::Soft, 1);
    EXPECT_EQ(heard.size(), 1u);

    // A token may outlive its bank.
    auto late = bank->SubscribeToCurrencyChange([&](CurrencyType, int, int) { heard.push_back("late"); });
    // Destroying the bank makes its tokens inactive, and resetting such a token afterwards must do
    // nothing.
    bank.reset();
    EXPECT_FALSE(late.Active());
    late.Reset();
}

// Four threads subscribe and release handlers while this thread makes 2000 changes. The steady
// handler must hear each change exactly once, however the handler list shifts around it, and Hard
// must end at 20 + 2000 = 2020. Balances are changed from this thread alone, so the test covers
// concurrent subscribing and not concurrent changes.
TEST_F(CurrencyManagerTest, HandlersComeAndGoFromOtherThreadsDuringChanges) {
    CurrencyManager bank(Catalogue());
    std::atomic<int> steady{0};
    auto token = bank.SubscribeToCurrencyChange([&](CurrencyType, int, int) { ++steady; });
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            while (!stop) {
                auto passing = bank.SubscribeToCurrencyChange([](CurrencyType, int, int) {});
                passing.Reset();
            }
        });
    constexpr int kChanges = 2000;
    for (int i = 0; i < kChanges; ++i) bank.ModifyAmount(CurrencyType::Hard, 1);
    // Must come before the joins, since the threads loop until they see it.
    stop = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(steady, kChanges);
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Hard), 20 + kChanges);
}

} // namespace
} // namespace Tarvik
