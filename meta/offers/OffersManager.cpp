/*
 * Runs the timed and world offers from start to payout. The state lives in a single saved JSON
 * document, and each change loads it, alters the copy and saves it whole, so a copy loaded before
 * another method saves is stale and must not be written back. Game events drive the changes: a
 * played match or an unlocked world can start an offer, while a timer, an unlock or a purchase can
 * end one. Instance must have run once for these events to be followed. A purchase in progress is
 * kept under a key of its own, so its payout does not depend on the offer still standing.
 */
#include "meta/offers/OffersManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/meta/MetagameInfo.h"
#include "core/timers/TimersManager.h"
#include "core/util/Helper.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"
#include "meta/offers/OfferSettings.h"

namespace Tarvik {
namespace {
using namespace GameEvents;
using KEventManager::EventManager;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using engine::Prefs;
using engine::WallClock;


// Gives the fallback when the field is absent, null or of another JSON type, so a damaged save
// costs a field and not the whole document. The last branch takes integers only: 5 is read, but
// 5.0 and "5" give the fallback.
template <class T>
T Read(const Json& object, const char* field, T fallback) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else {
        return it->is_number_integer() ? static_cast<T>(it->get<int64_t>()) : fallback;
    }
}

// Enums are saved as their numbers, so renumbering the members would change what offers already
// saved mean.
template <class E>
E ReadEnum(const Json& object, const char* field, E fallback) {
    return static_cast<E>(Read<int64_t>(object, field, static_cast<int64_t>(fallback)));
}

// An empty id is saved as null, and Read turns null back into its fallback, here an empty id, so
// an inactive offer is still inactive after a save and a load.
Json GameItemIdJson(const std::string& id) { return id.empty() ? Json(nullptr) : Json(id); }

// The ordered JSON type writes fields in the order they are added here. The names must match those
// in TimedOfferFromJson, since a name that differs silently loads as the default.
OrderedJson ToJson(const OffersManager::TimedOffer& offer) {
    OrderedJson json;
    json["gameItemId"] = GameItemIdJson(offer.gameItemId);
    // With its UTC offset, so a change of time zone moves nothing.
    json["resetTime"] = WallClock::FormatIso8601Local(offer.resetTime);
    json["matchesPlayed"] = offer.matchesPlayed;
    json["quogRaceId"] = static_cast<int>(offer.quogRaceId);
    json["popupShown"] = offer.popupShown;
    json["currencyType"] = static_cast<int>(offer.currencyType);
    json["currencyAmount"] = offer.currencyAmount;
    return json;
}

OrderedJson ToJson(const OffersManager::WorldOffer& offer) {
    OrderedJson json;
    json["gameItemId"] = GameItemIdJson(offer.gameItemId);
    json["worldId"] = static_cast<int>(offer.worldId);
    json["quogRarity"] = static_cast<int>(offer.quogRarity);
    json["popupShown"] = offer.popupShown;
    json["currencyType"] = static_cast<int>(offer.currencyType);
    json["currencyAmount"] = offer.currencyAmount;
    return json;
}

// Whatever is not an object gives a default offer, whose empty id makes it inactive.
OffersManager::TimedOffer TimedOfferFromJson(const Json& json) {
    OffersManager::TimedOffer offer;
    if (!json.is_object()) return offer;
    offer.gameItemId = Read<std::string>(json, "gameItemId", "");
    const auto when = WallClock::ParseIso8601(Read<std::string>(json, "resetTime", ""));
    // An end that cannot be read is over.
    offer.resetTime = when.value_or(engine::SystemTime{});
    offer.matchesPlayed = Read<int32_t>(json, "matchesPlayed", 0);
    offer.quogRaceId = ReadEnum(json, "quogRaceId", QuogRaceID::Origin);
    offer.popupShown = Read<bool>(json, "popupShown", false);
    offer.currencyType = ReadEnum(json, "currencyType", CurrencyType::Soft);
    offer.currencyAmount = Read<int32_t>(json, "currencyAmount", 0);
    return offer;
}

OffersManager::WorldOffer WorldOfferFromJson(const Json& json) {
    OffersManager::WorldOffer offer;
    if (!json.is_object()) return offer;
    offer.gameItemId = Read<std::string>(json, "gameItemId", "");
    offer.worldId = ReadEnum(json, "worldId", WorldID::Undefined);
    offer.quogRarity = ReadEnum(json, "quogRarity", QuogRarity::Common);
    offer.popupShown = Read<bool>(json, "popupShown", false);
    offer.currencyType = ReadEnum(json, "currencyType", CurrencyType::Soft);
    offer.currencyAmount = Read<int32_t>(json, "currencyAmount", 0);
    return offer;
}

PlayerProgressManager& Progress() { return MetagameInfo::Instance()->PlayerProgress(); }

TimersManager& Timers() { return *TimersManager::Instance(); }

// Rounds down and stays within int: 90.7 seconds give 90, a moment already past gives 0, and a
// very distant one gives the largest int instead of overflowing the cast.
int SecondsUntil(engine::SystemTime when) {
    const double seconds = WallClock::SecondsBetween(WallClock::Now(), when);
    return static_cast<int>(std::clamp(std::floor(seconds), 0.0, 2147483647.0));
}

// The lowest rarity from `rarity` up with a type still locked; none past Absolute.
std::optional<QuogRarity> FirstRarityWithLockedQuog(int rarity) {
    // The loop steps through the enum by number, so the rarities must be numbered upwards without
    // gaps.
    for (; rarity <= static_cast<int>(QuogRarity::Absolute); ++rarity)
        if (!Progress().AreAllQuogsUnlocked(static_cast<QuogRarity>(rarity))) return static_cast<QuogRarity>(rarity);
    return std::nullopt;
}

void Raise(const KEventManager::GameEvent& e) { EventManager::Instance().Raise(e); }
} // namespace

