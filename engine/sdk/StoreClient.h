#pragma once
// The in-app store the game buys from. No real store runs on the desktop, so this one plays
// it: its catalogue (ids, types, prices in micros, currency codes, titles) comes from a data
// file, and its ledger of unconfirmed and owned purchases lives in the save folder, so a
// purchase the game has not confirmed yet is delivered again at the next start, with the
// same transaction id.
//
// It never calls its listener synchronously: every answer (initialised, a processed
// purchase, a failure, the end of a restore) is delivered by Pump() on a later frame. The
// client makes a persistent "StoreClientPump" object whose Update pumps, so in the game
// nobody else needs to; tests may call Pump() directly.
//
// What a purchase answers is set per product by the driver (tests, headless runs): succeed,
// cancel, decline, defer N frames, unavailable; or, in a window, ask the player with a modal
// Buy / Cancel dialog.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

struct StoreCatalogueEntry {
    std::string id;
    ProductType type = ProductType::Consumable;
    // 64-bit: a price above 2,147 units still fits.
    int64_t priceMicros = 0;
    std::string currencyCode;
    std::string title;
    std::string description;
};

// The store's record of a product; a delivered purchase carries its transaction and receipt.
struct StoreProduct {
    std::string definitionId;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool enabled = true;
    bool availableToPurchase = true;
    std::string receipt;
    std::string transactionId;
    struct Metadata {
        int64_t priceMicros = 0;
        std::string priceText;
        std::string currencyCode;
        std::string title;
        std::string description;
    } metadata;

    bool hasReceipt() const { return !receipt.empty(); }
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // The purchase stays unconfirmed (and is delivered again at the next start) until
    // ConfirmPendingPurchase.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

// How the store answers a purchase of a product.
enum class StoreOutcome : int32_t { Ask = 0, Succeed = 1, Cancel = 2, Decline = 3, Defer = 4, Unavailable = 5 };

class StoreClient {
public:
    static constexpr const char* kLedgerFileName = "store_ledger.json";

    static StoreClient& Instance();
    // TEST ONLY: destroys the client; the next Instance() is a fresh one.
    static void ResetForTests();

    ~StoreClient();
    StoreClient(const StoreClient&) = delete;
    StoreClient& operator=(const StoreClient&) = delete;

    // [SECTION] set-up
    // The catalogue data asset: {"products": [{"id", "type" (member name), "priceMicros",
    // "currencyCode", "title", "description"}]}. Bad entries are logged and left out.
    static std::vector<StoreCatalogueEntry> LoadCatalogue(std::string_view resourcePath);
    // The ledger is read at once; an empty path keeps it in memory only.
    void Configure(std::vector<StoreCatalogueEntry> catalogue, std::filesystem::path ledgerPath);
    // In a window, purchases whose outcome is Ask show the Buy / Cancel dialog; otherwise
    // Ask answers as Succeed.
    void SetAskInWindow(bool ask);

    // [SECTION] client
    // Declares the products to sell; answers the listener on a later frame, first
    // OnInitialized (or OnInitializeFailed), then every unconfirmed purchase in ledger order.
    void Initialize(std::vector<std::pair<std::string, ProductType>> products, StoreListener* listener);
    // The listener is going away: nothing is delivered to it any more.
    void Detach(const StoreListener* listener);
    bool IsInitialized() const { return m_initialized; }
    // The declared products the catalogue knows; none before initialisation.
    const StoreProduct* FindProduct(std::string_view id) const;
    int ProductCount() const { return static_cast<int>(m_products.size()); }
    // A second purchase while one is open fails with ExistingPurchasePending.
    void InitiatePurchase(std::string_view productId);
    void ConfirmPendingPurchase(const StoreProduct& product);
    // Delivers each owned non-consumable again as a new purchase, after `done(any)`.
    void RestoreTransactions(std::function<void(bool)> done);
    // Store id -> product details JSON text, as the two store kinds give them.
    std::map<std::string, std::string> GooglePlayProductJson() const;
    std::map<std::string, std::string> AppleProductDetails() const;
    // Delivers what is due this frame; answers whether anything was delivered.
    bool Pump();

