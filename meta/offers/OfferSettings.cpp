/*
 * Carries the offers' tuning from its JSON asset into the settings store and reads it back by key.
 * Two families of offers live there: timed ones, with terms per quog rarity, and world ones, with
 * terms per world; a separate set of weights per race serves the choice of a quog. Load fills a
 * local struct, ApplyToLocalSettings spreads it over the store, and the static readers then ask
 * the store alone. Writer and readers share the key builders at the end, and the patterns given at
 * registration must match the ids those build.
 */
#include "meta/offers/OfferSettings.h"

#include "core/catalogues/AssetLists.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "core/settings/SettingsHelper.h"
#include "core/settings/SettingsLoader.h"

namespace Tarvik {
namespace {
using Keys::Type;
using Settings::Helper::EnumToKeyId;

// Enums are stored as text, and this turns them back. A text that names no member of E yields the
// fallback, so the caller cannot tell a bad value from one that really is the fallback.
template <engine::NamedEnum E>
E ReadEnumText(const KeyInfo& key, E fallback) {
    return engine::EnumParse<E>(LocalSettings::GetString(key)).value_or(fallback);
}

// Appends one step to the parent's id; the type is that of the new key, not of the parent.
KeyInfo Child(const KeyInfo& parent, Type type, const std::string& name) { return {type, parent.id + "." + name}; }
} // namespace

// Reads the whole asset into a local struct first and writes to the store only at the end.
void OfferSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    // With no JSON to read, the store keeps whatever it held.
    if (!json) return;
    const std::string asset(path);
    OfferSettings settings;
    settings.duration = AssetJson::ReadInt(*json, "duration", 0, asset);
    settings.prematurityNotificationOffset = AssetJson::ReadInt(*json, "prematurityNotificationOffset", 0, asset);
    // The name is looked up in the JSON exactly as spelled here, so the asset and this string can
    // only change together.
    settings.matchesPlayedBeforeFirtsAppearance = AssetJson::ReadInt(*json, "matchesPlayedBeforeFirtsAppearance", 0, asset);
    settings.matchesPlayedBeforeEachNextAppearance = AssetJson::ReadInt(*json, "matchesPlayedBeforeEachNextAppearance", 0, asset);
    // A list that cannot be had becomes empty, and then no entry per rarity is written. The lambda
    // returns a record for each element it is given and turns none down.
    settings.rarities = AssetJson::ReadRecordList<TimedOfferRarity>(*json, "rarities", asset, [&](const AssetJson::Json& item, const std::string& element) {
                            const std::string name = asset + "." + element;
                            TimedOfferRarity rarity;
                            rarity.quogRarity = AssetJson::ReadEnum(item, "quogRarity", QuogRarity::Common, name);
                            rarity.discount = AssetJson::ReadFloat(item, "discount", 0, name);
                            rarity.gameItemId = AssetJson::ReadString(item, "gameItemId", "", name);
                            rarity.currencyType = AssetJson::ReadEnum(item, "currencyType", CurrencyType::Soft, name);
                            rarity.currencyAmount = AssetJson::ReadInt(item, "currencyAmount", 0, name);
                            return std::optional<TimedOfferRarity>{std::move(rarity)};
                        }).value_or(std::vector<TimedOfferRarity>{});
    // Here the rarity is one of the offer's terms, and the world is what tells the offers apart;
    // in the timed list above the rarity itself has that part.
    settings.worldOffers = AssetJson::ReadRecordList<WorldOffer>(*json, "worldOffers", asset, [&](const AssetJson::Json& item, const std::string& element) {
                               const std::string name = asset + "." + element;
                               WorldOffer offer;
                               offer.worldId = AssetJson::ReadEnum(item, "worldId", WorldID::Undefined, name);
                               offer.milestonePercentage = AssetJson::ReadFloat(item, "milestonePercentage", 0, name);
                               offer.quogRarity = AssetJson::ReadEnum(item, "quogRarity", QuogRarity::Common, name);
                               offer.gameItemId = AssetJson::ReadString(item, "gameItemId", "", name);
                               offer.currencyType = AssetJson::ReadEnum(item, "currencyType", CurrencyType::Soft, name);
                               offer.currencyAmount = AssetJson::ReadInt(item, "currencyAmount", 0, name);
                               return std::optional<WorldOffer>{std::move(offer)};
                           }).value_or(std::vector<WorldOffer>{});
    settings.distributionWeights =
        AssetJson::ReadRecordList<QuogDistributionWeight>(*json, "distributionWeights", asset, [&](const AssetJson::Json& item, const std::string& element) {
            const std::string name = asset + "." + element;
            // Filled by position, so the race must stay first and the weight second, as the record
            // declares them.
            return std::optional<QuogDistributionWeight>{
                {AssetJson::ReadEnum(item, "quogRaceId", QuogRaceID::Origin, name), AssetJson::ReadInt(item, "weight", 0, name)}};
        }).value_or(std::vector<QuogDistributionWeight>{});
    settings.ApplyToLocalSettings();
}

