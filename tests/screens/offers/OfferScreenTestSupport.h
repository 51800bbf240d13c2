#pragma once
// The offer screens over the game's own data: the offers' settings, the store on the shipped
// catalogue (in memory), the shop manager initialised, a clock in a zone one hour east of
// UTC, and the screens' analytics as lines.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ScreenTestSupport.h"
#include "battle/quogui/QuogUITemplates.h"
#include "core/events/EventManager.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/StoreClient.h"
#include "meta/offers/OfferSettings.h"
#include "meta/offers/OffersManager.h"
#include "meta/shop/ShopManager.h"
#include "screens/offers/OfferTemplates.h"
#include "ui/UIBuilder.h"
#include "ui/UITemplates.h"

namespace Tarvik::ScreenTests {

class OfferScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterOffersCatalogues();
        LocalSettings::ResetForTests();
        LocalSettings::instance();
        engine::WallClock::SetForTests(Now(), 60);
        UITemplates::RegisterAll();
        QuogUITemplates::RegisterAll();
        OfferTemplates::RegisterTemplates();
        ServiceHooks::Installed().LogEvent = [this](const std::string& event, const AnalyticsParams& params) {
            std::string line = event;
            for (const auto& [key, value] : params)
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
            analytics.push_back(line);
        };
        auto& store = engine::StoreClient::Instance();
        store.Configure(engine::StoreClient::LoadCatalogue("Store/StoreCatalogue"), "");
        store.SetDefaultOutcome(engine::StoreOutcome::Succeed);
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        ShopManager::Instance();
        Frame(3);
        canvas = UIBuilder::CreatePopupCanvas()->gameObject();
    }
    void TearDown() override {
        OffersManager::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        engine::WallClock::ClearOverride();
        RegisterSettingsLoader("Settings/OfferSettings", nullptr);
        ScreenTest::TearDown();
    }

    static engine::SystemTime Now() { return engine::SystemTime{} + std::chrono::hours(24 * 365 * 56); }

    // A saved timed offer of `race` (the Rare product, 30 gems) ending `secondsLeft` from now.
    static void SaveTimedOffer(QuogRaceID race, int secondsLeft) {
        nlohmann::ordered_json json;
        json["timedOffer"] = {{"gameItemId", "offer_timed_rare"},
                              {"resetTime", engine::WallClock::FormatIso8601Local(Now() + std::chrono::seconds(secondsLeft))},
                              {"matchesPlayed", 0},
                              {"quogRaceId", static_cast<int>(race)},
                              {"popupShown", false},
                              {"currencyType", static_cast<int>(CurrencyType::Hard)},
                              {"currencyAmount", 30}};
        json["worldOffer"] = {{"gameItemId", nullptr}, {"worldId", 0}, {"quogRarity", 0}, {"popupShown", false}, {"currencyType", 0}, {"currencyAmount", 0}};
        json["worldOffersShown"] = nlohmann::ordered_json::array();
        engine::Prefs::SetString(OffersManager::m_preferenceKey, json.dump());
    }
    // The world offer of LevelOne as the shipped settings make it.
    static void StartWorldOffer() { OffersManager::Instance().RefreshWorldOffer(WorldID::LevelOne); }

    std::vector<std::string> Lines(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& line : analytics)
            if (line.rfind(event + " ", 0) == 0) out.push_back(line);
        return out;
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> analytics;
};

} // namespace Tarvik::ScreenTests
