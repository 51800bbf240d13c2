#pragma once
// The shop over the game's own data: its catalogue and inventory, the store stand-in on an
// in-memory ledger answering as each test drives it, the menus' templates, and the analytics
// events written down as "EVENT key=value ...".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTestSupport.h"
#include "core/timers/TimersManager.h"
#include "engine/sdk/AnalyticsClient.h"
#include "engine/sdk/StoreClient.h"
#include "meta/shop/ShopManager.h"
#include "screens/quogs/QuogSelectionScreen.h"
#include "screens/shop/ShopScreen.h"
#include "screens/shop/TabController.h"
#include "ui/UITemplates.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik::ScreenTests {

class ShopScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterGachaCatalogues();
        LocalSettings::SetLoader(LoadAllSettings);
        LocalSettings::ResetForTests();
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        UITemplates::RegisterAll();
        PopupTemplates::Register();
        QuogSelectionScreen::RegisterTemplates();
        ShopScreen::RegisterTemplates();
        // The session's own events are the facade's; these tests look at the shop's.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            if (event.starts_with("LAUNCH_")) return;
            std::string line = event;
            for (const auto& [key, value] : params) {
                line += " " + key + "=";
                if (const auto* text = std::get_if<std::string>(&value)) line += *text;
                if (const auto* number = std::get_if<std::int64_t>(&value)) line += std::to_string(*number);
                if (const auto* real = std::get_if<double>(&value)) line += Fixed2(*real);
            }
            analytics.push_back(line);
        });
        BootStore();
    }
    void TearDown() override {
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        ShopManager::s_spawnPopup = nullptr;
        ScreenTest::TearDown();
        RegisterSettingsLoader("Settings/GachaSettings", nullptr);
    }

    static std::string Fixed2(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    // The store stand-in on the game's catalogue, answering Succeed unless told otherwise; the
    // shop manager initialised on it (unless `start` is false: the game has not asked the store yet).
    void BootStore(bool start = true) {
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        auto& store = engine::StoreClient::Instance();
        store.Configure(engine::StoreClient::LoadCatalogue("Store/StoreCatalogue"), {});
        store.SetDefaultOutcome(engine::StoreOutcome::Succeed);
        ShopModule::SetPlatform(RuntimePlatform::Android);
        ShopManager::s_spawnPopup = [this](const std::string& title, const std::string&) { storePopups.push_back(title); };
        MetagameInfo::Instance();
        if (!start) return;
        ShopManager::Instance();
        Frame(2);
    }
    static engine::StoreClient& Store() { return engine::StoreClient::Instance(); }

    // The shop scene, built and started, on the tab stored for it.
    TabController* Open(ShopTabId stored = ShopTabId::Undefined) {
        engine::Prefs::SetInt(ShopManager::tabToShowPrefsKey, static_cast<int>(stored));
        TabController* tabs = ShopScreen::Build();
        Frame(3);
        return tabs;
    }

    static int Balance(CurrencyType type) { return Bank().GetStoredAmount(type); }
    static void SetBalance(CurrencyType type, int amount) { Bank().ModifyAmount(type, amount - Balance(type)); }
    static PlayerProgressManager& Progress() { return MetagameInfo::Instance()->PlayerProgress(); }

    template <class T>
    static std::vector<T*> All() {
        return engine::World::Get().FindObjectsOfType<T>();
    }
    template <class T>
    static T* One() {
        return engine::World::Get().FindObjectOfType<T>();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

    std::vector<std::string> analytics;
    std::vector<std::string> storePopups;
};

} // namespace Tarvik::ScreenTests