// The enum a record is filed under becomes a step of the key, and the other members become the
// values. Two records for the same world, rarity or race therefore address the same entries.
void OfferSettings::ApplyToLocalSettings() const {
    for (const auto& weight : distributionWeights) LocalSettings::Add(GetWeightKey(weight.quogRaceId), weight.weight);
    for (const WorldOffer& offer : worldOffers) {
        LocalSettings::Add(GetWorldOfferGameItemIdKey(offer.worldId), offer.gameItemId);
        LocalSettings::Add(GetWorldOfferMilestonePercentageKey(offer.worldId), offer.milestonePercentage);
        // Rarity and currency are written as the text of EnumToKeyId, which ReadEnumText parses on
        // the way back. Their keys are of type String to match.
        LocalSettings::Add(GetWorldOfferQuogRarityKey(offer.worldId), EnumToKeyId(offer.quogRarity));
        LocalSettings::Add(GetWorldOfferCurrencyTypeKey(offer.worldId), EnumToKeyId(offer.currencyType));
        LocalSettings::Add(GetWorldOfferCurrencyKey(offer.worldId), offer.currencyAmount);
    }
    LocalSettings::Add(GetTimedOfferDurationKey(), duration);
    LocalSettings::Add(GetTimedOfferPrematurityNotificationOffsetKey(), prematurityNotificationOffset);
    LocalSettings::Add(GetTimedOfferMatchesBeforeFirstShowKey(), matchesPlayedBeforeFirtsAppearance);
    LocalSettings::Add(GetTimedOfferMatchesBeforeNextShowKey(), matchesPlayedBeforeEachNextAppearance);
    // The rarity appears only in the keys here, never as a value, so a timed offer's terms can be
    // found only by asking for its rarity.
    for (const TimedOfferRarity& rarity : rarities) {
        LocalSettings::Add(GetTimedOfferDiscountKey(rarity.quogRarity), rarity.discount);
        LocalSettings::Add(GetTimedOfferGameItemIdKey(rarity.quogRarity), rarity.gameItemId);
        LocalSettings::Add(GetTimedOfferCurrencyTypeKey(rarity.quogRarity), EnumToKeyId(rarity.currencyType));
        LocalSettings::Add(GetTimedOfferCurrencyKey(rarity.quogRarity), rarity.currencyAmount);
    }
}

