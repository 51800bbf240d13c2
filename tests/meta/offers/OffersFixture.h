#pragma once
// The shop's small game with offers: Origin (Common) owned, Blob and Virus (Rare) and Ghost
// (Epic) locked, offer weights for each, a timed offer per rarity and world offers for
// LevelOne (half its trophies), LevelTwo (at unlock) and LevelThree (a world of 0 trophies).
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../shop/ShopFixture.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/timers/TimersManager.h"
#include "engine/core/WallClock.h"
#include "meta/offers/OfferSettings.h"
#include "meta/offers/OffersManager.h"

namespace Tarvik::OffersTests {

using ShopTests::Frames;
using namespace std::chrono_literals;

// The first timed offer at the 3rd non-tutorial match, the next after 5 without one.
inline OfferSettings SmallOfferSettings() {
    OfferSettings settings;
    settings.duration = 4 * 3600;
    settings.prematurityNotificationOffset = 3600;
    settings.matchesPlayedBeforeFirtsAppearance = 3;
    settings.matchesPlayedBeforeEachNextAppearance = 5;
    settings.rarities = {{QuogRarity::Rare, 0.35f, "offer_timed_rare", CurrencyType::Hard, 30},
                         {QuogRarity::Epic, 0.5f, "offer_timed_epic", CurrencyType::Hard, 60}};
    settings.worldOffers = {{WorldID::LevelOne, 0.5f, QuogRarity::Rare, "offer_world_rare", CurrencyType::Soft, 700},
                            {WorldID::LevelTwo, 0.0f, QuogRarity::Rare, "offer_world_rare", CurrencyType::Soft, 900},
                            {WorldID::LevelThree, 0.5f, QuogRarity::Rare, "offer_world_rare", CurrencyType::Soft, 300}};
    settings.distributionWeights = {{QuogRaceID::Origin, 5}, {QuogRaceID::Blob, 10}, {QuogRaceID::Virus, 10}, {QuogRaceID::Ghost, 5}};
    return settings;
}

inline void LoadOffersGame() {
    ShopTests::LoadShopGame();
    ProgressTests::World(WorldID::LevelThree, 0, std::nullopt, {{25, 150}, {12, 90}, {-6, 45}, {-12, 15}}).ApplyToLocalSettings();
    SmallOfferSettings().ApplyToLocalSettings();
}

// The clock every offer test starts at, in a zone one hour east of UTC.
inline engine::SystemTime StartTime() { return engine::SystemTime{} + std::chrono::hours(24 * 365 * 56); }

// The shop's boot with the offers' settings and a fixed clock.
inline void BootOffers(const std::filesystem::path& dir) {
    engine::WallClock::SetForTests(StartTime(), 60);
    OffersManager::ResetForTests();
    ShopTests::BootShop(dir, RuntimePlatform::Android, &LoadOffersGame);
}

// Writes the saved offers as if a timed offer of `race` ("offer_timed_rare") ended at `resetTime`.
inline void SaveTimedOffer(QuogRaceID race, engine::SystemTime resetTime, bool popupShown = true) {
    nlohmann::ordered_json timed;
    timed["gameItemId"] = "offer_timed_rare";
    timed["resetTime"] = engine::WallClock::FormatIso8601Local(resetTime);
    timed["matchesPlayed"] = 0;
    timed["quogRaceId"] = static_cast<int>(race);
    timed["popupShown"] = popupShown;
    timed["currencyType"] = static_cast<int>(CurrencyType::Hard);
    timed["currencyAmount"] = 30;
    nlohmann::ordered_json json;
    json["timedOffer"] = timed;
    json["worldOffer"] = {{"gameItemId", nullptr}, {"worldId", 0}, {"quogRarity", 0}, {"popupShown", false}, {"currencyType", 0}, {"currencyAmount", 0}};
    json["worldOffersShown"] = nlohmann::ordered_json::array();
    engine::Prefs::SetString(OffersManager::m_preferenceKey, json.dump());
}

} // namespace Tarvik::OffersTests