    // [SECTION] driver
    void SetOutcome(std::string_view productId, StoreOutcome outcome, int deferFrames = 0);
    void SetDefaultOutcome(StoreOutcome outcome, int deferFrames = 0);
    // The next Initialize fails with this reason; none succeeds.
    void FailInitialization(std::optional<InitializationFailureReason> reason);
    // Owned before this run (for restore).
    void SetOwned(std::string_view productId);
    // The product the dialog asks about, if any; Answer gives the player's choice.
    std::optional<std::string> Question() const;
    void Answer(bool buy);
    // The ledger: transactions issued so far, unconfirmed ones in order, owned products.
    int64_t IssuedTransactions() const;
    std::vector<std::string> UnconfirmedTransactions() const;
    std::vector<std::string> OwnedProducts() const;
    // Tests only: called just before each ledger write reaches the file (a crash test kills
    // the process there). Null removes it.
    static void SetLedgerHookForTests(std::function<void()> hook);

    // The price as the store shows it: "1.99 USD", without the locale.
    static std::string FormatPrice(int64_t priceMicros, std::string_view currencyCode);

private:
    StoreClient();
    struct Ledger;
    const StoreCatalogueEntry* CatalogueEntry(std::string_view id) const;
    StoreProduct MakeProduct(const StoreCatalogueEntry& entry) const;
    void Later(int frames, std::function<void()> fire);
    void Resolve(const std::string& productId, StoreOutcome outcome);
    void Deliver(const std::string& productId, bool restored);
    void WriteLedger();
    void ShowDialog(const std::string& productId);
    void EnsurePump();

    std::vector<StoreCatalogueEntry> m_catalogue;
    std::filesystem::path m_ledgerPath;
    std::unique_ptr<Ledger> m_ledger;
    std::map<std::string, StoreProduct, std::less<>> m_products;
    StoreListener* m_listener = nullptr;
    bool m_initialized = false;
    bool m_askInWindow = false;
    std::optional<InitializationFailureReason> m_initFailure;
    std::map<std::string, std::pair<StoreOutcome, int>, std::less<>> m_outcomes;
    std::pair<StoreOutcome, int> m_defaultOutcome{StoreOutcome::Ask, 0};
    // The purchase under way (asked, deferred or about to be answered).
    std::optional<std::string> m_open;
    std::optional<std::string> m_question;
    struct Due {
        long frame;
        std::function<void()> fire;
    };
    std::vector<Due> m_due;
    long m_frame = 0;
    struct DialogState;
    std::unique_ptr<DialogState> m_dialog;
    bool m_pumpMade = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ProductType, {Consumable, "Consumable"}, {NonConsumable, "NonConsumable"},
                  {Subscription, "Subscription"})
ENGINE_ENUM_NAMES(engine::InitializationFailureReason, {PurchasingUnavailable, "PurchasingUnavailable"},
                  {NoProductsAvailable, "NoProductsAvailable"}, {AppNotKnown, "AppNotKnown"})
ENGINE_ENUM_NAMES(engine::PurchaseFailureReason, {PurchasingUnavailable, "PurchasingUnavailable"},
                  {ExistingPurchasePending, "ExistingPurchasePending"}, {ProductUnavailable, "ProductUnavailable"},
                  {SignatureInvalid, "SignatureInvalid"}, {UserCancelled, "UserCancelled"},
                  {PaymentDeclined, "PaymentDeclined"}, {DuplicateTransaction, "DuplicateTransaction"},
                  {Unknown, "Unknown"})
ENGINE_ENUM_NAMES(engine::StoreOutcome, {Ask, "Ask"}, {Succeed, "Succeed"}, {Cancel, "Cancel"}, {Decline, "Decline"},
                  {Defer, "Defer"}, {Unavailable, "Unavailable"})
