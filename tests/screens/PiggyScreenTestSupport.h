/*
 * Gives the piggy bank tests a fixture in which the bank, the shop and the store work together
 * without a real payment. SetUp loads the settings, registers the popup, starts the shop and sets
 * the match count to the activation threshold. Tests then change the bank through Piggy and reach
 * the widgets through Button, Popup and OpenPopup. TearDown resets the shared controllers, so one
 * test's purchases do not carry into the next.
 */
#pragma once
// The stage selection with the piggy bank's settings loaded and the shop running over the
// shipped store catalogue (every purchase confirmed), the bank active.
#include <gtest/gtest.h>

#include "StageSelectionTestSupport.h"
#include "core/timers/TimersManager.h"
#include "engine/sdk/StoreClient.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "meta/shop/ShopManager.h"
#include "screens/piggy/PiggyBankButton.h"
#include "screens/piggy/PiggyBankPopup.h"

namespace Tarvik::ScreenTests {

class PiggyScreenTest : public StageSelectionTest {
protected:
    void SetUp() override {
        // Registered ahead of the base SetUp so that the database is loaded by the time
        // MatchesToActivate is read below; TearDown removes it last.
        RegisterSettingsLoader("Settings/PiggyDatabase", &PiggyBankDatabase::Load);
        StageSelectionTest::SetUp();
        PiggyBankPopup::RegisterTemplate();
        PiggyBankController::InstallHooks();
        BootShop();
        engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate());
    }
    void TearDown() override {
        PiggyBankController::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        ShopManager::s_resetPiggyAfterPurchase = nullptr;
        StageSelectionTest::TearDown();
        RegisterSettingsLoader("Settings/PiggyDatabase", nullptr);
    }
    // The shop over the shipped catalogue, every purchase confirmed.
    static void BootShop() {
        // The resets let a test call this again for a fresh shop.
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        auto& store = engine::StoreClient::Instance();
        store.Configure(engine::StoreClient::LoadCatalogue("Store/StoreCatalogue"), "");
        store.SetDefaultOutcome(engine::StoreOutcome::Succeed);
        // Called for its effect: the shop is created here, after the store has its catalogue and
        // outcome, and the frames let it start up.
        ShopManager::Instance();
        Frame(2);
    }
    static PiggyBankController& Piggy() { return PiggyBankController::instance(); }
    static PiggyBankButton* Button() {
        // Passing true includes inactive objects, so a button hidden before activation is still
        // found and can be checked as hidden.
        auto buttons = engine::FindObjectsOfType<PiggyBankButton>(true);
        return buttons.empty() ? nullptr : buttons.front();
    }
    static PiggyBankPopup* Popup() {
        for (PiggyBankPopup* popup : engine::FindObjectsOfType<PiggyBankPopup>())
            if (!popup->gameObject()->IsBeingDestroyed()) return popup;
        return nullptr;
    }
    // The stage selection with the popup opened from its button.
    PiggyBankPopup* OpenPopup() {
        Open();
        EXPECT_NE(Button(), nullptr);
        // EXPECT does not stop the function, so the null case is left here before the button is
        // used.
        if (!Button()) return nullptr;
        Tap(Button()->parts().button.Get());
        Frame();
        return Popup();
    }
    // Null counts as not shown. The object's own flag is read, so an inactive parent makes no
    // difference.
    static bool Shown(const engine::Component* component) { return component && component->gameObject()->activeSelf(); }
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
};

} // namespace Tarvik::ScreenTests