// [SECTION] records

std::optional<QuogRaceID> OffersManager::WorldOffer::GetQuogRaceID() const {
    auto weights = OfferSettings::GetQuogsDistributionWeight(quogRarity);
    // Works on a local copy of the weights. Owned types leave the draw altogether, so the types
    // still locked share it by their own weights.
    std::erase_if(weights, [](const auto& entry) { return Progress().IsQuogUnlocked(entry.first); });
    if (weights.empty()) {
        U::LogWarning("An attempt to offer an quog when all quogs for a rarity are already unlocked");
        return std::nullopt;
    }
    return Helper::Distribution::GetRandomButWeight(weights);
}

// The result is a reference into this purchase, or to the static empty text when neither record is
// set, so it must not be used after the purchase is gone.
const std::string& OffersManager::OfferPurchase::gameItemId() const {
    static const std::string none;
    if (timedOffer) return timedOffer->gameItemId;
    if (worldOffer) return worldOffer->gameItemId;
    return none;
}

std::string OffersManager::OfferPurchase::offerContent() const {
    if (timedOffer) return engine::EnumName(timedOffer->quogRaceId);
    if (worldOffer) return engine::EnumName(worldOffer->quogRarity);
    return {};
}

// [SECTION] instance

OffersManager& OffersManager::Instance() {
    // The pointer is set before Initialize runs, because Initialize can raise events, and a
    // listener that calls Instance must find this object and not build a second one.
    if (!s_instance) {
        s_instance.reset(new OffersManager());
        s_instance->Initialize();
    }
    return *s_instance;
}

// Only the object goes. The saved offers stay in the preferences, and the next Instance call picks
// them up again.
void OffersManager::ResetForTests() { s_instance.reset(); }

OffersManager::~OffersManager() = default;

