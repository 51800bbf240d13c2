#pragma once
// The small game of the progress tests with a shop: a reward catalogue and a store built in
// code, the store's ledger in a folder of the test's own.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/progress/ProgressFixture.h"
#include "core/services/ServiceHooks.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/StoreClient.h"
#include "meta/shop/ShopManager.h"

namespace Tarvik::ShopTests {

using engine::ProductType;
using ProgressTests::Quog;

inline RewardItem Currency(CurrencyType type, int amount) {
    RewardItem item;
    item.rewardType = RewardType::Currency;
    item.currencyType = type;
    item.currencyAmount = amount;
    return item;
}
inline RewardItem QuogReward(QuogRaceID race) {
    RewardItem item;
    item.rewardType = RewardType::Quog;
    item.quogRaceID = race;
    return item;
}
inline RewardItem Piggy(int tier) {
    RewardItem item;
    item.rewardType = RewardType::PiggyBank;
    item.piggyTier = tier;
    return item;
}
inline RewardItem Rarity(QuogRarity rarity) {
    RewardItem item;
    item.rewardType = RewardType::QuogRarity;
    item.quogRarity = rarity;
    return item;
}

struct Product {
    std::string gameItemId;
    ProductType type;
    int64_t micros;
    std::vector<RewardItem> items;
    bool isSpecialOffer = false;
};

// Soft packs of 100, 500, 1200 and 2500; a hard pack; an offer; creature packs (Virus,
// Ghost, the maximum-level Origin), an empty pack, a rarity pack, a piggy tier, a product
// without a pack and the products of a timed and a world offer. Each game item sells under
// the store id "store.<id>".
inline std::vector<Product> Products() {
    return {{"soft_100", ProductType::Consumable, 990000, {Currency(CurrencyType::Soft, 100)}},
            {"soft_500", ProductType::Consumable, 1990000, {Currency(CurrencyType::Soft, 500)}},
            {"soft_1200", ProductType::Consumable, 4990000, {Currency(CurrencyType::Soft, 1200)}},
            {"soft_2500", ProductType::Consumable, 9990000, {Currency(CurrencyType::Soft, 2500)}},
            {"hard_50", ProductType::Consumable, 1990000, {Currency(CurrencyType::Hard, 50)}},
            {"soft_offer", ProductType::Consumable, 2990000, {Currency(CurrencyType::Soft, 900)}, true},
            {"starter_offer", ProductType::NonConsumable, 2990000, {QuogReward(QuogRaceID::Blob), Currency(CurrencyType::Hard, 10)}, true},
            {"quogvirus", ProductType::NonConsumable, 2990000, {QuogReward(QuogRaceID::Virus)}},
            {"quog_ghost", ProductType::NonConsumable, 4990000, {QuogReward(QuogRaceID::Ghost)}},
            {"quog_origin", ProductType::Consumable, 990000, {QuogReward(QuogRaceID::Origin)}},
            {"empty_pack", ProductType::Consumable, 990000, {}},
            {"epic_pack", ProductType::Consumable, 990000, {Rarity(QuogRarity::Epic), Currency(CurrencyType::Soft, 10)}},
            {"piggy_1", ProductType::Consumable, 4990000, {Piggy(1)}},
            {"no_pack", ProductType::Consumable, 990000, {}},
            {"offer_timed_rare", ProductType::Consumable, 2990000, {Currency(CurrencyType::QuogPoints, 100)}, true},
            {"offer_world_rare", ProductType::Consumable, 1990000, {Currency(CurrencyType::QuogPoints, 40)}, true}};
}

inline std::string StoreId(const std::string& gameItemId) { return "store." + gameItemId; }

// The small game plus Virus (locked) and the piggy tiers' capacities.
inline void LoadShopGame() {
    ProgressTests::LoadSmallGame();
    Quog(QuogRaceID::Virus, QuogRarity::Rare, false, {0, 80}).ApplyToLocalSettings();
    LocalSettings::Add({Keys::Type::Int, "piggy.0.capacity"}, int32_t{200});
    LocalSettings::Add({Keys::Type::Int, "piggy.1.capacity"}, int32_t{500});
}

// Everything a run of the shop needs, built fresh: the scene, the catalogues, the store on the
// ledger in `dir`, the meta-game object and the shop manager, initialised; `loadGame` fills the
// settings. Other games and product lists may be given (the piggy bank's tests).
inline void BootShop(const std::filesystem::path& dir, RuntimePlatform platform = RuntimePlatform::Android,
                     const std::vector<Product>& products = Products(), void (*loadGame)() = LoadShopGame) {
    ShopManager::ResetForTests();
    engine::StoreClient::ResetForTests();
    engine::World::Reset();
    LocalSettings::SetLoader([loadGame](LocalSettings&) { loadGame(); });
    LocalSettings::ResetForTests();
    engine::GameObject* object = engine::GameObject::Create("AssetDatabase");
    auto* database = object->AddComponent<QuogAssetsDatabase>();
    database->CurrencyDB = ProgressTests::SmallCurrencies();
    std::vector<engine::StoreCatalogueEntry> catalogue;
    ShopSettings settings;
    settings.inventory = ShopInventory{};
    for (const Product& p : products) {
        catalogue.push_back({StoreId(p.gameItemId), p.type, p.micros, "USD", p.gameItemId, ""});
        settings.inventory->m_inventory.push_back({p.gameItemId, p.type, engine::StoreClient::FormatPrice(p.micros, ""), {{StoreId(p.gameItemId), AppStore::GooglePlay}, {StoreId(p.gameItemId), AppStore::AppleAppStore}}});
        if (p.gameItemId == "no_pack") continue;
        auto pack = std::make_shared<RewardPack>();
        pack->assetName = p.gameItemId;
        pack->isSpecialOffer = p.isSpecialOffer;
        pack->itemsInPack = p.items;
        database->rewardInventory.rewardPacks.push_back({p.gameItemId, pack});
    }
    auto& store = engine::StoreClient::Instance();
    store.Configure(std::move(catalogue), dir / engine::StoreClient::kLedgerFileName);
    store.SetDefaultOutcome(engine::StoreOutcome::Succeed);
    ShopModule::SetPlatform(platform);
    ShopModule::SetSettings(settings);
    MetagameInfo::Instance();
    ShopManager::Instance();
    for (int i = 0; i < 2; ++i) engine::World::Get().Frame(1.0f / 60.0f);
}

inline void BootShop(const std::filesystem::path& dir, RuntimePlatform platform, void (*loadGame)()) {
    BootShop(dir, platform, Products(), loadGame);
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 60.0f);
}

// Kills the process just before its Nth write reaches the disk, counting the save's commits
// and the store ledger's writes together.
inline void ArmKill(int killAt) {
    static int writes = 0;
    static int killAtWrite = 0;
    writes = 0;
    killAtWrite = killAt;
    auto count = [] {
        if (++writes == killAtWrite) raise(SIGKILL);
    };
    engine::Prefs::SetCommitHookForTests(count);
    engine::StoreClient::SetLedgerHookForTests(count);
}

// What the store's ledger file holds: transactions issued and still unconfirmed.
struct Ledger {
    int64_t issued = 0;
    size_t unconfirmed = 0;
};
inline Ledger ReadLedger(const std::filesystem::path& dir) {
    std::ifstream in(dir / engine::StoreClient::kLedgerFileName);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return {};
    return {json.value("issued", int64_t{0}), json.contains("unconfirmed") ? json["unconfirmed"].size() : 0};
}

} // namespace Tarvik::ShopTests
