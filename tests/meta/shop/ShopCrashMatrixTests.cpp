#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "CrashMatrix.h"
#include "ShopFixture.h"

namespace Tarvik::ShopTests {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

class ShopCrashMatrixTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        dir = fs::temp_directory_path() / ("shop-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = dir / "prefs.sqlite";
    }
    void TearDown() override {
        Prefs::SetCommitHookForTests(nullptr);
        engine::StoreClient::SetLedgerHookForTests(nullptr);
        Prefs::Close();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        ProgressTest::TearDown();
        fs::remove_all(dir);
    }
    // One run: boots the shop on the save, then (armed) buys the pack or only lets the
    // redeliveries run. A purchase run that passes all its writes is killed at its end, after
    // the confirmation. Answers whether the kill came before the end.
    bool Run(int killAt, bool buy) {
        const fs::path endFile = dir / "reached-end";
        fs::remove(endFile);
        const int status = Tests::RunInChild(
            save, 0, [this] { BootShop(dir); },
            [&] {
                ArmKill(killAt);
                if (buy) ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("soft_500"), nullptr, "shop_item");
                Frames(8);
                std::ofstream(endFile) << 1;
                if (buy) raise(SIGKILL);
            });
        const bool reachedEnd = fs::exists(endFile);
        EXPECT_TRUE(status == Tests::kKilled || (!buy && status >= 0));
        return !reachedEnd;
    }
    int SoftInSave() {
        Prefs::Close();
        EXPECT_TRUE(Prefs::Open(save));
        const int soft = Prefs::GetInt(CurrencyManager::BuildCurrencyPrefsID(CurrencyType::Soft), -1);
        Prefs::Close();
        return soft;
    }

    fs::path dir;
    fs::path save;
};

// Killed before processing (the store has the purchase, the game has not paid it), after the
// payout (its commit also holds the cleared pending id and the paid transaction, so "after
// the pending clear" is the same moment), after the confirmation, and at every write
// between: each restart, itself killed at each of its writes and restarted again, pays the
// purchase exactly once and leaves nothing unconfirmed.
TEST_F(ShopCrashMatrixTest, EveryKillPaysExactlyOnce) {
    // A first run makes the save (starting balances) with no purchase.
    ASSERT_FALSE(Run(0, false));
    const int startSoft = SoftInSave();
    ASSERT_EQ(startSoft, 100);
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
        // The restart, killed at each of its own writes until one runs to its end.
        for (int restartKill = 1; restartKill < 20; ++restartKill)
            if (!Run(restartKill, false)) break;
        ASSERT_FALSE(Run(0, false)) << "a clean restart";
        const Ledger ledger = ReadLedger(dir);
        EXPECT_EQ(ledger.unconfirmed, 0u) << "every transaction confirmed";
        EXPECT_EQ(SoftInSave(), startSoft + 500 * static_cast<int>(ledger.issued)) << "paid once per transaction";
        if (!killed) {
            EXPECT_EQ(ledger.issued, 1);
            break;
        }
    }
    // Pending id, delivery, payout commit, confirmation.
    EXPECT_GE(killPoints, 4);
}

} // namespace
} // namespace Tarvik::ShopTests
