/*
 * Plays an in-app store inside the process: purchases end as listener calls, and a ledger file
 * remembers what was issued, what is unconfirmed and what is owned. Configure loads the catalogue
 * and ledger, Initialize then builds the declared products, and only after that can
 * InitiatePurchase open a purchase, one at a time. Its outcome passes through Later and the Pump
 * queue to Resolve, directly or after the dialog's Answer, and a success goes on to Deliver.
 * Deliver, ConfirmPendingPurchase and SetOwned change the ledger in memory and then rewrite the
 * file as a whole.
 */
#include "engine/sdk/StoreClient.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Display.h"

namespace engine {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Asks for Instance() on each update instead of keeping a pointer, so it goes on working when
// ResetForTests has destroyed one client and another takes its place.
class StoreClientPump final : public Component {
protected:
    void Update() override { StoreClient::Instance().Pump(); }
};

// The one owner of the client. Being a function-local static, it is built on first use, and
// emptying it lets Instance() build a new client.
std::unique_ptr<StoreClient>& Slot() {
    static std::unique_ptr<StoreClient> client;
    return client;
}

// Kept outside the client, so ResetForTests does not remove a hook that is set.
std::function<void()>& LedgerHook() {
    static std::function<void()> hook;
    return hook;
}

// Written aside, synced and renamed: a kill mid-write leaves the previous ledger whole.
bool WriteFileDurably(const fs::path& path, const std::string& text) {
    // The error is ignored here because a missing directory makes the open below fail, which is
    // reported.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The temporary file sits in the same directory as the target, since a rename replaces a file
    // in one step only within one file system.
    const fs::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    // One write may take fewer bytes than asked: if 100 of 300 bytes are taken, the next turn goes
    // on from offset 100.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or the final name could point at contents
    // that a power loss drops.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temp.c_str(), path.c_str()) != 0) return false;
    // The rename itself is an entry in the directory, so the directory is synced too. This step is
    // best effort: the new file is already in place, and the function answers true whatever
    // happens here.
    const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

// The state that outlives a run. Unconfirmed entries stay in the order they were issued, which is
// the order Initialize delivers them again; Deliver and SetOwned look for a product in the owned
// list before adding it.
struct StoreClient::Ledger {
    struct Entry {
        std::string product;
        std::string transaction;
    };
    int64_t issued = 0;
    std::vector<Entry> unconfirmed;
    std::vector<std::string> owned;
};

// Holds the dialog's draw subscription; destroying this object is what takes the dialog off the
// screen.
struct StoreClient::DialogState {
    Subscription draw;
};

StoreClient& StoreClient::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new StoreClient());
    return *slot;
}

void StoreClient::ResetForTests() { Slot().reset(); }

StoreClient::StoreClient() : m_ledger(std::make_unique<Ledger>()) {}
// Defined here because unique_ptr needs the full Ledger and DialogState types to destroy them, and
// the header only declares them.
StoreClient::~StoreClient() = default;

// [SECTION] set-up

std::vector<StoreCatalogueEntry> StoreClient::LoadCatalogue(std::string_view resourcePath) {
    std::vector<StoreCatalogueEntry> catalogue;
    const Json* json = Resources::LoadJson(resourcePath);
    const std::string asset(resourcePath);
    // An asset that did not load and one of the wrong shape end the same way, with an empty
    // catalogue.
    if (!json || !json->is_object() || !json->contains("products") || !(*json)["products"].is_array()) {
        Log::Error("The store catalogue " + asset + " holds no product list: the store sells nothing");
        return catalogue;
    }
    for (const Json& item : (*json)["products"]) {
        StoreCatalogueEntry entry;
        const auto id = item.find("id");
        const auto type = item.find("type");
        const auto micros = item.find("priceMicros");
        const auto code = item.find("currencyCode");
        std::optional<ProductType> parsedType;
        if (type != item.end() && type->is_string()) parsedType = EnumParse<ProductType>(type->get<std::string>());
        // The price must be a JSON integer: 1990000 passes, 1990000.0 does not. Zero is allowed, a
        // negative price is not. One bad item is skipped without losing the rest.
        if (id == item.end() || !id->is_string() || id->get<std::string>().empty() || !parsedType ||
            micros == item.end() || !micros->is_number_integer() || micros->get<int64_t>() < 0 || code == item.end() ||
            !code->is_string()) {
            Log::Error("The store catalogue " + asset + " has a product without id, type, price or currency: skipped");
            continue;
        }
        entry.id = id->get<std::string>();
        entry.type = *parsedType;
        entry.priceMicros = micros->get<int64_t>();
        entry.currencyCode = code->get<std::string>();
        // Title and description are optional: the title falls back to the id, the description to
        // empty text.
        entry.title = item.value("title", entry.id);
        entry.description = item.value("description", "");
        catalogue.push_back(std::move(entry));
    }
    return catalogue;
}

