#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CrashMatrix.h"
#include "OffersFixture.h"

namespace Tarvik::OffersTests {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

using ShopTests::ArmKill;
using ShopTests::Ledger;
using ShopTests::ReadLedger;

// What the save holds of the offer's payout.
struct Paid {
    int hard = -1;
    int quogPoints = -1;
    int blobLevel = -2;
    bool offerActive = true;
    bool pendingKept = true;
};

class OffersCrashMatrixTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        dir = fs::temp_directory_path() / ("offers-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = dir / "prefs.sqlite";
    }
    void TearDown() override {
        Prefs::SetCommitHookForTests(nullptr);
        engine::StoreClient::SetLedgerHookForTests(nullptr);
        Prefs::Close();
        OffersManager::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        engine::WallClock::ClearOverride();
        ProgressTest::TearDown();
        fs::remove_all(dir);
    }
    // One run: boots the shop and the offers on the save, then (armed) buys the timed offer
    // from its popup or only lets the redeliveries run. A purchase run that passes all its
    // writes is killed at its end. Answers whether the kill came before the end.
    bool Run(int killAt, bool buy) {
        const fs::path endFile = dir / "reached-end";
        fs::remove(endFile);
        const int status = Tests::RunInChild(
            save, 0, [this] { BootOffers(dir); },
            [&] {
                ArmKill(killAt);
                OffersManager::Instance();
                if (buy) {
                    const OffersManager::OfferPurchase offer{OffersManager::GetTimedOffer(), std::nullopt, "offer_popup"};
                    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("offer_timed_rare"), nullptr, "offer_popup",
                                                     "Blob", nullptr, offer);
                }
                Frames(8);
                std::ofstream(endFile) << 1;
                if (buy) raise(SIGKILL);
            });
        const bool reachedEnd = fs::exists(endFile);
        EXPECT_TRUE(status == Tests::kKilled || (!buy && status >= 0));
        return !reachedEnd;
    }
    Paid InSave() {
        Prefs::Close();
        EXPECT_TRUE(Prefs::Open(save));
        Paid paid;
        paid.hard = Prefs::GetInt(CurrencyManager::BuildCurrencyPrefsID(CurrencyType::Hard), -1);
        paid.quogPoints = Prefs::GetInt(CurrencyManager::BuildCurrencyPrefsID(CurrencyType::QuogPoints), -1);
        const auto progress = nlohmann::json::parse(Prefs::GetString("PlayerProgressData"), nullptr, false);
        if (progress.is_object())
            for (const auto& entry : progress["quogProgressEntries"])
                if (entry["quogRaceId"] == static_cast<int>(QuogRaceID::Blob)) paid.blobLevel = entry["quogLevel"].get<int>();
        paid.offerActive = OffersManager::IsTimedOfferActive();
        paid.pendingKept = Prefs::HasKey(OffersManager::kPendingPurchaseKey);
        Prefs::Close();
        return paid;
    }

    fs::path dir;
    fs::path save;
};

// The offer's creature and currency ride in the pack's payout commit: killed before the
// store has the purchase, before the game processed it, after the payout and after the
// confirmation, each restart (itself killed at each of its writes) ends with the creature
// unlocked once, the currency and the pack credited once per transaction and the offer over.
TEST_F(OffersCrashMatrixTest, EveryKillPaysTheOfferExactlyOnce) {
    // A save with a timed offer of Blob (30 hard) running.
    ASSERT_FALSE(Run(0, false));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(save));
    SaveTimedOffer(QuogRaceID::Blob, StartTime() + 4h);
    Prefs::Close();
    const Paid start = InSave();
    ASSERT_EQ(start.hard, 20);
    ASSERT_EQ(start.blobLevel, -1);
    ASSERT_TRUE(start.offerActive);
    fs::copy_file(save, dir / "fresh.sqlite");

    int killPoints = 0;
    for (int killAt = 1; killAt < 20; ++killAt) {
        SCOPED_TRACE("purchase killed at write " + std::to_string(killAt));
        fs::remove(save);
        fs::remove(save.string() + "-wal");
        fs::remove(save.string() + "-shm");
        fs::remove(dir / engine::StoreClient::kLedgerFileName);
        fs::copy_file(dir / "fresh.sqlite", save);
        const bool killed = Run(killAt, true);
        if (killed) ++killPoints;
        for (int restartKill = 1; restartKill < 20; ++restartKill)
            if (!Run(restartKill, false)) break;
        ASSERT_FALSE(Run(0, false)) << "a clean restart";
        const Ledger ledger = ReadLedger(dir);
        const Paid paid = InSave();
        EXPECT_EQ(ledger.unconfirmed, 0u) << "every transaction confirmed";
        ASSERT_LE(ledger.issued, 1);
        EXPECT_EQ(paid.hard, 20 + 30 * static_cast<int>(ledger.issued)) << "the offer's currency once";
        EXPECT_EQ(paid.quogPoints, 100 * static_cast<int>(ledger.issued)) << "the pack once";
        EXPECT_EQ(paid.blobLevel, ledger.issued == 1 ? 0 : -1) << "unlocked once, not levelled up";
        EXPECT_EQ(paid.offerActive, ledger.issued == 0) << "the offer ends with its payout";
        if (ledger.issued == 1) {
            EXPECT_FALSE(paid.pendingKept);
        }
        if (!killed) {
            EXPECT_EQ(ledger.issued, 1);
            break;
        }
    }
    // The pending offer, the pending id, the delivery, the payout commit, the confirmation.
    EXPECT_GE(killPoints, 5);
}

} // namespace
} // namespace Tarvik::OffersTests
