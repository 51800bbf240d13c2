/*
 * Runs ShopManager against the configurable store client and checks what the player, the popups
 * and the analytics get to see. SetUp installs the popup and analytics recorders and then boots
 * the shop; a test picks a store outcome, buys through Buy or Purchase and lets frames pass, since
 * the store's answer and the payout arrive during frames. Balances, levels and the store's
 * unconfirmed transactions are then read back. Two tables cover the payout by reward type and the
 * price anchoring, and the remaining tests take one rule each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScopedScenes.h"
#include "ShopFixture.h"
#include "TableCases.h"
#include "core/timers/TimersManager.h"
#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsClient.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik::ShopTests {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

class ShopManagerTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        dir = fs::temp_directory_path() / ("shop-manager-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Recorded as "title: text", the form the expectations compare with.
        ShopManager::s_spawnPopup = [this](const std::string& title, const std::string& text) { popups.push_back(title + ": " + text); };
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        // The session's own events are the facade's; these tests look at the shop's.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            if (event.starts_with("LAUNCH_")) return;
            std::string line = event;
            // Text parameters are the ones kept; a parameter of another type does not show up in
            // the recorded line.
            for (const auto& [key, value] : params)
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
            analytics.push_back(line);
        });
        // Comes last so that popups and events raised during the boot already reach the recorders.
        BootShop(dir);
    }
    void TearDown() override {
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        // The static hooks hold lambdas that capture the fixture or a test's locals, so they are
        // cleared before either can be called after its captures are gone.
        ShopManager::s_spawnPopup = nullptr;
        ShopManager::s_resetPiggyAfterPurchase = nullptr;
        ServiceHooks::Installed() = {};
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        ProgressTest::TearDown();
        fs::remove_all(dir);
    }
    static engine::StoreClient& Store() { return engine::StoreClient::Instance(); }
    static int Balance(CurrencyType type) { return MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(type); }
    static int Level(QuogRaceID race) { return MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(race); }
    // Buys and lets the frames run; answers what the callback got, if it was called.
    std::vector<bool> Buy(const std::string& gameItemId, int frames = 4) {
        // A list tells apart what a single bool could not: empty means the callback was not
        // called, {true} one success, and two entries a double call. The callback writes into this
        // local, so an answer that takes longer than `frames` needs a larger count or a callback
        // of the test's own.
        std::vector<bool> results;
        ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID(gameItemId),
                                         [&results](bool ok) { results.push_back(ok); }, "shop_item");
        Frames(frames);
        return results;
    }

    fs::path dir;
    std::vector<std::string> popups;
    std::vector<std::string> analytics;
};

// What a pack pays by reward type.
struct PayoutCase {
    // One purchase from the starting state and the full state expected after it. Balances are
    // totals, not gains, and a level of -1 means the creature is still locked.
    const char* name;
    std::string gameItemId;
    int soft, hard, quogPoints;
    int originLevel, ghostLevel, virusLevel;
    bool virusOwnedBefore = false;
};

class PayoutTest : public Tests::TableTest<ShopManagerTest, PayoutCase> {};

TEST_P(PayoutTest, PaysThePack) {
    const PayoutCase& c = GetParam();
    // Unlocking puts Virus at level 0, the same level a first purchase gives, so a purchase that
    // wrongly counted as a level gain would show up as 1.
    if (c.virusOwnedBefore) MetagameInfo::Instance()->PlayerProgress().UnlockQuog(QuogRaceID::Virus);
    const std::vector<bool> results = Buy(c.gameItemId);
    EXPECT_EQ(results, std::vector<bool>{true}) << "success, confirmed, called once";
    // The store drops a transaction from this list once the game confirms it, so an empty list
    // shows that the payout went through to the confirmation.
    EXPECT_TRUE(Store().UnconfirmedTransactions().empty());
    EXPECT_EQ(Balance(CurrencyType::Soft), c.soft);
    EXPECT_EQ(Balance(CurrencyType::Hard), c.hard);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), c.quogPoints);
    EXPECT_EQ(Level(QuogRaceID::Origin), c.originLevel);
    EXPECT_EQ(Level(QuogRaceID::Ghost), c.ghostLevel);
    EXPECT_EQ(Level(QuogRaceID::Virus), c.virusLevel);
}

// Starting balances 100 soft, 20 hard, 0 points; Origin owned at level 0 (of 0-2), Ghost locked
// (level 0 is its maximum), Virus locked.
const PayoutCase kPayoutCases[] = {
    {"soft currency", "soft_500", 600, 20, 0, 0, -1, -1},
    {"a locked creature is unlocked", "quog_ghost", 100, 20, 0, 0, 0, -1},
    {"an owned creature gains a level", "quog_origin", 100, 20, 0, 1, -1, -1},
    {"an empty pack pays nothing", "empty_pack", 100, 20, 0, 0, -1, -1},
    {"a rarity pays nothing itself", "epic_pack", 110, 20, 0, 0, -1, -1},
    {"the piggy tier pays its capacity", "piggy_1", 100, 20, 500, 0, -1, -1},
    {"virus while locked", "quogvirus", 100, 20, 0, 0, -1, 0},
    {"virus already owned pays nothing", "quogvirus", 100, 20, 0, 0, -1, 0, true},
    {"an offer pays its items in order", "starter_offer", 100, 30, 0, 0, -1, -1},
};
// Worked rows: "epic_pack" holds a rarity and 10 soft, so 100 becomes 110; "piggy_1" pays the 500
// that LoadShopGame sets as the capacity of tier 1; "starter_offer" adds 10 to 20 hard. That offer
// also holds Blob, which no column follows.
INSTANTIATE_TEST_SUITE_P(, PayoutTest, ::testing::ValuesIn(kPayoutCases), Tests::CaseName{});

TEST_F(ShopManagerTest, ACreatureAtItsMaximumLevelStaysThere) {
    // Origin starts at level 0 and is sold as a consumable, so it can be bought again: two
    // purchases take it to 2, its maximum.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Buy("quog_origin"), std::vector<bool>{true});
    EXPECT_EQ(Level(QuogRaceID::Origin), 2);
    // The third purchase has no level left to give, yet it has to complete like the others and
    // report success.
    EXPECT_EQ(Buy("quog_origin"), std::vector<bool>{true}) << "still a success";
    EXPECT_EQ(Level(QuogRaceID::Origin), 2);
}

TEST_F(ShopManagerTest, APiggyPurchaseResetsTheBankAndStopsItsCountdown) {
    int resets = 0;
    ShopManager::s_resetPiggyAfterPurchase = [&] { ++resets; };
    // No piggy controller is set up here, so the countdown is started by hand to give the payout
    // something to stop.
    TimersManager::Instance()->SetupTimer(TimerId::PiggyBank, 600);
    ASSERT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), 600);
    Buy("piggy_1");
    EXPECT_EQ(resets, 1);
    // Four short frames cannot use up 600 seconds, so 0 means the payout stopped the timer.
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::PiggyBank), 0);
}

TEST_F(ShopManagerTest, AGameItemWithoutPackStaysUnconfirmed) {
    // BootShop lists "no_pack" in the catalogue and the inventory but skips its reward pack, so
    // the store sells it and the game finds nothing to pay.
    const std::vector<bool> results = Buy("no_pack");
    EXPECT_TRUE(results.empty()) << "no callback, no popup";
    EXPECT_TRUE(popups.empty());
    // The transaction stays open at the store instead of being confirmed without a payout.
    EXPECT_EQ(Store().UnconfirmedTransactions().size(), 1u);
    // The open transaction must not block the shop for the next purchase.
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(Balance(CurrencyType::Soft), 100);
}

TEST_F(ShopManagerTest, PopupsFollowTheOutcome) {
    Buy("soft_100");
    Buy("soft_offer");
    // Two purchases succeeded, and comparing the whole list shows that just the first, an ordinary
    // pack, raised a popup.
    EXPECT_EQ(popups, std::vector<std::string>{"Purchase succeeded!: The purchase was completed successfuly."})
        << "an offer shows no success popup";
    // The outcome is set by store id, not by game item id, hence StoreId.
    Store().SetOutcome(StoreId("soft_500"), engine::StoreOutcome::Decline);
    EXPECT_EQ(Buy("soft_500"), std::vector<bool>{false});
    EXPECT_EQ(popups.back(), "Purchase failed: Payment declined");
}

TEST_F(ShopManagerTest, PurchasesThatCannotStartFailOnTheirOwn) {
    std::vector<std::string> calls;
    ShopManager& shop = ShopManager::Instance();
    shop.Purchase(nullptr, [&](bool ok) { calls.push_back(std::string("none ") + (ok ? "ok" : "fail")); }, "shop_item");
    // Checked without running a frame: a null item is refused inside Purchase itself.
    EXPECT_EQ(calls, std::vector<std::string>{"none fail"});

    // The deferred answer keeps the first purchase open while the second is requested.
    Store().SetOutcome(StoreId("soft_100"), engine::StoreOutcome::Defer, 3);
    shop.Purchase(ShopManager::GetShopItemDataFromGameItemID("soft_100"), [&](bool ok) { calls.push_back(std::string("first ") + (ok ? "ok" : "fail")); }, "shop_item");
    shop.Purchase(ShopManager::GetShopItemDataFromGameItemID("hard_50"), [&](bool ok) { calls.push_back(std::string("second ") + (ok ? "ok" : "fail")); }, "shop_item");
    // The second purchase fails at once and its own callback hears of it; the first one's callback
    // must be neither called nor replaced.
    EXPECT_EQ(calls.back(), "second fail");
    Frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"none fail", "second fail", "first ok"})) << "the waiting callback kept, called once";
    EXPECT_FALSE(shop.HasWaitingPurchase());
    // Just the first purchase is paid: 100 + 100 soft, with hard left at its starting 20.
    EXPECT_EQ(Balance(CurrencyType::Soft), 200);
    EXPECT_EQ(Balance(CurrencyType::Hard), 20);

    // An unavailable product is refused at the start and reported at once.
    Store().SetOutcome(StoreId("hard_50"), engine::StoreOutcome::Unavailable);
    EXPECT_EQ(Buy("hard_50"), std::vector<bool>{false});
    EXPECT_FALSE(ShopModule::IsBusy());
}

TEST_F(ShopManagerTest, ACallbackNeverReachesADestroyedScreen) {
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    auto* owner = screen->AddComponent<engine::Component>();
    int calls = 0;
    Store().SetOutcome(StoreId("soft_100"), engine::StoreOutcome::Defer, 3);
    // The last argument ties the callback to a component. When that is gone by the time the answer
    // comes, the callback is dropped.
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("soft_100"), [&](bool) { ++calls; }, "shop_item", "", owner);
    // The screen goes before the frames that bring the deferred answer.
    engine::Destroy(screen);
    Frames(6);
    EXPECT_EQ(calls, 0);
    // The payout does not depend on the screen: 100 + 100.
    EXPECT_EQ(Balance(CurrencyType::Soft), 200) << "still paid";
}

TEST_F(ShopManagerTest, ARestoredPurchaseIsPaidAgainWithoutTheCallback) {
    // Both products are non-consumable, the kind a store account keeps and can restore.
    ASSERT_EQ(Buy("quog_ghost"), std::vector<bool>{true});
    ASSERT_EQ(Buy("starter_offer"), std::vector<bool>{true});
    EXPECT_EQ(Balance(CurrencyType::Hard), 30);
    // A new device: the same store account, a fresh save.
    ShopManager::ResetForTests();
    // Only the save is wiped. The ledger in `dir` stays, and BootShop opens the store on it again,
    // so the account still owns both products.
    Prefs::DeleteAll();
    BootShop(dir, RuntimePlatform::IPhonePlayer);
    // Cleared after the boot, so that what follows comes from the restore.
    popups.clear();
    analytics.clear();
    int calls = 0;
    // A null item fails at once and calls the callback. The count then goes back to 0, so a
    // callback kept by mistake would be seen when the restored purchases are paid.
    ShopManager::Instance().Purchase(nullptr, [&](bool) { ++calls; }, "shop_item");
    calls = 0;
    ShopManager::Instance().RestorePurchases();
    Frames(8);
    EXPECT_EQ(Level(QuogRaceID::Ghost), 0);
    // The fresh save starts with 20 hard again and the restored offer adds its 10.
    EXPECT_EQ(Balance(CurrencyType::Hard), 30);
    EXPECT_EQ(calls, 0);
    // Two purchases are restored, but "starter_offer" is a special offer, so the one popup belongs
    // to "quog_ghost".
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "Purchase succeeded!: The purchase was completed successfuly."), 1)
        << "the offer's restore shows none";
    EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(), [](const auto& l) { return l.starts_with("SHOP_PURCHASE_ADDED"); }), 2)
        << "a restore's revenue is reported";
    // The restore itself is logged before the events of the purchases it brings back.
    EXPECT_EQ(analytics.front(), "SHOP_PURCHASE_RESTORED");
    EXPECT_TRUE(Store().UnconfirmedTransactions().empty());
    EXPECT_FALSE(ShopModule::IsBusy());
}

TEST_F(ShopManagerTest, AnalyticsGetsThePurchaseGroup) {
    // The callback may be null. The last two arguments come out as "from" and "offer_content".
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("soft_500"), nullptr, "offer_popup", "soft:500");
    Frames(4);
    // STARTED is logged at the request and ADDED once the purchase is paid, both with the same
    // parameters. The price is the catalogue's 1990000 micros written as 1.99.
    EXPECT_EQ(analytics, (std::vector<std::string>{
                             "SHOP_PURCHASE_STARTED price=1.99 pack=soft_500 from=offer_popup offer_content=soft:500",
                             "SHOP_PURCHASE_ADDED price=1.99 pack=soft_500 from=offer_popup offer_content=soft:500"}));
}

TEST_F(ShopManagerTest, LeavingTheShopGoesBackOrToStageSelection) {
    // Declared before `scenes`, so it is destroyed after the registrations whose lambdas write to
    // it.
    std::vector<std::string> loaded;
    test_support::ScopedScenes scenes;
    for (const char* scene : {"StageSelectScene", "ShopScene", "QuogSelectionScene"})
        scenes.Register(scene, [&loaded, scene] { loaded.push_back(scene); });
    ShopManager& shop = ShopManager::Instance();
    // OpenShop has not run, so no scene to return to is known and the shop falls back to stage
    // selection.
    shop.OnShopClosed();
    Frames(1);
    EXPECT_EQ(loaded.back(), "StageSelectScene") << "a shop loaded without OpenShop";
    engine::SceneManager::LoadScene("QuogSelectionScene");
    Frames(1);
    // Called while the quog selection is showing, which makes that the scene to return to. The
    // wanted tab travels to the shop scene through the preferences.
    shop.OpenShop("QUOG_SELECT_GACHA", ShopTabId::QuogGacha);
    Frames(1);
    EXPECT_EQ(Prefs::GetInt(ShopManager::tabToShowPrefsKey), static_cast<int>(ShopTabId::QuogGacha));
    EXPECT_EQ(analytics.back(), "SHOP_SCREEN_SHOWN from=QUOG_SELECT_GACHA tab=QuogGacha");
    // This second call must not take the shop as the place to return to, or Back would load the
    // shop again.
    shop.OpenShop("SHOP_ITSELF", ShopTabId::SoftCurrency); // from inside the shop
    Frames(1);
    shop.OnShopClosed();
    Frames(1);
    EXPECT_EQ(loaded.back(), "QuogSelectionScene") << "Back still leads out, to where the player came from";
}

TEST_F(ShopManagerTest, RewardTextsHaveALinePerItem) {
    LocalSettings::Update(QuogLoadingInfo::GetTitleKey(QuogRaceID::Blob), std::string("Blobby"), LocalSettings::UpdateMode::OnlyUpdate);
    const auto pack = ShopManager::GetRewardPack("starter_offer");
    ASSERT_NE(pack, nullptr);
    // A copy, because the pack is shared with the asset database and the added item would
    // otherwise change the catalogue's own offer.
    RewardPack three = *pack;
    three.itemsInPack.push_back(Rarity(QuogRarity::Epic));
    // Items appear in pack order, joined by line breaks with none at the end. Hard currency uses
    // sprite 1, as the quog points below do, and soft uses sprite 0.
    EXPECT_EQ(three.GetRewardString(), "Blobby quog\n<sprite=1> 10\nEpic quog");
    EXPECT_EQ(RewardPack::GetRewardString({}), "");
    EXPECT_EQ(Currency(CurrencyType::Soft, 250).ToString(), "<sprite=0> 250");
    EXPECT_EQ(Currency(CurrencyType::QuogPoints, 5).ToString(), "<sprite=1> 5");
    EXPECT_EQ(Piggy(0).ToString(), "fix me");
    EXPECT_EQ(ShopManager::GetRewardPack("Soft_500"), nullptr) << "ids are case-sensitive";
    EXPECT_EQ(ShopManager::GetRewardPack("no_pack"), nullptr);
}

// A lack of some currency and the two packs to offer for it: `cover` is the smallest that is
// enough, `best` the next larger one. The anchor values come from `best` and are 0 without one.
struct AnchorCase {
    const char* name;
    CurrencyType currency;
    int lack;
    std::string cover;  // empty: none
    std::string best;   // empty: none
    int anchorReward;
    float anchorPrice;
};

class AnchoringTest : public Tests::TableTest<ShopManagerTest, AnchorCase> {};

TEST_P(AnchoringTest, OffersWhatExists) {
    const AnchorCase& c = GetParam();
    const auto anchoring = ShopManager::ComputePriceAnchoringForLack(c.currency, c.lack);
    // A missing pack is compared as an empty id, so one column states both whether a pack is
    // offered and which.
    EXPECT_EQ(anchoring.enoughToCover ? anchoring.enoughToCover->shopItemData->gameItemId() : "", c.cover);
    EXPECT_EQ(anchoring.bestValue ? anchoring.bestValue->shopItemData->gameItemId() : "", c.best);
    EXPECT_EQ(anchoring.anchorReward, c.anchorReward);
    EXPECT_FLOAT_EQ(anchoring.anchorPrice, c.anchorPrice);
}

const AnchorCase kAnchorCases[] = {
    {"a lack of 500 is covered exactly", CurrencyType::Soft, 500, "soft_500", "soft_1200", 1000, 4.99f},
    {"a small lack", CurrencyType::Soft, 1, "soft_100", "soft_500", 400, 1.99f},
    {"the largest pack covers with nothing after", CurrencyType::Soft, 2000, "soft_2500", "", 0, 0.0f},
    {"a lack beyond the largest pack", CurrencyType::Soft, 9000, "", "", 0, 0.0f},
    {"a currency without packs", CurrencyType::QuogPoints, 10, "", "", 0, 0.0f},
};
// Trace of the first row: a lack of 500 is met by "soft_500" itself, the next pack is "soft_1200",
// 80 % of 1200 is 960, which rounds to 1000, and 4.99 is that pack's price. For 2000 the largest
// pack covers and nothing follows it, so both anchors are 0.
INSTANTIATE_TEST_SUITE_P(, AnchoringTest, ::testing::ValuesIn(kAnchorCases), Tests::CaseName{});

// Needs no booted shop, since the result depends on the amount alone.
TEST(AnchorReward, RoundsEightyPercentToHundredsHalfToEven) {
    EXPECT_EQ(ShopManager::AnchorReward(1250), 1000);
    // 80 % of 330 is 264, which is nearer to 300 than to 200.
    EXPECT_EQ(ShopManager::AnchorReward(330), 300);
    // 149.6 is 1.496 hundreds and goes down. Rounding to a whole 150 first would give 1.5, which
    // half-to-even turns into 200.
    EXPECT_EQ(ShopManager::AnchorReward(187), 100);
    // 48 is less than half a hundred, so a small pack can end with an anchor of 0.
    EXPECT_EQ(ShopManager::AnchorReward(60), 0);
    EXPECT_EQ(ShopManager::AnchorReward(1200), 1000);
    EXPECT_EQ(ShopManager::AnchorReward(625), 500) << "a whole 5 stays";
    EXPECT_EQ(ShopManager::AnchorReward(312), 200) << "2.496";
}

TEST_F(ShopManagerTest, CurrencyPacksLeaveOffersAndMixedPacksOut) {
    const auto packs = ShopManager::GetSortedCurrencyPacks(CurrencyType::Soft);
    std::vector<std::string> ids;
    for (const auto& p : packs) ids.push_back(p.shopItemData->gameItemId());
    // "soft_offer" (900, a special offer) and "epic_pack" (a rarity with 10 soft) are missing, and
    // the rest rise by amount. The anchoring builds on this: with the offer listed, the pack after
    // 500 would be 900 instead of 1200.
    EXPECT_EQ(ids, (std::vector<std::string>{"soft_100", "soft_500", "soft_1200", "soft_2500"}));
}

TEST_F(ShopManagerTest, BeforeTheStoreAnswersLookupsFindNothing) {
    // Replaces the shop that SetUp booted. Manager and store are both reset, and the failure and
    // the empty settings are in place before the new manager is created, so it never meets a
    // working store.
    ShopManager::ResetForTests();
    engine::StoreClient::ResetForTests();
    engine::StoreClient::Instance().FailInitialization(engine::InitializationFailureReason::PurchasingUnavailable);
    ShopModule::SetSettings(ShopSettings{});
    ShopManager::Instance();
    Frames(2);
    EXPECT_EQ(ShopManager::GetShopItemDataFromGameItemID("soft_100"), nullptr);
    // The reward packs are still in the asset database, but without shop items there is nothing to
    // sell them as.
    EXPECT_FALSE(ShopManager::ComputePriceAnchoringForLack(CurrencyType::Soft, 10).enoughToCover.has_value());
    int calls = 0;
    // The lookup gives null, so this takes the null-item path. A success would add 10 and a
    // failure adds 1, so a total of 1 means one failure and no second call.
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("soft_100"), [&](bool ok) { calls += ok ? 10 : 1; }, "shop_item");
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Tarvik::ShopTests