void StoreClient::Configure(std::vector<StoreCatalogueEntry> catalogue, fs::path ledgerPath) {
    m_catalogue = std::move(catalogue);
    m_ledgerPath = std::move(ledgerPath);
    // The old ledger is dropped first, so each early return below leaves an empty one instead of
    // entries from an earlier configuration.
    m_ledger = std::make_unique<Ledger>();
    if (m_ledgerPath.empty() || !fs::exists(m_ledgerPath)) return;
    std::ifstream in(m_ledgerPath);
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so lands in the error branch.
    const Json json = Json::parse(in, nullptr, false);
    if (!json.is_object()) {
        Log::Error("The store ledger " + m_ledgerPath.string() + " cannot be read: it starts empty");
        return;
    }
    // The counter goes on from the stored value so that ids are not reused: with 7 stored, the
    // next transaction is number 8.
    m_ledger->issued = json.value("issued", int64_t{0});
    if (json.contains("unconfirmed") && json["unconfirmed"].is_array())
        for (const Json& e : json["unconfirmed"])
            if (e.is_object())
                m_ledger->unconfirmed.push_back({e.value("product", ""), e.value("transaction", "")});
    if (json.contains("owned") && json["owned"].is_array())
        for (const Json& e : json["owned"])
            if (e.is_string()) m_ledger->owned.push_back(e.get<std::string>());
}

void StoreClient::SetAskInWindow(bool ask) { m_askInWindow = ask; }

// The first entry wins when ids repeat. The pointer refers into m_catalogue, so it must not be
// kept across a call to Configure.
const StoreCatalogueEntry* StoreClient::CatalogueEntry(std::string_view id) const {
    const auto it = std::find_if(m_catalogue.begin(), m_catalogue.end(), [id](const auto& e) { return e.id == id; });
    return it == m_catalogue.end() ? nullptr : &*it;
}

StoreProduct StoreClient::MakeProduct(const StoreCatalogueEntry& entry) const {
    StoreProduct product;
    product.definitionId = entry.id;
    product.storeSpecificId = entry.id;
    product.type = entry.type;
    // Only an outcome set for this very product can make it unavailable; the default outcome is
    // not looked at.
    const auto outcome = m_outcomes.find(entry.id);
    product.availableToPurchase = outcome == m_outcomes.end() || outcome->second.first != StoreOutcome::Unavailable;
    product.metadata.priceMicros = entry.priceMicros;
    product.metadata.priceText = FormatPrice(entry.priceMicros, entry.currencyCode);
    product.metadata.currencyCode = entry.currencyCode;
    product.metadata.title = entry.title;
    product.metadata.description = entry.description;
    return product;
}

std::string StoreClient::FormatPrice(int64_t priceMicros, std::string_view currencyCode) {
    // One cent is 10,000 micros, and adding half of that rounds to the nearest cent: 1,994,999
    // gives 199 and "1.99", 1,995,000 gives 200 and "2.00".
    const int64_t cents = (priceMicros + 5000) / 10000;
    std::string cent = std::to_string(cents % 100);
    // Pads the cents to two digits: 50,000 micros is 5 cents and must read "0.05", not "0.5".
    if (cent.size() < 2) cent = "0" + cent;
    std::string text = std::to_string(cents / 100) + "." + cent;
    if (!currencyCode.empty()) text += " " + std::string(currencyCode);
    return text;
}

// [SECTION] client

void StoreClient::EnsurePump() {
    // Static, so it is shared by successive clients: a client made after ResetForTests finds the
    // existing pump object.
    static Ref<Component> pump;
    if (pump) return;
    GameObject* object = GameObject::Create("StoreClientPump");
    pump = Ref<Component>(object->AddComponent<StoreClientPump>());
    DontDestroyOnLoad(object);
}