// This reader and those below return what the store holds at the time of the call, with no range
// check, so a value changed after the load is seen at once.
int32_t OfferSettings::GetTimedOfferDuration() { return LocalSettings::GetInt(GetTimedOfferDurationKey()); }
int32_t OfferSettings::GetTimedOfferPrematurityNotificationOffset() {
    return LocalSettings::GetInt(GetTimedOfferPrematurityNotificationOffsetKey());
}
int32_t OfferSettings::GetTimedOfferMatchesBeforeFirstShow() { return LocalSettings::GetInt(GetTimedOfferMatchesBeforeFirstShowKey()); }
int32_t OfferSettings::GetTimedOfferMatchesBeforeNextShow() { return LocalSettings::GetInt(GetTimedOfferMatchesBeforeNextShowKey()); }
float OfferSettings::GetTimedOfferDiscount(QuogRarity rarity) { return LocalSettings::GetFloat(GetTimedOfferDiscountKey(rarity)); }
std::string OfferSettings::GetTimedOfferGameItemId(QuogRarity rarity) { return LocalSettings::GetString(GetTimedOfferGameItemIdKey(rarity)); }
CurrencyType OfferSettings::GetTimedOfferCurrencyType(QuogRarity rarity) {
    // An unreadable currency falls back to Soft, while the amount is read on its own and stays as
    // stored.
    return ReadEnumText(GetTimedOfferCurrencyTypeKey(rarity), CurrencyType::Soft);
}
int32_t OfferSettings::GetTimedOfferCurrencyAmount(QuogRarity rarity) { return LocalSettings::GetInt(GetTimedOfferCurrencyKey(rarity)); }

// Tells whether the world has a node among the world offers. Ask this before the getters below:
// the rarity and currency ones fall back to Common and Soft, which does not show that the offer is
// missing. It does not check that each term of the offer is there.
bool OfferSettings::HasWorldOffer(WorldID world) {
    const auto node = LocalSettings::GetEntry(GetWorldsOffersKey());
    if (!node) return false;
    // Must be the same text GetWorldOfferKey puts in the key, since the children are compared by
    // exact name.
    const std::string name = EnumToKeyId(world);
    for (const std::string& child : node->ChildKeys())
        if (child == name) return true;
    return false;
}
std::string OfferSettings::GetWorldOfferGameItemId(WorldID world) { return LocalSettings::GetString(GetWorldOfferGameItemIdKey(world)); }
float OfferSettings::GetWorldMilestonePercentage(WorldID world) { return LocalSettings::GetFloat(GetWorldOfferMilestonePercentageKey(world)); }
QuogRarity OfferSettings::GetWorldOfferRarity(WorldID world) { return ReadEnumText(GetWorldOfferQuogRarityKey(world), QuogRarity::Common); }
CurrencyType OfferSettings::GetWorldCurrencyType(WorldID world) { return ReadEnumText(GetWorldOfferCurrencyTypeKey(world), CurrencyType::Soft); }
int32_t OfferSettings::GetWorldCurrencyAmount(WorldID world) { return LocalSettings::GetInt(GetWorldOfferCurrencyKey(world)); }

// Lists the races of one rarity with their weights. If three races weigh 3, 1 and 2 and only the
// first and third have the rarity asked for, the result holds 3 and 2. The total to draw from is
// then 5, not 6, so it has to be summed from this list.
std::vector<std::pair<QuogRaceID, int>> OfferSettings::GetQuogsDistributionWeight(QuogRarity rarity) {
    std::vector<std::pair<QuogRaceID, int>> out;
    const auto node = LocalSettings::GetEntry(GetWeightsKey());
    if (!node) return out;
    for (const std::string& name : node->ChildKeys()) {
        const auto race = engine::EnumParse<QuogRaceID>(name);
        // The test of race comes first because the rarity lookup dereferences it. Child names that
        // are no known race are skipped, and a rarity with no race in the store gives an empty
        // list.
        if (race && QuogLoadingInfo::GetQuogRarity(*race) == rarity) out.emplace_back(*race, LocalSettings::GetInt(GetWeightKey(*race)));
    }
    return out;
}