void OffersManager::Initialize() {
    // The reader captures nothing and calls a static method, so it stays valid after the manager
    // is dropped.
    AnalyticsController::s_metaReaders.offersReceived = [] { return GetTotalOffersReceived(); };
    if (!Prefs::HasKey(m_preferenceKey)) Save(OffersProgress{});
    OffersProgress progress = GetOffersProgress();
    if (progress.timedOffer.IsActive()) {
        // An offer whose end passed while the game was closed is cleared at once. Otherwise the
        // countdown starts again with the time left, not the full duration: an offer of 7200
        // seconds that began 5000 seconds ago gets 2200.
        if (progress.timedOffer.resetTime <= WallClock::Now()) {
            ClearTimedOffer();
        } else {
            Timers().SetupTimer(TimerId::TimedOfferExpire, static_cast<float>(WallClock::SecondsBetween(WallClock::Now(), progress.timedOffer.resetTime)));
            // The popup may show once more in this run.
            progress.timedOffer.popupShown = false;
            Save(progress);
        }
    }
    auto& events = EventManager::Instance();
    // The handlers hold a pointer to this manager, so their subscriptions are kept as its member
    // and go when it goes.
    m_subscriptions.push_back(events.AddListener<WorldUnlocked>(this, &OffersManager::OnWorldUnlocked));
    m_subscriptions.push_back(events.AddListener<MatchPlayed>(this, &OffersManager::OnMatchPlayed));
    m_subscriptions.push_back(events.AddListener<QuogUnlocked>(this, &OffersManager::OnQuogUnlocked));
    m_subscriptions.push_back(events.AddListener<TimedOfferBought>([this](const TimedOfferBought&) { ClearTimedOffer(); }));
    m_subscriptions.push_back(events.AddListener<WorldOfferBought>([this](const WorldOfferBought&) { ClearWorldOffer(); }));
    m_subscriptions.push_back(events.AddListener<TimerFired>(this, &OffersManager::OnTimerFired));
    m_subscriptions.push_back(events.AddListener<WorldOfferPopupShown>([](const WorldOfferPopupShown&) {
        OffersProgress progress = GetOffersProgress();
        progress.worldOffer.popupShown = true;
        Save(progress);
    }));
    m_subscriptions.push_back(events.AddListener<TimedOfferPopupShown>([](const TimedOfferPopupShown&) {
        OffersProgress progress = GetOffersProgress();
        progress.timedOffer.popupShown = true;
        Save(progress);
    }));
}

// [SECTION] queries

OffersManager::OffersProgress OffersManager::GetOffersProgress() {
    OffersProgress progress;
    const std::string text = Prefs::GetString(m_preferenceKey, "");
    if (text.empty()) return progress;
    // With exceptions switched off, broken text gives a discarded value, which is not an object
    // and so falls into the check below.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        U::LogWarning("The saved offers cannot be read: no offers");
        return progress;
    }
    // Each part is read by itself, so a missing or damaged one leaves the others as saved.
    if (const auto it = json.find("timedOffer"); it != json.end()) progress.timedOffer = TimedOfferFromJson(*it);
    if (const auto it = json.find("worldOffer"); it != json.end()) progress.worldOffer = WorldOfferFromJson(*it);
    if (const auto it = json.find("worldOffersShown"); it != json.end() && it->is_array())
        for (const auto& world : *it)
            if (world.is_number_integer()) progress.worldOffersShown.push_back(static_cast<WorldID>(world.get<int>()));
    return progress;
}

// Replaces the whole document. A caller must pass a copy loaded after the last save, or it undoes
// that save.
void OffersManager::Save(const OffersProgress& progress) {
    OrderedJson json;
    json["timedOffer"] = ToJson(progress.timedOffer);
    json["worldOffer"] = ToJson(progress.worldOffer);
    OrderedJson shown = OrderedJson::array();
    for (WorldID world : progress.worldOffersShown) shown.push_back(static_cast<int>(world));
    json["worldOffersShown"] = shown;
    Prefs::SetString(m_preferenceKey, json.dump());
}

bool OffersManager::IsQuogOfferActive(QuogRaceID race) {
    const TimedOffer offer = GetTimedOffer();
    return offer.IsActive() && offer.quogRaceId == race;
}

QuogRaceID OffersManager::GetCurrentOfferQuog() {
    const TimedOffer offer = GetTimedOffer();
    return offer.IsActive() ? offer.quogRaceId : QuogRaceID::Origin;
}

int OffersManager::GetTotalOffersReceived() { return Prefs::GetInt(m_totalOffersReceivedKey, 0); }

int64_t OffersManager::TimedOfferSecondsLeft() {
    const TimedOffer offer = GetTimedOffer();
    // Also 0 when the end has passed but the offer has not been cleared yet.
    return offer.IsActive() ? SecondsUntil(offer.resetTime) : 0;
}

AnalyticsOffer OffersManager::ForAnalytics(const TimedOffer& offer) {
    return {true, engine::EnumName(offer.quogRaceId), offer.gameItemId};
}