void StoreClient::Later(int frames, std::function<void()> fire) {
    EnsurePump();
    // At least one frame is added, so work queued from inside a callback waits for a later Pump.
    // At frame 7, a delay of 0 or 1 is due at frame 8, a delay of 3 at frame 10.
    m_due.push_back({m_frame + std::max(1, frames), std::move(fire)});
}

void StoreClient::Initialize(std::vector<std::pair<std::string, ProductType>> products, StoreListener* listener) {
    m_listener = listener;
    Later(1, [this, products = std::move(products)] {
        if (!m_listener) return;
        // Checked when the callback fires, so a reason set after Initialize but before the next
        // Pump still counts.
        if (m_initFailure) {
            m_listener->OnInitializeFailed(*m_initFailure);
            return;
        }
        m_products.clear();
        for (const auto& [id, type] : products)
            if (const StoreCatalogueEntry* entry = CatalogueEntry(id)) {
                // A type mismatch is only logged; the product is built from the catalogue entry,
                // so the catalogue's type wins.
                if (entry->type != type)
                    Log::Warning("[Store] " + id + " is declared as " + EnumName(type) + " but sold as " + EnumName(entry->type));
                m_products[id] = MakeProduct(*entry);
            }
        // Set before the listener is told, so that it can start a purchase from within
        // OnInitialized.
        m_initialized = true;
        m_listener->OnInitialized();
        // What the game had not confirmed before it stopped comes back first, in order.
        for (const auto& pending : std::vector<Ledger::Entry>(m_ledger->unconfirmed)) {
            const auto it = m_products.find(pending.product);
            // An entry whose product is not declared this time is passed over but stays in the
            // ledger. The listener is tested each time round because a callback may detach it.
            if (it == m_products.end() || !m_listener) continue;
            StoreProduct product = it->second;
            product.transactionId = pending.transaction;
            product.receipt = Json{{"Store", "QuogsStore"}, {"TransactionID", pending.transaction}, {"Payload", pending.product}}.dump();
            m_listener->ProcessPurchase(product);
        }
    });
}

void StoreClient::Detach(const StoreListener* listener) {
    // Compares first, so an old listener that leaves late does not cut off the one that replaced
    // it.
    if (m_listener == listener) m_listener = nullptr;
}

// The pointer is good only until the next successful Initialize, which clears and refills the map.
const StoreProduct* StoreClient::FindProduct(std::string_view id) const {
    const auto it = m_products.find(id);
    return it == m_products.end() ? nullptr : &it->second;
}

