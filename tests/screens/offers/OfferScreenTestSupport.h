#pragma once
// The offer screens in the shop's test game (the shipped data, the store on an in-memory
// ledger) with the offers' settings and screens, and a clock in a zone one hour east of UTC.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../shop/ShopScreenTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AnalyticsClient.h"
#include "meta/offers/OfferSettings.h"
#include "meta/offers/OffersManager.h"
#include "screens/offers/OfferTemplates.h"
#include "screens/shop/ShopBlocks.h"
#include "ui/UIBuilder.h"

namespace Tarvik::ScreenTests {

class OfferScreenTest : public ShopScreenTest {
protected:
    void SetUp() override {
        RegisterOffersCatalogues();
        engine::WallClock::SetForTests(Now(), 60);
        ShopScreenTest::SetUp();
        OfferTemplates::RegisterTemplates();
        // The events as the analytics facade sends them; the session's own are left out.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            if (event.starts_with("LAUNCH_")) return;
            std::string line = event;
            for (const auto& [key, value] : params)
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
            analytics.push_back(line);
        });
        canvas = UIBuilder::CreatePopupCanvas()->gameObject();
    }
    void TearDown() override {
        OffersManager::ResetForTests();
        ShopBlocks::Unregister(ShopTabId::Offers);
        ShopScreenTest::TearDown();
        RegisterSettingsLoader("Settings/OfferSettings", nullptr);
        engine::WallClock::ClearOverride();
    }

    static engine::SystemTime Now() { return engine::SystemTime{} + std::chrono::hours(24 * 365 * 56); }
    static OffersManager& Offers() { return OffersManager::Instance(); }

    // A saved timed offer of `race` (the Rare product, 30 gems) ending `secondsLeft` from now;
    // the manager, when it starts, takes it up.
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
    // The world offer of a world as the shipped settings make it.
    static void StartWorldOffer(WorldID world = WorldID::LevelOne) { Offers().RefreshWorldOffer(world); }

    std::vector<std::string> Lines(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& line : analytics)
            if (line.rfind(event + " ", 0) == 0) out.push_back(line);
        return out;
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace Tarvik::ScreenTests
