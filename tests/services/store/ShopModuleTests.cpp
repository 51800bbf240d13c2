/*
 * Runs the static ShopModule against the engine's StoreClient with scripted outcomes and checks
 * what is paid, announced, confirmed and saved. A fixture test seeds preferences or the ledger
 * file, calls Start, steps World frames so the store can answer, then reads the handler's lists,
 * the recorded events and the unconfirmed transactions. Module, store, world and preferences are
 * shared by the whole process, so the fixture resets all four around each test. The tests near the
 * end need none of that: they check price parsing, Android price details and the choice of store
 * ids directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TableCases.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/StoreClient.h"
#include "services/store/ShopModule.h"

namespace Tarvik {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using engine::ProductType;
using engine::StoreOutcome;

// Pays by counting in the preference store, so a payout is part of the module's commit.
class CountingHandler final : public APurchaseHandler {
public:
    // Read at the moment of each payout, so a test can change it between two purchases of one run.
    bool succeed = true;
    std::vector<std::string> paid;
    // Grows together with paid: restores[i] tells whether paid[i] was awarded while the restore
    // flag was set.
    std::vector<bool> restores;
    std::vector<std::string> added;

protected:
    // Answers through the callback before returning, so the module learns the result inside its
    // own call. A refused payout leaves the lists and the saved counter untouched.
    void AwardPurchasePayout(const std::string& gameItemId, std::function<void(bool)> onAwardingComplete) override {
        if (!succeed) {
            onAwardingComplete(false);
            return;
        }
        paid.push_back(gameItemId);
        restores.push_back(IsRestore());
        // Saved before success is reported, so the new count is already in the preferences when
        // the module carries on. A second payout of the same item would raise it again.
        Prefs::SetInt("paid_" + gameItemId, Prefs::GetInt("paid_" + gameItemId) + 1);
        onAwardingComplete(true);
    }
    void ReportPurchaseAdded(const engine::StoreProduct& product) override { added.push_back(product.transactionId); }
};

// Puts the same store id under both app stores, so one inventory serves the Android and the iPhone
// cases. The price point is 0.99 for each item, which lets a test tell a store price from a
// configured one.
ShopItemCoreConfigurationData Item(std::string gameItemId, ProductType type, std::string storeId) {
    return {std::move(gameItemId), type, "0.99", {{storeId, AppStore::GooglePlay}, {storeId, AppStore::AppleAppStore}}};
}

// Two game items share the consumable "coins" store id and two the non-consumable "twin".
ShopSettings Settings() {
    ShopSettings settings;
    // "soft" is the item whose game id differs from an unshared store id (coins.small), so mixing
    // up the two kinds of id shows in its events.
    settings.inventory = ShopInventory{{Item("soft", ProductType::Consumable, "coins.small"),
                                        Item("ghost", ProductType::NonConsumable, "ghost"),
                                        Item("coins_a", ProductType::Consumable, "coins"),
                                        Item("coins_b", ProductType::Consumable, "coins"),
                                        Item("twin_a", ProductType::NonConsumable, "twin"),
                                        Item("twin_b", ProductType::NonConsumable, "twin")}};
    return settings;
}

// Four store products cover the six game items. Prices are in millionths of a unit: 2990000 is
// 2.99.
std::vector<engine::StoreCatalogueEntry> Catalogue() {
    return {{"coins.small", ProductType::Consumable, 990000, "USD", "Coins", ""},
            {"ghost", ProductType::NonConsumable, 2990000, "USD", "Ghost", ""},
            {"coins", ProductType::Consumable, 1990000, "USD", "More coins", ""},
            {"twin", ProductType::NonConsumable, 1990000, "USD", "Twin", ""}};
}

class ShopModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared here as well as in TearDown, so a test does not depend on what ran before it in
        // the same process.
        Reset();
        // Named after the test to keep ledgers apart. In a parameterised test the name contains a
        // slash, so the path gains a level, which create_directories builds.
        dir = fs::temp_directory_path() / ("shop-module-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A ledger left by an aborted run would otherwise be read as this test's own unconfirmed
        // purchases.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Events become plain strings in the order they are raised, for example "complete ghost
        // ghost restore", so one comparison covers kind, store product, game item and order.
        subscriptions.push_back(ShopModule::OnPurchaseComplete.AddListener([this](const std::string& product, const std::string& item, bool restore) {
            events.push_back("complete " + product + " " + item + (restore ? " restore" : ""));
        }));
        subscriptions.push_back(ShopModule::OnPurchaseFailed.AddListener(
            [this](const std::string& product, const std::string& item, engine::PurchaseFailureReason reason) {
                events.push_back("failed " + product + " " + item + " " + engine::EnumName(reason));
            }));
        subscriptions.push_back(ShopModule::OnRestorePurchaseStarted.AddListener([this] { events.push_back("restore started"); }));
        subscriptions.push_back(ShopModule::OnRestorePurchaseComplete.AddListener([this] { events.push_back("restore finished"); }));
    }
    void TearDown() override {
        // The listeners capture this fixture, so their handles are dropped first and the reset
        // below has nobody to report to.
        subscriptions.clear();
        Reset();
        fs::remove_all(dir);
    }
    static void Reset() {
        ShopModule::ResetForTests();
        engine::StoreClient::ResetForTests();
        engine::World::Reset();
        // Removes the pending item id, the list of paid transactions and the payout counters
        // together.
        Prefs::DeleteAll();
    }
    // A ledger left by an earlier run: these purchases are still unconfirmed.
    void LeaveUnconfirmed(const std::vector<std::pair<std::string, std::string>>& purchases) {
        // Has to run before Start, which hands this path to the store. The ids are written without
        // escaping, so they must not contain quotes or backslashes.
        std::ofstream out(dir / engine::StoreClient::kLedgerFileName);
        // The issued count equals the number of purchases: two entries give "issued": 2.
        out << "{\"issued\": " << purchases.size() << ", \"owned\": [], \"unconfirmed\": [";
        for (size_t i = 0; i < purchases.size(); ++i)
            out << (i ? "," : "") << "{\"product\": \"" << purchases[i].first << "\", \"transaction\": \"" << purchases[i].second << "\"}";
        out << "]}";
    }
    // Prepares everything Initialize depends on, then calls it last. The module is not initialised
    // when this returns; the tests step two frames before they use the verified products.
    engine::StoreClient& Start(RuntimePlatform platform = RuntimePlatform::Android) {
        auto& store = engine::StoreClient::Instance();
        store.Configure(Catalogue(), dir / engine::StoreClient::kLedgerFileName);
        store.SetDefaultOutcome(StoreOutcome::Succeed);
        ShopModule::SetPlatform(platform);
        ShopModule::SetSettings(Settings());
        // The module is given a plain pointer, so the handler is a fixture member and lives until
        // after TearDown has reset the module.
        ShopModule::Initialize(&handler);
        return store;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    }
    // Gives null for an item that is not verified, as before the store has answered. Many callers
    // dereference the result at once, so they must step frames first.
    static std::shared_ptr<const IShopItemData> Verified(const std::string& gameItemId) {
        for (const auto& item : ShopModule::verifiedProductList())
            if (item->gameItemId() == gameItemId) return item;
        return nullptr;
    }

    fs::path dir;
    CountingHandler handler;
    std::vector<std::string> events;
    // Tests add their own listeners here too, so TearDown releases them along with the common
    // ones.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ShopModuleTest, APurchaseIsPaidConfirmedAndAnnounced) {
    auto& store = Start();
    Frames(2);
    ASSERT_TRUE(ShopModule::IsInitialized());
    ASSERT_EQ(ShopModule::verifiedProductList().size(), 6u) << "shared store ids keep every game item";
    // 2.99 comes from the catalogue's 2990000; the inventory's own price point for ghost is 0.99.
    EXPECT_FLOAT_EQ(Verified("ghost")->price(), 2.99f);
    EXPECT_EQ(Verified("ghost")->priceCurrencyCode(), "USD");

    EXPECT_TRUE(ShopModule::PurchaseProduct(*Verified("soft")));
    EXPECT_TRUE(ShopModule::IsBusy());
    // The game item id is saved, not the store id coins.small, and it is already there when
    // PurchaseProduct returns. A later delivery can then be matched to the item the player chose.
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "soft");
    Frames(3);
    EXPECT_EQ(handler.paid, std::vector<std::string>{"soft"});
    EXPECT_EQ(handler.added, std::vector<std::string>{"T1"});
    EXPECT_EQ(events, std::vector<std::string>{"complete coins.small soft"});
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "");
    // Confirmation follows the payout, so the store has nothing left to deliver again.
    EXPECT_TRUE(store.UnconfirmedTransactions().empty());
    // The paid id is remembered even after the store has let go of the transaction, which is what
    // stops a second payout.
    EXPECT_TRUE(ShopModule::IsPaid("T1"));
}

// Who a delivered purchase is paid as: the saved pending id only when the product is its
// product; otherwise by store id, or not at all.
struct AttributionCase {
    const char* name;
    // A game item id placed in the preferences before the start, whereas product below is a store
    // id.
    std::string pending;
    std::string product;
    std::string paid; // empty: not paid
    // Compared only in the rows that pay something.
    bool restore;
    bool confirmed;
    // Empty once the pending item is paid; unchanged when the delivery belonged to another product
    // or to nobody.
    std::string pendingAfter;
};

// Inherits the full fixture, so each row starts from cleared preferences and its own ledger.
class AttributionTest : public Tests::TableTest<ShopModuleTest, AttributionCase> {};

TEST_P(AttributionTest, PaysTheRightItem) {
    const AttributionCase& c = GetParam();
    // Both seeds go in before Start, which recreates a game closed between the store's charge and
    // the payout.
    Prefs::SetString(ShopModule::m_pendingPurchaseProductIdPrefsKey, c.pending);
    LeaveUnconfirmed({{c.product, "T7"}});
    auto& store = Start();
    std::vector<bool> busy;
    subscriptions.push_back(ShopModule::OnShopModuleBusy.AddListener([&](bool b) { busy.push_back(b); }));
    Frames(6);
    // An empty paid means the whole list must be empty, so a purchase that fits two items may not
    // be given to either of them.
    EXPECT_EQ(handler.paid, c.paid.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.paid});
    if (!c.paid.empty()) {
        ASSERT_EQ(handler.restores.size(), 1u);
        EXPECT_EQ(handler.restores[0], c.restore);
        const std::string complete = "complete " + c.product + " " + c.paid + (c.restore ? " restore" : "");
        // Searched for rather than compared with the whole list, because a restore run adds its
        // own started and finished events.
        EXPECT_NE(std::find(events.begin(), events.end(), complete), events.end()) << complete;
    }
    EXPECT_EQ(store.UnconfirmedTransactions().empty(), c.confirmed);
    EXPECT_FALSE(ShopModule::IsBusy()) << "never left busy";
    EXPECT_FALSE(ShopModule::isRestorePurchase()) << "the restore flag ends with its run";
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), c.pendingAfter);
}

// A pending id counts only if its item sells the delivered product. With coins_b pending, "coins"
// pays coins_b. With soft pending it does not match, since soft sells coins.small, and two items
// share "coins", so nothing is paid. With ghost pending, coins.small still has one owner, soft,
// and ghost stays pending.
const AttributionCase kAttributionCases[] = {
    {"pending consumable", "soft", "coins.small", "soft", false, true, ""},
    {"pending non-consumable", "ghost", "ghost", "ghost", false, true, ""},
    {"no pending non-consumable is a restore", "", "ghost", "ghost", true, true, ""},
    {"no pending consumable by its store id", "", "coins.small", "soft", false, true, ""},
    {"pending of another product keeps its id", "ghost", "coins.small", "soft", false, true, "ghost"},
    {"pending of a shared id picks the pending item", "coins_b", "coins", "coins_b", false, true, ""},
    {"no pending shared consumable is unattributable", "", "coins", "", false, false, ""},
    {"no pending shared non-consumable is unattributable", "", "twin", "", false, false, ""},
    {"a mismatched pending on a shared id", "soft", "coins", "", false, false, "soft"},
};
// The empty first argument means no prefix, so a row is named only by its suite, its test and the
// suffix made by CaseName.
INSTANTIATE_TEST_SUITE_P(, AttributionTest, ::testing::ValuesIn(kAttributionCases), Tests::CaseName{});

TEST_F(ShopModuleTest, ARestoreRunRaisesOneStartAndOneFinish) {
    LeaveUnconfirmed({{"ghost", "T1"}, {"coins.small", "T2"}});
    // With nothing pending, the non-consumable ghost can only be a restore, and that is what opens
    // the run.
    Prefs::SetString(ShopModule::m_pendingPurchaseProductIdPrefsKey, "");
    Start();
    Frames(6);
    // Paid in the order of the ledger. The consumable is part of the same run and must not open a
    // second one.
    EXPECT_EQ(handler.paid, (std::vector<std::string>{"ghost", "soft"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "restore started"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "restore finished"), 1);
    // The finish has to follow the last payout, so a listener may treat it as the end of the
    // deliveries.
    EXPECT_EQ(events.back(), "restore finished");
    EXPECT_FALSE(ShopModule::isRestorePurchase());
    EXPECT_FALSE(ShopModule::IsBusy());
}

TEST_F(ShopModuleTest, AnAlreadyPaidTransactionIsConfirmedWithoutPayout) {
    // One id per line, each closed by a newline. The delivered T4 is the second entry, so looking
    // at the first alone would not find it.
    Prefs::SetString(ShopModule::kPaidTransactionsPrefsKey, "T3\nT4\n");
    // The pending item matches the product and would normally be paid, so only the remembered id
    // prevents the payout.
    Prefs::SetString(ShopModule::m_pendingPurchaseProductIdPrefsKey, "soft");
    LeaveUnconfirmed({{"coins.small", "T4"}});
    auto& store = Start();
    Frames(5);
    EXPECT_TRUE(handler.paid.empty());
    // Confirming without paying is what ends the redelivery; left unconfirmed, the transaction
    // would come back on later starts.
    EXPECT_TRUE(store.UnconfirmedTransactions().empty());
    EXPECT_FALSE(ShopModule::IsBusy());
}

TEST_F(ShopModuleTest, APurchaseGivenAPaidIdEndsAsADuplicate) {
    // The ledger is gone but the paid ids are kept: the store numbers from T1 again.
    Prefs::SetString(ShopModule::kPaidTransactionsPrefsKey, "T1\n");
    auto& store = Start();
    Frames(2);
    // This purchase is numbered T1, which the list already holds as paid.
    ASSERT_TRUE(ShopModule::PurchaseProduct(*Verified("soft")));
    Frames(3);
    EXPECT_TRUE(handler.paid.empty());
    // The player asked for this purchase, so it must end in an event: a failure with its own
    // reason instead of silence or a false completion.
    EXPECT_EQ(events, std::vector<std::string>{"failed coins.small soft DuplicateTransaction"});
    EXPECT_TRUE(store.UnconfirmedTransactions().empty());
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "");
    // The next purchase goes through.
    ASSERT_TRUE(ShopModule::PurchaseProduct(*Verified("soft")));
    // The second purchase gets a number that is not in the paid list, so it is paid as usual.
    Frames(3);
    EXPECT_EQ(handler.paid, std::vector<std::string>{"soft"});
}

TEST_F(ShopModuleTest, TheModuleIsNeverLeftBusy) {
    auto& store = Start();
    // Before the store answers: no purchaser ready, refused without becoming busy.
    EXPECT_FALSE(ShopModule::IsInitialized());
    Frames(2);

    // A start the store refuses clears the pending item.
    store.SetOutcome("coins.small", StoreOutcome::Unavailable);
    // The refusal arrives inside the call, so the result is false and the pending id is gone
    // without a frame being stepped.
    EXPECT_FALSE(ShopModule::PurchaseProduct(*Verified("soft")));
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "");

    // A failed payout: not busy, left unconfirmed, the pending id kept for the redelivery.
    handler.succeed = false;
    EXPECT_TRUE(ShopModule::PurchaseProduct(*Verified("ghost")));
    Frames(3);
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(store.UnconfirmedTransactions().size(), 1u);
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "ghost");
    // Neither the refused start nor the failed payout raises a complete or failed event.
    EXPECT_TRUE(events.empty());

    // A purchase while one is under way is refused and changes nothing.
    store.SetOutcome("twin", StoreOutcome::Defer, 5);
    handler.succeed = true;
    EXPECT_TRUE(ShopModule::PurchaseProduct(*Verified("twin_a")));
    EXPECT_FALSE(ShopModule::PurchaseProduct(*Verified("soft")));
    // The refused purchase must not overwrite the saved id: "twin" is shared by two items, and
    // without the id its delivery could not be attributed.
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "twin_a");
    Frames(7);
    // Only twin_a is paid. The unconfirmed ghost purchase is not delivered again during these
    // frames.
    EXPECT_EQ(handler.paid, std::vector<std::string>{"twin_a"});
    EXPECT_FALSE(ShopModule::IsBusy());
}

TEST_F(ShopModuleTest, WithoutInventoryNothingStarts) {
    std::vector<std::string> failures;
    // Subscribed before Initialize, because the failure is raised inside that call; no frame is
    // stepped before the check.
    subscriptions.push_back(ShopModule::OnInitializationFailed.AddListener(
        [&](engine::InitializationFailureReason reason) { failures.push_back(engine::EnumName(reason)); }));
    engine::LogCapture log;
    // Default settings hold no inventory at all. Start is not used here because it would put the
    // test inventory in place.
    ShopModule::SetSettings(ShopSettings{});
    ShopModule::Initialize(&handler);
    EXPECT_EQ(failures, std::vector<std::string>{"NoProductsAvailable"});
    EXPECT_TRUE(log.Contains("It seems inventory is not configured"));
    // Built in a lambda that runs at once, so the item can be filled by SetData and still be
    // const. No verified item exists to buy in this state.
    const ShopItemRuntimeDataNotSupported item = [] {
        ShopItemRuntimeDataNotSupported i;
        i.SetData(ShopItemRuntimeData("soft", "coins.small", ProductType::Consumable, "0.99"), "");
        return i;
    }();
    EXPECT_FALSE(ShopModule::PurchaseProduct(item));
    EXPECT_FALSE(ShopModule::IsBusy());
}

TEST_F(ShopModuleTest, AStoreFailureCarriesItsOwnProduct) {
    auto& store = Start();
    Frames(2);
    store.SetOutcome("ghost", StoreOutcome::Defer, 4);
    ASSERT_TRUE(ShopModule::PurchaseProduct(*Verified("ghost")));
    // Another product fails at the store meanwhile (the store's purchase is still open).
    store.InitiatePurchase("coins.small");
    Frames(1);
    // The event names soft, found from the failing product's store id. Taking the pending id
    // instead would blame ghost and clear it.
    EXPECT_EQ(events, std::vector<std::string>{"failed coins.small soft ExistingPurchasePending"});
    EXPECT_TRUE(ShopModule::IsBusy()) << "the ghost purchase is still open";
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "ghost");
    Frames(5);
    EXPECT_EQ(handler.paid, std::vector<std::string>{"ghost"});
    EXPECT_EQ(events.back(), "complete ghost ghost");

    // Its own failure clears the pending item.
    store.SetOutcome("coins.small", StoreOutcome::Cancel);
    ASSERT_TRUE(ShopModule::PurchaseProduct(*Verified("soft")));
    Frames(2);
    EXPECT_EQ(events.back(), "failed coins.small soft UserCancelled");
    EXPECT_EQ(Prefs::GetString(ShopModule::m_pendingPurchaseProductIdPrefsKey), "");
    EXPECT_FALSE(ShopModule::IsBusy());
}

struct RestorePlatformCase {
    const char* name;
    RuntimePlatform platform;
    // Whether RestorePurchases is expected to deliver anything on this platform.
    bool restores;
};

class RestorePlatformTest : public Tests::TableTest<ShopModuleTest, RestorePlatformCase> {};

// The restore flag is set only when a restore really starts, so the next real purchase
// reports a purchase, on every platform.
TEST_P(RestorePlatformTest, TheFlagOnlyLastsForARealRestore) {
    const RestorePlatformCase& c = GetParam();
    auto& store = Start(c.platform);
    // Owned but without an unconfirmed transaction, so nothing arrives on its own and only a real
    // restore can pay ghost.
    store.SetOwned("ghost");
    Frames(2);
    ShopModule::RestorePurchases();
    Frames(6);
    EXPECT_EQ(handler.paid, c.restores ? std::vector<std::string>{"ghost"} : std::vector<std::string>{});
    EXPECT_EQ(std::count(events.begin(), events.end(), "restore finished"), c.restores ? 1 : 0);
    EXPECT_FALSE(ShopModule::isRestorePurchase());
    EXPECT_FALSE(ShopModule::IsBusy());
    // Checked before the next line dereferences it, so a missing item fails the test instead of
    // crashing it.
    ASSERT_NE(Verified("soft"), nullptr);
    ASSERT_TRUE(ShopModule::PurchaseProduct(*Verified("soft")));
    Frames(3);
    // No " restore" at the end: a flag left over from RestorePurchases would show up here.
    EXPECT_EQ(events.back(), "complete coins.small soft");
    EXPECT_EQ(handler.restores.back(), false);
}

const RestorePlatformCase kRestorePlatformCases[] = {
    {"android", RuntimePlatform::Android, false},
    {"iphone", RuntimePlatform::IPhonePlayer, true},
    {"editor", RuntimePlatform::LinuxEditor, false},
};
INSTANTIATE_TEST_SUITE_P(, RestorePlatformTest, ::testing::ValuesIn(kRestorePlatformCases), Tests::CaseName{});

TEST_F(ShopModuleTest, EditorsVerifyEveryProductAtAMadeUpPrice) {
    Start(RuntimePlatform::WindowsEditor);
    Frames(2);
    ASSERT_EQ(ShopModule::verifiedProductList().size(), 6u);
    // The catalogue says 0.99 for this product, so the value shows that editors do not take their
    // price from the store.
    EXPECT_FLOAT_EQ(Verified("soft")->price(), 99.99f);
    EXPECT_EQ(Verified("soft")->priceCurrencyCode(), "$$");
}

TEST_F(ShopModuleTest, AnUnsupportedPlatformFailsInitialisation) {
    std::vector<std::string> failures;
    // Listens before Start so that a failure raised during Initialize is caught as well.
    subscriptions.push_back(ShopModule::OnInitializationFailed.AddListener(
        [&](engine::InitializationFailureReason reason) { failures.push_back(engine::EnumName(reason)); }));
    Start(RuntimePlatform::Other);
    Frames(2);
    // The inventory is filled here, yet the reason is the same as for an empty one. The two extra
    // frames must not raise it again.
    EXPECT_EQ(failures, std::vector<std::string>{"NoProductsAvailable"});
}

// Prices as the stores write them.
struct PriceCase {
    const char* name;
    std::string text;
    // No value means the text has to be rejected, which is different from a price of zero.
    std::optional<double> price;
};

class PriceParseTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceParseTest, ReadsWithoutTheLocale) {
    const PriceCase& c = GetParam();
    const auto price = ParsePrice(c.text);
    // Stops the test on a mismatch, so once price holds a value, the expected one can be
    // dereferenced too.
    ASSERT_EQ(price.has_value(), c.price.has_value()) << c.text;
    if (price) {
        EXPECT_DOUBLE_EQ(*price, *c.price) << c.text;
    }
}

// With two kinds of separator the last is the decimal one: "1.299,50" is 1299.5. A single
// separator is decimal before two digits ("4,99" is 4.99) but groups before three ("1,299" is
// 1299).
const PriceCase kPriceCases[] = {
    {"plain", "0.99", 0.99},
    {"with a symbol", "$4.99", 4.99},
    {"with a code after", "4.99 USD", 4.99},
    {"decimal comma", "4,99 €", 4.99},
    {"thousands and point", "$1,299.00", 1299.0},
    {"thousands dot and comma", "1.299,50", 1299.5},
    {"thousands only", "1,299", 1299.0},
    {"repeated groups", "1,000,000", 1000000.0},
    {"above 2147 units", "3000.99", 3000.99},
    {"no leading digit", ".5", 0.5},
    {"whole", "12", 12.0},
    {"empty", "", std::nullopt},
    {"no number", "free", std::nullopt},
    {"only separators", ".,", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(, PriceParseTest, ::testing::ValuesIn(kPriceCases), Tests::CaseName{});

struct MicrosCase {
    const char* name;
    // 64 bits wide because 3000.99 is 3000990000 millionths, above the 32-bit limit of 2147483647.
    int64_t micros;
    float price;
};

class MicrosTest : public ::testing::TestWithParam<MicrosCase> {};

TEST_P(MicrosTest, AndroidDetailsGiveThePrice) {
    const MicrosCase& c = GetParam();
    ShopItemRuntimeDataAndroid item;
    // The price point of 1 matches no row, so the expected price can only come from the JSON
    // details.
    item.SetData(ShopItemRuntimeData("x", "x", ProductType::Consumable, "1"),
                 R"({"price_amount_micros": )" + std::to_string(c.micros) + R"(, "price_currency_code": "EUR"})");
    EXPECT_FLOAT_EQ(item.price(), c.price);
    EXPECT_EQ(item.priceCurrencyCode(), "EUR");
}

const MicrosCase kMicrosCases[] = {
    {"0.99", 990000, 0.99f},
    {"2147.48 fits 32 bits", 2147480000, 2147.48f},
    {"3000.99 does not", 3000990000LL, 3000.99f},
    {"zero", 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(, MicrosTest, ::testing::ValuesIn(kMicrosCases), Tests::CaseName{});

TEST(ShopInventory, EachStoreUsesItsFirstPair) {
    ShopInventory inventory;
    // The Apple pair comes first on purpose: for Google Play it has to be skipped, and then g1 is
    // chosen over the later g2.
    inventory.m_inventory = {{"soft", ProductType::Consumable, "0.99", {{"a", AppStore::AppleAppStore}, {"g1", AppStore::GooglePlay}, {"g2", AppStore::GooglePlay}}},
                             {"apple_only", ProductType::Consumable, "1.99", {{"b", AppStore::AppleAppStore}}}};
    const auto google = inventory.GetItemsForStore(AppStore::GooglePlay);
    // An item with no pair for the store is left out, not listed with an empty id.
    ASSERT_EQ(google.size(), 1u);
    EXPECT_EQ(google[0].storeItemId(), "g1");
    EXPECT_EQ(inventory.GetItemsForStore(AppStore::AppleAppStore).size(), 2u);
}

TEST(ShopInventory, TheGamesInventoryLoads) {
    // Loads the game's real settings instead of the test inventory, so a mistake in that data
    // fails here.
    const ShopSettings settings = ShopSettings::Load();
    ASSERT_TRUE(settings.inventory.has_value());
    EXPECT_FALSE(settings.addRandomDelayOnPurchase);
    const auto items = settings.inventory->GetItemsForStore(AppStore::GooglePlay);
    // A lower bound, so adding items to the shop does not break the test.
    EXPECT_GE(items.size(), 10u);
    // Each configured price point has to be readable by ParsePrice; a failure names the item.
    for (const auto& item : items) EXPECT_TRUE(ParsePrice(item.pricePoint()).has_value()) << item.gameItemId();
}

} // namespace
} // namespace Tarvik
