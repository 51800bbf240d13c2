/*
 * Decides whether and with which creature type a nightmare opponent appears. Each answer combines
 * the settings store with the installed offer query, which is asked afresh on every call, so
 * nothing here remembers an offer.
 */
#include "battle/matchmaking/NightmareMode.h"

#include <string>

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Random.h"

namespace Tarvik {
namespace {

NightmareMode::TimedOfferQuog& OfferQuery() {
    // A local static is built on first use, so a query can be installed at any point of program
    // start-up.
    static NightmareMode::TimedOfferQuog query;
    return query;
}

} // namespace

void NightmareMode::SetTimedOfferQuog(TimedOfferQuog query) { OfferQuery() = std::move(query); }

std::optional<QuogRaceID> NightmareMode::RunningOfferQuog() {
    const auto& query = OfferQuery();
    // Calling an empty std::function would throw, so a missing query reads as no offer.
    return query ? query() : std::nullopt;
}

bool NightmareMode::IsNightmareModeEnabled() { return LocalSettings::GetBool(Keys::Game::nightmareQuogsActive); }

bool NightmareMode::ShouldUseNightmareQuog() {
    if (!IsNightmareModeEnabled() || !RunningOfferQuog()) return false;
    // With a chance of 0.25, a draw of 0.2 fields the nightmare type and 0.3 does not.
    return engine::Random::Value() <= LocalSettings::GetFloat(Keys::Game::nightmareQuogChance);
}

QuogRaceID NightmareMode::GetCurrentNightmareQuog() {
    if (const auto race = RunningOfferQuog()) return *race;
    U::LogError("A nightmare opponent was asked for while no timed offer runs; using Origin");
    return QuogRaceID::Origin;
}

bool NightmareMode::IsNightmareModeEnabledFor(QuogRaceID race) {
    if (!IsNightmareModeEnabled()) return false;
    // An empty optional equals no type, so without an offer only the debug setting can make this
    // true.
    return RunningOfferQuog() == race || LocalSettings::GetBool(Keys::Debug::forceNightmareQuogs);
}

void NightmareMode::OutputNightmareValues() {
    const auto race = RunningOfferQuog();
    if (!IsNightmareModeEnabled() || !race) return;
    U::Log("nightmare mode quog " + U::Text(*race) + ", chance to get " +
               U::Text(LocalSettings::GetFloat(Keys::Game::nightmareQuogChance)),
           "matchmaking");
}

} // namespace Tarvik