AnalyticsOffer OffersManager::ForAnalytics(const WorldOffer& offer) {
    return {false, engine::EnumName(offer.quogRarity), offer.gameItemId};
}

// [SECTION] changes

void OffersManager::CountOfferReceived() { Prefs::SetInt(m_totalOffersReceivedKey, Helper::Math::AddSaturated(GetTotalOffersReceived(), 1)); }

void OffersManager::ClearTimedOffer() {
    OffersProgress progress = GetOffersProgress();
    // Several events can end the same offer, and only the first gets past here, so the cleared
    // event is raised once. The check also protects the match count, which grows while no offer
    // runs and which the reset below would set back to 0.
    if (!progress.timedOffer.IsActive()) return;
    Timers().StopTimer(TimerId::TimedOfferExpire);
    progress.timedOffer = TimedOffer{};
    // Saved before the event is raised, so a listener that reads the offers finds this one gone.
    Save(progress);
    // A reminder of an offer that is over would only disappoint.
    ServiceHooks::Installed().Cancel(kTimedOfferResetNotification);
    Raise(TimedOfferCleared{});
}

// Leaves worldOffersShown alone, so OnMatchPlayed does not offer the same world again.
void OffersManager::ClearWorldOffer() {
    OffersProgress progress = GetOffersProgress();
    if (!progress.worldOffer.IsActive()) return;
    progress.worldOffer = WorldOffer{};
    Save(progress);
    Raise(WorldOfferCleared{});
}

void OffersManager::CreateTimedOffer() {
    // The search starts one rarity above the best one owned, but never past Absolute: a player who
    // already owns an Absolute type starts at Absolute itself.
    const int above = std::min(static_cast<int>(Progress().GetMaxUnlockedQuogRarity()) + 1, static_cast<int>(QuogRarity::Absolute));
    const std::optional<QuogRarity> rarity = FirstRarityWithLockedQuog(above);
    if (!rarity) return;
    const auto weights = OfferSettings::GetQuogsDistributionWeight(*rarity);
    if (weights.empty()) {
        U::LogWarning("No creature type of rarity " + engine::EnumName(*rarity) + " has an offer weight: no timed offer");
        return;
    }
    OffersProgress progress = GetOffersProgress();
    TimedOffer& offer = progress.timedOffer;
    // Also puts the match count back to 0, from which the wait for the next offer is counted once
    // this one ends.
    offer = TimedOffer{};
    offer.gameItemId = OfferSettings::GetTimedOfferGameItemId(*rarity);
    offer.quogRaceId = Helper::Distribution::GetRandomButWeight(weights);
    // The end is a moment on the clock, so the offer runs on while the game is closed. The timer
    // set below only serves this run, and Initialize sets it again from this value.
    offer.resetTime = WallClock::Now() + std::chrono::seconds(OfferSettings::GetTimedOfferDuration());
    offer.currencyType = OfferSettings::GetTimedOfferCurrencyType(*rarity);
    offer.currencyAmount = OfferSettings::GetTimedOfferCurrencyAmount(*rarity);
    Save(progress);
    Timers().SetupTimer(TimerId::TimedOfferExpire, static_cast<float>(OfferSettings::GetTimedOfferDuration()));
    AnalyticsController::Instance().OnOfferAvailable(ForAnalytics(offer));
    CountOfferReceived();
    // Must come after the save, because it reads the offer back from the saved document.
    ScheduleLocalNotifications();
}

// Starts from the world's configured rarity and moves up past those fully owned. If no type is
// left to offer, the old offer is still cleared and the world is not marked as shown.
void OffersManager::RefreshWorldOffer(WorldID worldId) {
    ClearWorldOffer();
    const std::optional<QuogRarity> rarity = FirstRarityWithLockedQuog(static_cast<int>(OfferSettings::GetWorldOfferRarity(worldId)));
    if (!rarity) return;
    // Loaded after the clear, which saves the document itself. An earlier copy would bring back
    // what the clear removed.
    OffersProgress progress = GetOffersProgress();
    WorldOffer& offer = progress.worldOffer;
    offer = WorldOffer{};
    offer.worldId = worldId;
    offer.gameItemId = OfferSettings::GetWorldOfferGameItemId(worldId);
    offer.currencyType = OfferSettings::GetWorldCurrencyType(worldId);
    offer.currencyAmount = OfferSettings::GetWorldCurrencyAmount(worldId);
    offer.quogRarity = *rarity;
    // A world is added again each time its offer is refreshed. The list is only searched, so a
    // repeated entry changes nothing.
    progress.worldOffersShown.push_back(worldId);
    Save(progress);
    Raise(WorldOfferRefreshed{});
    AnalyticsController::Instance().OnOfferAvailable(ForAnalytics(offer));
    CountOfferReceived();
}