// Keys of type Entry name a node whose children can be listed; the keys built below them carry the
// type of the value they hold.
KeyInfo OfferSettings::GetWeightsKey() { return {Type::Entry, s_rootSettingsId + ".weights"}; }
KeyInfo OfferSettings::GetWeightKey(QuogRaceID race) { return Child(GetWeightsKey(), Type::Int, EnumToKeyId(race)); }
KeyInfo OfferSettings::GetWorldsOffersKey() { return {Type::Entry, s_rootSettingsId + ".worldsOffers"}; }
// All terms of a world's offer hang under this node, so its last step is what HasWorldOffer looks
// for.
KeyInfo OfferSettings::GetWorldOfferKey(WorldID world) { return Child(GetWorldsOffersKey(), Type::Entry, EnumToKeyId(world)); }
KeyInfo OfferSettings::GetWorldOfferGameItemIdKey(WorldID world) { return Child(GetWorldOfferKey(world), Type::String, "gameItemId"); }
KeyInfo OfferSettings::GetWorldOfferMilestonePercentageKey(WorldID world) {
    return Child(GetWorldOfferKey(world), Type::Float, "milestonePercentage");
}
KeyInfo OfferSettings::GetWorldOfferQuogRarityKey(WorldID world) { return Child(GetWorldOfferKey(world), Type::String, "quogRarity"); }
KeyInfo OfferSettings::GetWorldOfferCurrencyTypeKey(WorldID world) { return Child(GetWorldOfferKey(world), Type::String, "currencyType"); }
// "currency" holds the amount; which currency it is stands beside it under "currencyType".
KeyInfo OfferSettings::GetWorldOfferCurrencyKey(WorldID world) { return Child(GetWorldOfferKey(world), Type::Int, "currency"); }
KeyInfo OfferSettings::GetTimedOffersKey() { return {Type::Entry, s_rootSettingsId + ".timedOffers"}; }
KeyInfo OfferSettings::GetTimedOfferDurationKey() { return Child(GetTimedOffersKey(), Type::Int, "duration"); }
KeyInfo OfferSettings::GetTimedOfferPrematurityNotificationOffsetKey() {
    return Child(GetTimedOffersKey(), Type::Int, "prematurityNotificationOffset");
}
// This spelling is part of the stored id, and it differs from the asset's member name for the same
// number. Changing it would cut off values set from elsewhere under this id.
KeyInfo OfferSettings::GetTimedOfferMatchesBeforeFirstShowKey() { return Child(GetTimedOffersKey(), Type::Int, "matchesBeforeFisrtShow"); }
KeyInfo OfferSettings::GetTimedOfferMatchesBeforeNextShowKey() { return Child(GetTimedOffersKey(), Type::Int, "matchesBeforeNextShow"); }
KeyInfo OfferSettings::GetTimedOfferRaritiesKey() { return Child(GetTimedOffersKey(), Type::Entry, "rarities"); }
// One node per rarity, two steps below the timed offers: timedOffers, then rarities, then the
// rarity's name. The terms common to all timed offers sit directly under timedOffers instead.
KeyInfo OfferSettings::GetTimedOfferRarityKey(QuogRarity rarity) { return Child(GetTimedOfferRaritiesKey(), Type::Entry, EnumToKeyId(rarity)); }
KeyInfo OfferSettings::GetTimedOfferDiscountKey(QuogRarity rarity) { return Child(GetTimedOfferRarityKey(rarity), Type::Float, "discount"); }
KeyInfo OfferSettings::GetTimedOfferGameItemIdKey(QuogRarity rarity) { return Child(GetTimedOfferRarityKey(rarity), Type::String, "gameItemId"); }
KeyInfo OfferSettings::GetTimedOfferCurrencyTypeKey(QuogRarity rarity) {
    return Child(GetTimedOfferRarityKey(rarity), Type::String, "currencyType");
}
KeyInfo OfferSettings::GetTimedOfferCurrencyKey(QuogRarity rarity) { return Child(GetTimedOfferRarityKey(rarity), Type::Int, "currency"); }

void RegisterOffersCatalogues() {
    RegisterSettingsLoader("Settings/OfferSettings", &OfferSettings::Load);
    // The star stands for the step that varies, the world here and the rarity in the last pattern.
    // The three patterns cover the three enum texts that ApplyToLocalSettings writes; if a step is
    // renamed in the key builders, the pattern has to follow, as nothing here ties the two
    // together.
    RemoteSettings::RegisterEnumIds<QuogRarity>("offers.worldsOffers.*.quogRarity");
    RemoteSettings::RegisterEnumIds<CurrencyType>("offers.worldsOffers.*.currencyType");
    RemoteSettings::RegisterEnumIds<CurrencyType>("offers.timedOffers.rarities.*.currencyType");
}

} // namespace Tarvik
