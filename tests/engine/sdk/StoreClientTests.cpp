/*
 * Takes the store client through configure, initialise, buy, confirm and restart, and checks what
 * it reports back. The store is one shared instance, so the fixture resets it before and after a
 * test and gives the test its own ledger file. Calls such as Initialize and InitiatePurchase stay
 * silent; a later Pump, called directly or by a world frame, hands the answers to the listener,
 * which turns them into text lines that the tests compare in order. Unconfirmed purchases live in
 * the ledger and come back after a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TableCases.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/sdk/StoreClient.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes down every answer of the store as one line.
class RecordingListener final : public StoreListener {
public:
    void OnInitialized() override { lines.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason) override { lines.push_back("init failed " + EnumName(reason)); }
    void ProcessPurchase(const StoreProduct& product) override {
        lines.push_back("processed " + product.definitionId + " " + product.transactionId);
        // The whole product is kept because ConfirmPendingPurchase takes it back as its argument.
        processed.push_back(product);
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        lines.push_back("failed " + product.definitionId + " " + EnumName(reason));
    }
    std::vector<std::string> lines;
    std::vector<StoreProduct> processed;
};

// Prices are in millionths of the currency unit, so 990000 is 0.99. The vault's price is above
// 2147483647, the largest signed 32-bit value, to catch a narrowing anywhere on the way.
std::vector<StoreCatalogueEntry> Catalogue() {
    return {{"coins", ProductType::Consumable, 990000, "USD", "Coins", ""},
            {"ghost", ProductType::NonConsumable, 4990000, "EUR", "Ghost", ""},
            {"vault", ProductType::Consumable, 3000990000LL, "USD", "Vault", ""}};
}

class StoreClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        StoreClient::ResetForTests();
        // A table case has a slash in its test name, so its directory is nested and
        // create_directories has to make more than one level.
        dir = fs::temp_directory_path() / ("store-client-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed is 0 unless the tests are shuffled, so a run that was cut short can have left a
        // ledger under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ledger = dir / StoreClient::kLedgerFileName;
    }
    // The store holds the address of this fixture's listener, so it is reset before the fixture
    // goes away.
    void TearDown() override {
        StoreClient::ResetForTests();
        World::Reset();
        fs::remove_all(dir);
    }
    // Declares the whole catalogue and pumps once, then drops the "initialized" line, so a test
    // sees only the answers to its own calls.
    StoreClient& Start() {
        auto& store = StoreClient::Instance();
        store.Configure(Catalogue(), ledger);
        store.Initialize({{"coins", ProductType::Consumable}, {"ghost", ProductType::NonConsumable}, {"vault", ProductType::Consumable}},
                         &listener);
        store.Pump();
        listener.lines.clear();
        return store;
    }
    // A new run on the same ledger.
    StoreClient& Restart() {
        // The listener starts empty again, so indexes into processed count from 0 in the new run.
        // There is no Pump here: the caller can first check that nothing arrives early. Go on with
        // the returned reference.
        StoreClient::ResetForTests();
        listener = RecordingListener();
        auto& store = StoreClient::Instance();
        store.Configure(Catalogue(), ledger);
        store.Initialize({{"coins", ProductType::Consumable}, {"ghost", ProductType::NonConsumable}}, &listener);
        return store;
    }
    static void Pumps(StoreClient& store, int n) {
        for (int i = 0; i < n; ++i) store.Pump();
    }

    fs::path dir;
    fs::path ledger;
    RecordingListener listener;
};

TEST_F(StoreClientTest, AnswersOnlyOnALaterFrame) {
    auto& store = StoreClient::Instance();
    store.Configure(Catalogue(), ledger);
    // A product can be found only if it is both declared here and listed in the catalogue;
    // "missing" and "ghost" each fail one half of that.
    store.Initialize({{"coins", ProductType::Consumable}, {"missing", ProductType::Consumable}}, &listener);
    EXPECT_TRUE(listener.lines.empty());
    EXPECT_FALSE(store.IsInitialized());
    store.Pump();
    EXPECT_EQ(listener.lines, std::vector<std::string>{"initialized"});
    EXPECT_NE(store.FindProduct("coins"), nullptr);
    EXPECT_EQ(store.FindProduct("missing"), nullptr) << "not in the catalogue";
    EXPECT_EQ(store.FindProduct("ghost"), nullptr) << "not declared";

    store.InitiatePurchase("coins");
    EXPECT_TRUE(listener.lines.size() == 1) << "a purchase never answers inside the call";
    store.Pump();
    ASSERT_EQ(listener.lines.size(), 2u);
    EXPECT_EQ(listener.lines[1], "processed coins T1");
}

// No direct Pump here: one world frame has to deliver the answer by itself.
TEST_F(StoreClientTest, TheScenesPumpDeliversToo) {
    auto& store = StoreClient::Instance();
    store.Configure(Catalogue(), ledger);
    store.Initialize({{"coins", ProductType::Consumable}}, &listener);
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(listener.lines, std::vector<std::string>{"initialized"});
}

// One row of the outcome table: the outcome set for "coins" and the single line the listener must
// then hold.
struct OutcomeCase {
    const char* name;
    StoreOutcome outcome;
    int deferFrames;
    // Counts the pump that delivers the answer, so it is at least 1.
    int framesToAnswer;
    std::string answer;
};

class StoreOutcomeTest : public Tarvik::Tests::TableTest<StoreClientTest, OutcomeCase> {};

TEST_P(StoreOutcomeTest, ThePurchaseAnswersAsTheDriverSays) {
    const OutcomeCase& c = GetParam();
    auto& store = Start();
    store.SetOutcome("coins", c.outcome, c.deferFrames);
    store.InitiatePurchase("coins");
    // With 4 frames this makes three silent pumps and the fourth answers. With 1 it makes none,
    // and the check below shows that InitiatePurchase itself said nothing.
    Pumps(store, c.framesToAnswer - 1);
    EXPECT_TRUE(listener.lines.empty()) << "answered too early";
    store.Pump();
    EXPECT_EQ(listener.lines, std::vector<std::string>{c.answer});
    // A failed purchase uses up no transaction number.
    EXPECT_EQ(store.IssuedTransactions(), c.answer.starts_with("processed") ? 1 : 0);
}

const OutcomeCase kOutcomeCases[] = {
    {"succeed", StoreOutcome::Succeed, 0, 1, "processed coins T1"},
    {"ask without a window succeeds", StoreOutcome::Ask, 0, 1, "processed coins T1"},
    {"cancel", StoreOutcome::Cancel, 0, 1, "failed coins UserCancelled"},
    {"decline", StoreOutcome::Decline, 0, 1, "failed coins PaymentDeclined"},
    {"defer 4 frames", StoreOutcome::Defer, 4, 4, "processed coins T1"},
};
// The empty first argument leaves the test names without an instantiation prefix.
INSTANTIATE_TEST_SUITE_P(, StoreOutcomeTest, ::testing::ValuesIn(kOutcomeCases), Tarvik::Tests::CaseName{});

// An unavailable product can still be looked up; only its flag changes, and buying it fails on the
// next pump like other failures.
TEST_F(StoreClientTest, AnUnavailableProductCannotBeBought) {
    auto& store = Start();
    store.SetOutcome("coins", StoreOutcome::Unavailable);
    ASSERT_NE(store.FindProduct("coins"), nullptr);
    EXPECT_FALSE(store.FindProduct("coins")->availableToPurchase);
    store.InitiatePurchase("coins");
    store.Pump();
    EXPECT_EQ(listener.lines, std::vector<std::string>{"failed coins ProductUnavailable"});
}

// The refusal of "ghost" needs one pump and the deferred "coins" three, so the later request is
// answered first. The refused purchase takes no number, which is why "ghost" gets T2 afterwards.
TEST_F(StoreClientTest, ASecondPurchaseWhileOneIsOpenFails) {
    auto& store = Start();
    store.SetOutcome("coins", StoreOutcome::Defer, 3);
    store.InitiatePurchase("coins");
    store.InitiatePurchase("ghost");
    Pumps(store, 3);
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"failed ghost ExistingPurchasePending", "processed coins T1"}));
    store.InitiatePurchase("ghost");
    store.Pump();
    EXPECT_EQ(listener.lines.back(), "processed ghost T2") << "open no more once answered";
}

// The purchase is judged when it is requested, not when it is answered: one pump delivers both
// lines, yet the purchase still fails because the store was not ready at the call.
TEST_F(StoreClientTest, BeforeInitialisationAPurchaseFails) {
    auto& store = StoreClient::Instance();
    store.Configure(Catalogue(), ledger);
    store.Initialize({{"coins", ProductType::Consumable}}, &listener);
    store.InitiatePurchase("coins");
    store.Pump();
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"initialized", "failed coins PurchasingUnavailable"}));
}

TEST_F(StoreClientTest, AnInitialisationFailureIsReported) {
    auto& store = StoreClient::Instance();
    store.Configure(Catalogue(), ledger);
    // The failure is arranged before Initialize, and it too is reported only by the pump.
    store.FailInitialization(InitializationFailureReason::AppNotKnown);
    store.Initialize({{"coins", ProductType::Consumable}}, &listener);
    store.Pump();
    EXPECT_EQ(listener.lines, std::vector<std::string>{"init failed AppNotKnown"});
    EXPECT_FALSE(store.IsInitialized());
}

TEST_F(StoreClientTest, UnconfirmedPurchasesComeBackInOrderWithTheirIds) {
    auto& store = Start();
    store.InitiatePurchase("coins");
    store.Pump();
    store.InitiatePurchase("ghost");
    store.Pump();
    store.InitiatePurchase("coins");
    store.Pump();
    ASSERT_EQ(listener.processed.size(), 3u);
    // Index 1 is "ghost" with T2, so T1 and T3 stay open.
    store.ConfirmPendingPurchase(listener.processed[1]);
    EXPECT_EQ(store.UnconfirmedTransactions(), (std::vector<std::string>{"T1", "T3"}));

    auto& next = Restart();
    EXPECT_TRUE(listener.lines.empty());
    next.Pump();
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"initialized", "processed coins T1", "processed coins T3"}));
    EXPECT_TRUE(listener.processed[0].hasReceipt());
    // These are the redelivered T1 and T3, taken from the new listener; confirming them leaves
    // nothing for the third run.
    next.ConfirmPendingPurchase(listener.processed[0]);
    next.ConfirmPendingPurchase(listener.processed[1]);

    auto& third = Restart();
    third.Pump();
    EXPECT_EQ(listener.lines, std::vector<std::string>{"initialized"});
    // Ownership of the non-consumable and the count of issued transactions outlive the restarts,
    // even with every purchase confirmed, so numbers are not handed out twice.
    EXPECT_EQ(third.OwnedProducts(), std::vector<std::string>{"ghost"});
    EXPECT_EQ(third.IssuedTransactions(), 3);
}

TEST_F(StoreClientTest, RestoreDeliversOwnedNonConsumablesAfterItsAnswer) {
    auto& store = Start();
    std::vector<std::string> answers;
    // The flag tells whether there is anything to restore; with nothing owned the answer is false
    // and no purchase follows.
    store.RestoreTransactions([&](bool any) { answers.push_back(any ? "true" : "false"); });
    store.Pump();
    EXPECT_EQ(answers, std::vector<std::string>{"false"});
    EXPECT_TRUE(listener.lines.empty());

    store.SetOwned("ghost");
    store.SetOwned("coins"); // a consumable is never restored
    store.RestoreTransactions([&](bool any) {
        answers.push_back(any ? "true" : "false");
        EXPECT_TRUE(listener.lines.empty()) << "the answer comes before the purchases";
    });
    EXPECT_EQ(answers.size(), 1u);
    store.Pump();
    EXPECT_EQ(answers.back(), "true");
    // Restored purchases are numbered apart from bought ones, with R in place of T.
    EXPECT_EQ(listener.lines, std::vector<std::string>{"processed ghost R1"});
}

// The same price has to survive as a raw number in the Google JSON and as formatted text, where
// 3000990000 becomes 3000.99.
TEST_F(StoreClientTest, ProductDetailsCarryPricesBeyond32Bits) {
    auto& store = Start();
    const auto google = store.GooglePlayProductJson();
    ASSERT_TRUE(google.contains("vault"));
    EXPECT_NE(google.at("vault").find("\"price_amount_micros\":3000990000"), std::string::npos) << google.at("vault");
    const auto apple = store.AppleProductDetails();
    ASSERT_TRUE(apple.contains("ghost"));
    EXPECT_NE(apple.at("ghost").find("\"localizedPrice\":\"4.99\""), std::string::npos) << apple.at("ghost");
    EXPECT_NE(apple.at("ghost").find("\"isoCurrencyCode\":\"EUR\""), std::string::npos);
    EXPECT_EQ(store.FindProduct("vault")->metadata.priceText, "3000.99 USD");
}

// Two decimals, rounded: 1.994999 gives 1.99, while 9999.999999 carries over into 10000.00.
// Without a currency code there is no trailing space.
TEST(StoreClientPrice, FormatsWithoutTheLocale) {
    EXPECT_EQ(StoreClient::FormatPrice(990000, "USD"), "0.99 USD");
    EXPECT_EQ(StoreClient::FormatPrice(5000000, "EUR"), "5.00 EUR");
    EXPECT_EQ(StoreClient::FormatPrice(1994999, ""), "1.99");
    EXPECT_EQ(StoreClient::FormatPrice(9999999999LL, "USD"), "10000.00 USD");
}

// Of three entries only "coins" may load: "broken" has an unknown type and "noprice" has no price.
// One bad entry must not cost the others.
TEST_F(StoreClientTest, TheCatalogueFileSkipsBadEntries) {
    const fs::path data = dir / "data";
    fs::create_directories(data / "Store");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    std::ofstream(data / "Store" / "Catalogue.json")
        << R"({"products": [{"id": "coins", "type": "Consumable", "priceMicros": 990000, "currencyCode": "USD", "title": "Coins"},
                            {"id": "broken", "type": "Gift", "priceMicros": 1, "currencyCode": "USD"},
                            {"id": "noprice", "type": "Consumable", "currencyCode": "USD"}]})";
    // The data directory is shared by the whole process. It is put back before the first ASSERT,
    // which could leave the test early, and the cache is cleared both times so that neither side
    // sees the other's files.
    const fs::path previous = Resources::DataDir();
    Resources::SetDataDir(data);
    Resources::ClearCache();
    LogCapture log;
    const auto catalogue = StoreClient::LoadCatalogue("Store/Catalogue");
    Resources::SetDataDir(previous);
    Resources::ClearCache();
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].id, "coins");
    EXPECT_EQ(catalogue[0].priceMicros, 990000);
    EXPECT_EQ(catalogue[0].title, "Coins");
    EXPECT_TRUE(log.Contains("skipped"));
}

// Reads from the normal data directory, not the fixture's, so it checks the catalogue that ships
// with the game.
TEST_F(StoreClientTest, TheGamesCatalogueLoads) {
    const auto catalogue = StoreClient::LoadCatalogue("Store/StoreCatalogue");
    EXPECT_GE(catalogue.size(), 10u);
    for (const auto& entry : catalogue) EXPECT_GT(entry.priceMicros, 0) << entry.id;
}

} // namespace
} // namespace engine