void OffersManager::ScheduleLocalNotifications() const {
    const TimedOffer offer = GetTimedOffer();
    if (!offer.IsActive()) return;
    const auto& hooks = ServiceHooks::Installed();
    // Cancelling first keeps a single reminder under this id, however often this is called.
    hooks.Cancel(kTimedOfferResetNotification);
    // With 7200 seconds left and an offset of 1800, the reminder comes in 5400 seconds. With 1800
    // seconds or fewer left, none is set.
    const int64_t seconds = static_cast<int64_t>(SecondsUntil(offer.resetTime)) - OfferSettings::GetTimedOfferPrematurityNotificationOffset();
    if (seconds > 0) hooks.Schedule(kTimedOfferResetNotification, static_cast<int>(seconds));
}

void OffersManager::OnMatchPlayed(const MatchPlayed& e) {
    MetagameInfo* meta = MetagameInfo::Instance();
    OffersProgress progress = GetOffersProgress();
    // Matches count towards the next timed offer only while none runs, and tutorial matches do not
    // count. The world offer below is checked either way.
    if (!progress.timedOffer.IsActive() && !e.isTutorial) {
        progress.timedOffer.matchesPlayed = Helper::Math::AddSaturated(progress.timedOffer.matchesPlayed, 1);
        // Saved before CreateTimedOffer, which loads and saves the document itself. Saving this
        // copy afterwards would wipe out the new offer.
        Save(progress);
        if (meta->matchesPlayed() == OfferSettings::GetTimedOfferMatchesBeforeFirstShow() ||
            progress.timedOffer.matchesPlayed >= OfferSettings::GetTimedOfferMatchesBeforeNextShow())
            CreateTimedOffer();
    }

    const WorldID world = meta->SelectedWorldID();
    // Loaded again because CreateTimedOffer may have saved since.
    progress = GetOffersProgress();
    // Leaves things as they are when the world has no offer, when the current offer is for this
    // world or a later one, or when this world has had its offer before.
    if (!OfferSettings::HasWorldOffer(world) || progress.worldOffer.worldId >= world ||
        std::find(progress.worldOffersShown.begin(), progress.worldOffersShown.end(), world) != progress.worldOffersShown.end())
        return;
    const int maxTrophies = Progress().CurrentWorldMaxTrophies();
    // A world without a trophy road has no milestone to reach.
    if (maxTrophies <= 0) return;
    // The milestone is a fraction of 1, and reaching it exactly is enough: 45 trophies of 60 give
    // 0.75, which meets a milestone of 0.75 but not one of 0.8. The casts keep the division from
    // being done in whole numbers.
    const float ratio = static_cast<float>(Progress().CurrentWorldTrophies()) / static_cast<float>(maxTrophies);
    if (OfferSettings::GetWorldMilestonePercentage(world) <= ratio) RefreshWorldOffer(world);
}

void OffersManager::OnQuogUnlocked(const QuogUnlocked& e) {
    // The offered type may be gained by other means than the offer, which then has nothing left to
    // sell.
    if (IsQuogOfferActive(e.quogRaceId)) ClearTimedOffer();
    const WorldOffer offer = GetWorldOffer();
    if (offer.IsActive() && QuogLoadingInfo::GetQuogRarity(e.quogRaceId) == offer.quogRarity &&
        Progress().AreAllQuogsUnlocked(offer.quogRarity))
        RefreshWorldOffer(offer.worldId);
}

void OffersManager::OnWorldUnlocked(const WorldUnlocked& e) {
    // A milestone of zero starts the offer as soon as the world is unlocked, without waiting for a
    // match. The small tolerance stands in for an exact float comparison.
    if (OfferSettings::HasWorldOffer(e.worldId) && std::abs(OfferSettings::GetWorldMilestonePercentage(e.worldId)) < 1e-6f)
        RefreshWorldOffer(e.worldId);
}