void StoreClient::InitiatePurchase(std::string_view productId) {
    const std::string id(productId);
    const StoreCatalogueEntry* entry = CatalogueEntry(id);
    StoreProduct product;
    // An id the catalogue does not know still gets a product holding that id, so the failure can
    // name what was asked for.
    if (entry) {
        product = MakeProduct(*entry);
    } else {
        product.definitionId = id;
        product.storeSpecificId = id;
    }
    auto fail = [this](StoreProduct p, PurchaseFailureReason reason) {
        Later(1, [this, p = std::move(p), reason] {
            if (m_listener) m_listener->OnPurchaseFailed(p, reason);
        });
    };
    if (!m_initialized || !FindProduct(id)) {
        fail(product, m_initialized ? PurchaseFailureReason::ProductUnavailable : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (m_open) {
        fail(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // From here until Resolve the purchase counts as open, through a deferral or an unanswered
    // dialog, and others are turned away.
    m_open = id;
    // These are copies, so the assignment from the product's own outcome below does not change the
    // default.
    auto [outcome, frames] = m_defaultOutcome;
    if (const auto it = m_outcomes.find(id); it != m_outcomes.end()) std::tie(outcome, frames) = it->second;
    // Ask needs the setting, an open display and one that is not headless; if one is missing,
    // nobody could press a button, so the purchase succeeds instead.
    if (outcome == StoreOutcome::Ask && !(m_askInWindow && Display::IsOpen() && !Display::IsHeadless()))
        outcome = StoreOutcome::Succeed;
    if (outcome == StoreOutcome::Ask) {
        ShowDialog(id);
        return;
    }
    Later(outcome == StoreOutcome::Defer ? frames : 1, [this, id, outcome] { Resolve(id, outcome); });
}

void StoreClient::Resolve(const std::string& productId, StoreOutcome outcome) {
    // Cleared before the listener is called, so that it may start another purchase from inside its
    // callback.
    m_open.reset();
    const StoreCatalogueEntry* entry = CatalogueEntry(productId);
    if (!entry) return;
    switch (outcome) {
    case StoreOutcome::Cancel:
        if (m_listener) m_listener->OnPurchaseFailed(MakeProduct(*entry), PurchaseFailureReason::UserCancelled);
        return;
    case StoreOutcome::Decline:
        if (m_listener) m_listener->OnPurchaseFailed(MakeProduct(*entry), PurchaseFailureReason::PaymentDeclined);
        return;
    case StoreOutcome::Unavailable:
        if (m_listener) m_listener->OnPurchaseFailed(MakeProduct(*entry), PurchaseFailureReason::ProductUnavailable);
        return;
    // Succeed and an elapsed Defer both end here, as a new transaction.
    default: Deliver(productId, false); return;
    }
}

// A new transaction: in the ledger (unconfirmed, and owned when it is not consumed) before the
// game hears of it, so a kill from here on delivers it again.
void StoreClient::Deliver(const std::string& productId, bool restored) {
    const auto it = m_products.find(productId);
    if (it == m_products.end()) return;
    // Works on a copy, so the transaction id and receipt stay out of the product that FindProduct
    // returns.
    StoreProduct product = it->second;
    // Purchases and restores share one counter: if 4 were issued, a purchase becomes "T5" and a
    // restore after it "R6".
    product.transactionId = (restored ? "R" : "T") + std::to_string(++m_ledger->issued);
    product.receipt = Json{{"Store", "QuogsStore"}, {"TransactionID", product.transactionId}, {"Payload", productId}}.dump();
    m_ledger->unconfirmed.push_back({productId, product.transactionId});
    if (product.type != ProductType::Consumable &&
        std::find(m_ledger->owned.begin(), m_ledger->owned.end(), productId) == m_ledger->owned.end())
        m_ledger->owned.push_back(productId);
    WriteLedger();
    if (m_listener) m_listener->ProcessPurchase(product);
}

// Matches by transaction id alone. Confirming an unknown id, or the same one twice, changes
// nothing and writes nothing. Ownership is not affected.
void StoreClient::ConfirmPendingPurchase(const StoreProduct& product) {
    auto& pending = m_ledger->unconfirmed;
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [&](const auto& e) { return e.transaction == product.transactionId; });
    if (it == pending.end()) return;
    pending.erase(it);
    WriteLedger();
}

void StoreClient::RestoreTransactions(std::function<void(bool)> done) {
    Later(1, [this, done = std::move(done)] {
        // The ids are gathered before `done` runs, so the answer and the deliveries agree, and
        // Deliver can change the ledger without disturbing the loop. SetOwned accepts any id,
        // hence the filter for consumables and undeclared products.
        std::vector<std::string> owned;
        for (const auto& id : m_ledger->owned)
            if (const StoreProduct* p = FindProduct(id); p && p->type != ProductType::Consumable) owned.push_back(id);
        if (done) done(!owned.empty());
        for (const auto& id : owned) Deliver(id, true);
    });
}

// The price text here includes the currency code, as in "1.99 USD", while AppleProductDetails
// gives "1.99" and the code in its own field. Both maps are empty until products are initialised.
std::map<std::string, std::string> StoreClient::GooglePlayProductJson() const {
    std::map<std::string, std::string> details;
    for (const auto& [id, p] : m_products)
        details[id] = Json{{"productId", id},
                           {"type", p.type == ProductType::Subscription ? "subs" : "inapp"},
                           {"price", p.metadata.priceText},
                           {"price_amount_micros", p.metadata.priceMicros},
                           {"price_currency_code", p.metadata.currencyCode},
                           {"title", p.metadata.title},
                           {"description", p.metadata.description}}
                          .dump();
    return details;
}

std::map<std::string, std::string> StoreClient::AppleProductDetails() const {
    std::map<std::string, std::string> details;
    for (const auto& [id, p] : m_products)
        details[id] = Json{{"localizedPrice", FormatPrice(p.metadata.priceMicros, "")},
                           {"isoCurrencyCode", p.metadata.currencyCode},
                           {"localizedTitle", p.metadata.title},
                           {"localizedDescription", p.metadata.description}}
                          .dump();
    return details;
}

bool StoreClient::Pump() {
    ++m_frame;
    std::vector<Due> due;
    // Due items are moved out before any of them fires, because a callback may call Later and grow
    // m_due. Items due on the same frame fire in the order they were queued.
    std::erase_if(m_due, [&](Due& d) {
        if (d.frame > m_frame) return false;
        due.push_back(std::move(d));
        return true;
    });
    for (auto& d : due) d.fire();
    return !due.empty();
}

// [SECTION] driver

void StoreClient::SetOutcome(std::string_view productId, StoreOutcome outcome, int deferFrames) {
    m_outcomes[std::string(productId)] = {outcome, deferFrames};
    // Products that already exist are updated at once; those built later pick the outcome up in
    // MakeProduct.
    if (const auto it = m_products.find(productId); it != m_products.end())
        it->second.availableToPurchase = outcome != StoreOutcome::Unavailable;
}

void StoreClient::SetDefaultOutcome(StoreOutcome outcome, int deferFrames) { m_defaultOutcome = {outcome, deferFrames}; }

// The reason stays in force until it is changed, so initialisation succeeds again only after an
// empty optional is passed.
void StoreClient::FailInitialization(std::optional<InitializationFailureReason> reason) { m_initFailure = reason; }

void StoreClient::SetOwned(std::string_view productId) {
    if (std::find(m_ledger->owned.begin(), m_ledger->owned.end(), productId) != m_ledger->owned.end()) return;
    m_ledger->owned.emplace_back(productId);
    WriteLedger();
}

std::optional<std::string> StoreClient::Question() const { return m_question; }

void StoreClient::Answer(bool buy) {
    if (!m_question) return;
    // The id is copied out before the question is cleared. The purchase stays open until Resolve
    // runs on a later frame.
    const std::string id = *m_question;
    m_question.reset();
    m_dialog.reset();
    Later(1, [this, id, buy] { Resolve(id, buy ? StoreOutcome::Succeed : StoreOutcome::Cancel); });
}

void StoreClient::ShowDialog(const std::string& productId) {
    m_question = productId;
    // Replacing the state also drops the subscription of an earlier dialog.
    m_dialog = std::make_unique<DialogState>();
    const StoreCatalogueEntry* entry = CatalogueEntry(productId);
    const std::string title = entry ? entry->title : productId;
    const std::string price = entry ? FormatPrice(entry->priceMicros, entry->currencyCode) : "";
    m_dialog->draw = DebugGui::Add([this, title, price] {
        ImGui::OpenPopup("Store");
        ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        // ImGui wants EndPopup only when this call returned true, hence the early return.
        if (!ImGui::BeginPopupModal("Store", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
        ImGui::Text("Buy %s for %s?", title.c_str(), price.c_str());
        bool answered = false;
        bool buy = false;
        if (ImGui::Button("Buy", ImVec2(120, 0))) answered = buy = true;
        ImGui::SameLine();
        if (ImGui::Button("Cancel", ImVec2(120, 0))) answered = true;
        ImGui::EndPopup();
        // Answer drops this callback's subscription, so it runs last.
        if (answered) Answer(buy);
    });
}

int64_t StoreClient::IssuedTransactions() const { return m_ledger->issued; }

std::vector<std::string> StoreClient::UnconfirmedTransactions() const {
    std::vector<std::string> ids;
    for (const auto& e : m_ledger->unconfirmed) ids.push_back(e.transaction);
    return ids;
}

std::vector<std::string> StoreClient::OwnedProducts() const { return m_ledger->owned; }

void StoreClient::SetLedgerHookForTests(std::function<void()> hook) { LedgerHook() = std::move(hook); }

void StoreClient::WriteLedger() {
    // A ledger kept in memory only stops here, so the hook is not called for it either.
    if (m_ledgerPath.empty()) return;
    Json unconfirmed = Json::array();
    for (const auto& e : m_ledger->unconfirmed) unconfirmed.push_back({{"product", e.product}, {"transaction", e.transaction}});
    const Json json{{"issued", m_ledger->issued}, {"unconfirmed", unconfirmed}, {"owned", m_ledger->owned}};
    if (LedgerHook()) LedgerHook()();
    // A failed write is logged and the ledger in memory is kept; the next change writes everything
    // again.
    if (!WriteFileDurably(m_ledgerPath, json.dump(2)))
        Log::Error("The store ledger " + m_ledgerPath.string() + " cannot be written");
}

} // namespace engine
