#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CrashMatrix.h"
#include "PiggyFixture.h"

namespace Tarvik::PiggyTests {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

using ShopTests::ArmKill;

int64_t IssuedTransactions(const fs::path& dir) { return ShopTests::ReadLedger(dir).issued; }

class PiggyCrashMatrixTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        dir = fs::temp_directory_path() / ("piggy-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = dir / "prefs.sqlite";
    }
    void TearDown() override {
        Prefs::SetCommitHookForTests(nullptr);
        engine::StoreClient::SetLedgerHookForTests(nullptr);
        Prefs::Close();
        PiggyBankController::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        ShopManager::s_resetPiggyAfterPurchase = nullptr;
        ProgressTest::TearDown();
        fs::remove_all(dir);
    }
    // One run on the save: fills the bank, buys it, or only lets the redeliveries run. A
    // purchase run that passes all its writes is killed at its end. Answers whether the kill
    // came before the end.
    enum class Step { Fill, Buy, Restart };
    bool Run(int killAt, Step what) {
        const fs::path endFile = dir / "reached-end";
        fs::remove(endFile);
        const int status = Tests::RunInChild(
            save, 0,
            [this] {
                // As at start-up: the hooks are in before the store redelivers anything.
                PiggyBankController::InstallHooks();
                ShopTests::BootShop(dir, RuntimePlatform::Android, PiggyProducts(), &LoadPiggyGame);
                PiggyBankController::instance();
            },
            [&] {
                ArmKill(killAt);
                if (what == Step::Fill) {
                    Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, 2);
                    PiggyBankController::instance().OnMatchEnded(true);
                }
                if (what == Step::Buy) PiggyBankController::instance().PurchasePiggy(nullptr, "pb_popup");
                ShopTests::Frames(8);
                std::ofstream(endFile) << 1;
                if (what == Step::Buy) raise(SIGKILL);
            });
        EXPECT_TRUE(status == Tests::kKilled || (what != Step::Buy && status >= 0));
        return !fs::exists(endFile);
    }
    struct Saved {
        int quogPoints;
        int tier;
        int progress;
    };
    Saved InSave() {
        // The record as written: this process has no piggy settings to clamp it with.
        Tests::SaveRows rows = Tests::ReadSave(save);
        const auto bank = nlohmann::json::parse(rows[PiggyBankController::prefsPiggyDataKey], nullptr, false);
        EXPECT_TRUE(bank.is_object());
        const std::string points = rows[CurrencyManager::BuildCurrencyPrefsID(CurrencyType::QuogPoints)];
        return {points.empty() ? 0 : std::stoi(points), bank.value("tier", -1), bank.value("currencyProgress", -1)};
    }

    fs::path dir;
    fs::path save;
};

// The payout's commit holds the credited points and the bank reset to the next tier together:
// a kill anywhere in the purchase or in the restarts after it credits the full bank once and
// moves the tier once per paid transaction, never one without the other.
TEST_F(PiggyCrashMatrixTest, EveryKillCreditsTheBankAndResetsItExactlyOnce) {
    ASSERT_FALSE(Run(0, Step::Fill));
    ASSERT_EQ(InSave().progress, 1000);
    fs::copy_file(save, dir / "full.sqlite");

    int killPoints = 0;
    for (int killAt = 1; killAt < 20; ++killAt) {
        SCOPED_TRACE("purchase killed at write " + std::to_string(killAt));
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
        fs::remove(dir / engine::StoreClient::kLedgerFileName);
        fs::copy_file(dir / "full.sqlite", save);
        const bool killed = Run(killAt, Step::Buy);
        if (killed) ++killPoints;
        for (int restartKill = 1; restartKill < 20; ++restartKill)
            if (!Run(restartKill, Step::Restart)) break;
        ASSERT_FALSE(Run(0, Step::Restart)) << "a clean restart";
        const int64_t issued = IssuedTransactions(dir);
        const Saved saved = InSave();
        EXPECT_EQ(saved.quogPoints, 1000 * issued);
        EXPECT_EQ(saved.tier, issued) << "Bronze while unpaid, Silver once paid";
        EXPECT_EQ(saved.progress, issued ? 0 : 1000);
        if (!killed) {
            EXPECT_EQ(issued, 1);
            break;
        }
    }
    EXPECT_GE(killPoints, 4);
}

} // namespace
} // namespace Tarvik::PiggyTests