void OffersManager::OnTimerFired(const TimerFired& e) {
    // The event is raised for other timers too, so the id must be checked.
    if (e.timerId == TimerId::TimedOfferExpire) ClearTimedOffer();
}

// [SECTION] purchase

void OffersManager::KeepPendingPurchase(const std::optional<OfferPurchase>& purchase) {
    if (!purchase || purchase->gameItemId().empty()) {
        Prefs::DeleteKey(kPendingPurchaseKey);
        return;
    }
    OrderedJson json;
    json["from"] = purchase->from;
    // The whole record is copied, not just its id, so the payout still knows the creature and the
    // currency if the offer runs out before the store delivers.
    if (purchase->timedOffer) json["timedOffer"] = ToJson(*purchase->timedOffer);
    if (purchase->worldOffer) json["worldOffer"] = ToJson(*purchase->worldOffer);
    Prefs::SetString(kPendingPurchaseKey, json.dump());
}

std::optional<OffersManager::OfferPurchase> OffersManager::PendingPurchase() {
    const std::string text = Prefs::GetString(kPendingPurchaseKey, "");
    if (text.empty()) return std::nullopt;
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        U::LogError("The pending offer purchase cannot be read: " + text);
        return std::nullopt;
    }
    OfferPurchase purchase;
    purchase.from = Read<std::string>(json, "from", "");
    // A field that is absent leaves its record unset, and AwardPendingOffer tells a timed purchase
    // from a world one by that.
    if (const auto it = json.find("timedOffer"); it != json.end()) purchase.timedOffer = TimedOfferFromJson(*it);
    if (const auto it = json.find("worldOffer"); it != json.end()) purchase.worldOffer = WorldOfferFromJson(*it);
    if (purchase.gameItemId().empty()) return std::nullopt;
    return purchase;
}

void OffersManager::AwardPendingOffer(const std::string& gameItemId) {
    const std::optional<OfferPurchase> purchase = PendingPurchase();
    // A payout for another product leaves the pending purchase in place for its own.
    if (!purchase || purchase->gameItemId() != gameItemId) return;
    // The manager follows the bought events that end the offer.
    Instance();
    const std::string& reason = purchase->from == OfferPopupOrigin ? OfferPopupPurchaseReason : ShopPurchaseReason;
    std::optional<QuogRaceID> race;
    CurrencyType currency = CurrencyType::Soft;
    int amount = 0;
    // The offer ends first, so the unlock below cannot refresh or end it a second time.
    if (purchase->timedOffer) {
        const TimedOffer& bought = *purchase->timedOffer;
        race = bought.quogRaceId;
        currency = bought.currencyType;
        amount = bought.currencyAmount;
        const TimedOffer current = GetTimedOffer();
        // Only the offer that was bought is ended. If it ran out and another took its place, the
        // purchase is still paid and the new offer stays. The creature is compared too, because
        // the product id is set per rarity and two offers in turn can share it.
        if (current.gameItemId == bought.gameItemId && current.quogRaceId == bought.quogRaceId) Raise(TimedOfferBought{});
    } else {
        // Read again: the rarity may have moved up since the screen showed it.
        const WorldOffer current = GetWorldOffer();
        const WorldOffer& bought = current.gameItemId == purchase->worldOffer->gameItemId ? current : *purchase->worldOffer;
        // The creature is drawn only now, from the types still locked. None may be left, and then
        // the currency below is still paid.
        race = bought.GetQuogRaceID();
        // The currency comes from the record kept when the purchase started, even where the rarity
        // is taken from the current offer.
        currency = purchase->worldOffer->currencyType;
        amount = purchase->worldOffer->currencyAmount;
        if (current.gameItemId == purchase->worldOffer->gameItemId) Raise(WorldOfferBought{});
    }
    if (race) Progress().UnlockQuog(*race);
    if (amount > 0) MetagameInfo::Instance()->GetCurrencyManager().IncreaseBalance(currency, amount, reason, "paid");
    // With the record gone, a second call for the same product returns near the top and pays
    // nothing.
    Prefs::DeleteKey(kPendingPurchaseKey);
}

} // namespace Tarvik
