/*
 * Turns the missions' JSON asset into entries of the settings store and reads those entries back
 * for callers. Load fills a local struct and hands it to ApplyToLocalSettings, after which the
 * struct is gone; the static readers see only what LocalSettings holds at the moment of the call.
 * Writer and readers meet in the key builders at the end, so both sides of a value must go through
 * the same builder. ReplaceInvalidValues works on stored entries, so it belongs after the load and
 * before the first draw of missions.
 */
#include "meta/missions/DailyMissionsSettings.h"

#include <climits>
#include <cmath>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/catalogues/AssetLists.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsHelper.h"
#include "core/settings/SettingsLoader.h"
#include "core/util/U.h"
#include "engine/core/NumberText.h"

namespace Tarvik {
namespace {

using Keys::Type;
using Settings::Helper::EnumToKeyId;
using Root = DailyMissionsSettings;

// Joins ids with a dot and takes the type from the caller; the parent's own type plays no part. A
// parent "dailyMissions.missions" with the name "goals" gives "dailyMissions.missions.goals".
KeyInfo Child(const KeyInfo& parent, Type type, const std::string& name) { return {type, parent.id + "." + name}; }

// The member names of a node that name members of E, in stored order.
template <class E>
std::vector<E> ChildEnums(const KeyInfo& node) {
    // The result comes from the names present in the store, not from the enum, so a member without
    // an entry is left out. A missing node gives an empty list, the same as a node with no
    // children.
    std::vector<E> out;
    const auto entry = LocalSettings::GetEntry(node);
    if (!entry) return out;
    // A name that is no member of E is passed over and the rest still count, so one unknown child
    // does not cost the caller the whole list.
    for (const std::string& name : entry->ChildKeys())
        if (const auto value = engine::EnumParse<E>(name)) out.push_back(*value);
    return out;
}

} // namespace

// ---- the asset ----

void DailyMissionsSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    // Without JSON nothing is applied, and the entries already in the store stay as they are.
    if (!json) return;
    const std::string asset(path);
    DailyMissionsSettings settings;
    // A cycle that ends up as 0 here is not rejected at load; ReplaceInvalidValues and
    // GetCycleDuration put the default in its place.
    settings.cycleDuration = AssetJson::ReadInt(*json, "cycleDuration", 0, asset);
    settings.prematurityNotificationOffset = AssetJson::ReadInt(*json, "prematurityNotificationOffset", 0, asset);
    settings.missionsByWorlds = AssetJson::ReadString(*json, "missionsByWorlds", "", asset);
    // A list that cannot be had becomes an empty one, so ApplyToLocalSettings simply writes no
    // entries for it. The lambda itself turns down no element: it returns a record each time.
    settings.currencyWeights =
        AssetJson::ReadRecordList<CurrencyWeight>(*json, "currencyWeights", asset, [&](const AssetJson::Json& item, const std::string& element) {
            const std::string name = asset + "." + element;
            // The outer braces build the optional, the inner ones the record. The values are
            // matched to the members by position, so their order must follow the declaration of
            // CurrencyWeight.
            return std::optional<CurrencyWeight>{{AssetJson::ReadEnum(item, "type", CurrencyType::Soft, name),
                                                  AssetJson::ReadInt(item, "weight", 0, name)}};
        }).value_or(std::vector<CurrencyWeight>{});
    settings.goalWeights =
        AssetJson::ReadRecordList<GoalWeight>(*json, "goalWeights", asset, [&](const AssetJson::Json& item, const std::string& element) {
            const std::string name = asset + "." + element;
            return std::optional<GoalWeight>{{AssetJson::ReadEnum(item, "type", GoalType::Undefined, name),
                                              AssetJson::ReadInt(item, "weight", 0, name)}};
        }).value_or(std::vector<GoalWeight>{});
    settings.rewards =
        AssetJson::ReadRecordList<Reward>(*json, "rewards", asset, [&](const AssetJson::Json& item, const std::string& element) {
            const std::string name = asset + "." + element;
            // Positional again: the two floats stand side by side and swapping them would still
            // compile, yet exchange the growth per goal size with the growth per world.
            return std::optional<Reward>{{AssetJson::ReadEnum(item, "currencyType", CurrencyType::Soft, name),
                                          AssetJson::ReadInt(item, "baseValue", 0, name),
                                          AssetJson::ReadFloat(item, "goalMultiplier", 0, name),
                                          AssetJson::ReadFloat(item, "worldProgressMultiplier", 0, name)}};
        }).value_or(std::vector<Reward>{});
    settings.missions =
        AssetJson::ReadRecordList<Mission>(*json, "missions", asset, [&](const AssetJson::Json& item, const std::string& element) {
            const std::string name = asset + "." + element;
            Mission mission;
            mission.dailyMissionId = AssetJson::ReadEnum(item, "dailyMissionId", DailyMissionId::Undefined, name);
            mission.description = AssetJson::ReadString(item, "description", "", name);
            mission.baseWeight = AssetJson::ReadInt(item, "baseWeight", 0, name);
            mission.triggerWeight = AssetJson::ReadInt(item, "triggerWeight", 0, name);
            // Goals are a list inside each mission, so the element path grows by one more step:
            // the asset, the mission's element, then the goal's element.
            mission.goals = AssetJson::ReadRecordList<Goal>(item, "goals", name, [&](const AssetJson::Json& goal, const std::string& e) {
                                return std::optional<Goal>{{AssetJson::ReadEnum(goal, "type", GoalType::Undefined, name + "." + e),
                                                            AssetJson::ReadInt(goal, "value", 0, name + "." + e)}};
                            }).value_or(std::vector<Goal>{});
            return std::optional<Mission>{std::move(mission)};
        }).value_or(std::vector<Mission>{});
    settings.refreshable = AssetJson::ReadBool(*json, "refreshable", false, asset);
    settings.refreshCurrencyType = AssetJson::ReadEnum(*json, "refreshCurrencyType", CurrencyType::Soft, asset);
    settings.refreshPrice = AssetJson::ReadInt(*json, "refreshPrice", 0, asset);
    // The store is touched only here, once the whole asset has been read into the local struct.
    settings.ApplyToLocalSettings();
}

// Writes each value under the key its reader will ask for. List records carry their enum in the
// key rather than in the value, so two records with the same enum address the same entry.
void DailyMissionsSettings::ApplyToLocalSettings() const {
    LocalSettings::Add(GetCycleDurationKey(), cycleDuration);
    LocalSettings::Add(GetPrematurityNotificationOffsetKey(), prematurityNotificationOffset);
    LocalSettings::Add(GetMissionsByWorldsKey(), missionsByWorlds);
    for (const GoalWeight& goal : goalWeights) LocalSettings::Add(GetGoalWeightKey(goal.type), goal.weight);
    for (const CurrencyWeight& currency : currencyWeights) LocalSettings::Add(GetCurrencyWeightKey(currency.type), currency.weight);
    // One reward record spreads over three separate entries, which GetReward gathers again by
    // currency.
    for (const Reward& reward : rewards) {
        LocalSettings::Add(GetRewardBaseKey(reward.currencyType), reward.baseValue);
        LocalSettings::Add(GetRewardGoalMultiplierKey(reward.currencyType), reward.goalMultiplier);
        LocalSettings::Add(GetRewardWorldProgressMultiplierKey(reward.currencyType), reward.worldProgressMultiplier);
    }
    for (const Mission& mission : missions) {
        LocalSettings::Add(GetDailyMissionDesciptionKey(mission.dailyMissionId), mission.description);
        LocalSettings::Add(GetDailyMissionBaseWeightKey(mission.dailyMissionId), mission.baseWeight);
        LocalSettings::Add(GetDailyMissionTriggerWeightKey(mission.dailyMissionId), mission.triggerWeight);
        // The goal size is part of the key and only its value is stored. A mission with an empty
        // goals list writes its other three entries but no goal.
        for (const Goal& goal : mission.goals) LocalSettings::Add(GetDailyMissionGoalKey(mission.dailyMissionId, goal.type), goal.value);
    }
    LocalSettings::Add(GetRefreshableKey(), refreshable);
    // Stored as the enum's name, since the key is of type String; GetRefreshPrice turns the text
    // back into the enum.
    LocalSettings::Add(GetRefreshCurrencyTypeKey(), engine::EnumName(refreshCurrencyType));
    LocalSettings::Add(GetRefreshPriceKey(), refreshPrice);
}

// ---- start-up checks ----

std::optional<std::map<int, int>> DailyMissionsSettings::ParseMissionsByWorlds(std::string_view text) {
    // Reads an object such as {"1":3,"2":4} into the map 1 to 3, 2 to 4. One bad member makes the
    // whole text invalid: the counts read before it are dropped with it.
    std::map<int, int> counts;
    // Must come before the parse, which takes empty input for an error; here it is a valid text
    // without counts.
    if (text.empty()) return counts;
    // The last argument turns off exceptions: a syntax error comes back as a discarded value,
    // tested on the next line.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    for (const auto& [name, value] : json.items()) {
        // Digits only, nine at most: the largest name, 999999999, fits an int, so std::stoi below
        // cannot throw. Signs, spaces and decimal points are refused too.
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        // The range is tested as long long before the value is narrowed to int. A count written as
        // 3.0 is a float to the parser and is refused.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > INT_MAX) return std::nullopt;
        // Leading zeros vanish in the conversion, so "03" and "3" share one slot and the one
        // visited later stays.
        counts[std::stoi(name)] = value.get<int>();
    }
    return counts;
}

void DailyMissionsSettings::ReplaceInvalidValues() {
    // Read past the typed cache: an earlier read of a missing id would hide the replacement.
    const Settings::Value cycleValue = LocalSettings::GetRawValue(GetCycleDurationKey());
    // get_if gives null when the value holds another type, so an entry that is not an int is
    // handled, and logged, like one that is missing.
    const int32_t* cycle = std::get_if<int32_t>(&cycleValue);
    if (!cycle || *cycle <= 0) {
        U::LogError(GetCycleDurationKey().id + " is " + (cycle ? std::to_string(*cycle) : std::string("missing")) +
                    ": a mission cycle must be positive; " + std::to_string(kDefaultCycleDuration) + " s are used");
        // AddIfAbsent because this branch also covers a key with no entry yet.
        LocalSettings::Update(GetCycleDurationKey(), kDefaultCycleDuration, LocalSettings::UpdateMode::AddIfAbsent);
    }
    const Settings::Value countsValue = LocalSettings::GetRawValue(GetMissionsByWorldsKey());
    const std::string* counts = std::get_if<std::string>(&countsValue);
    // Only a text that is present and does not parse is replaced; an entry that is missing or not
    // a string is left alone.
    if (counts && !ParseMissionsByWorlds(*counts)) {
        U::LogError(GetMissionsByWorldsKey().id + " is not a JSON object of mission counts (\"" + *counts +
                    "\"): one mission per unlocked world is used");
        // OnlyUpdate is enough: the text was just read from this entry, so it exists.
        LocalSettings::Update(GetMissionsByWorldsKey(), std::string(), LocalSettings::UpdateMode::OnlyUpdate);
    }
}

// ---- readers ----

int DailyMissionsSettings::GetMissionsNumber(int unlockedWorlds) {
    // Parsed anew on each call, so a text changed after start-up takes effect at once, and one
    // that became invalid falls back to the number of worlds. With {"1":3,"2":4}, two worlds give
    // 4 missions and five worlds give 5.
    const auto counts = ParseMissionsByWorlds(LocalSettings::GetString(GetMissionsByWorldsKey()));
    if (!counts) return unlockedWorlds;
    const auto it = counts->find(unlockedWorlds);
    return it == counts->end() ? unlockedWorlds : it->second;
}

int DailyMissionsSettings::GetCycleDuration() {
    // Never a cycle that would stall the reset grid, even before the start-up check ran.
    const int cycle = LocalSettings::GetInt(GetCycleDurationKey());
    return cycle > 0 ? cycle : kDefaultCycleDuration;
}
int DailyMissionsSettings::GetPrematurityNotificationOffset() { return LocalSettings::GetInt(GetPrematurityNotificationOffsetKey()); }

std::vector<DailyMissionId> DailyMissionsSettings::GetDailyMissionIds() { return ChildEnums<DailyMissionId>(GetDailyMissionsKey()); }

std::vector<std::pair<GoalType, int>> DailyMissionsSettings::GetGoalsWeights() {
    // The weights are passed on as stored, without dropping zeros or checking the sum; that is
    // left to whoever draws with them.
    std::vector<std::pair<GoalType, int>> out;
    for (GoalType goal : ChildEnums<GoalType>(GetGoalWeightsKey())) out.emplace_back(goal, LocalSettings::GetInt(GetGoalWeightKey(goal)));
    return out;
}

std::vector<std::pair<CurrencyType, int>> DailyMissionsSettings::GetCurrenciesWeights() {
    std::vector<std::pair<CurrencyType, int>> out;
    for (CurrencyType currency : ChildEnums<CurrencyType>(GetCurrencyWeightsKey()))
        out.emplace_back(currency, LocalSettings::GetInt(GetCurrencyWeightKey(currency)));
    return out;
}

std::vector<std::pair<GoalType, int>> DailyMissionsSettings::GetDailyMissionGoals(DailyMissionId id) {
    std::vector<std::pair<GoalType, int>> out;
    for (GoalType goal : ChildEnums<GoalType>(GetDailyMissionGoalsKey(id)))
        out.emplace_back(goal, LocalSettings::GetInt(GetDailyMissionGoalKey(id, goal)));
    return out;
}

int DailyMissionsSettings::GetDailyMissionGoal(DailyMissionId id, GoalType goalType) {
    // Goes through the kind's stored goals, so a size the kind does not offer ends in 0. A stored
    // goal of 0 looks the same to the caller.
    for (const auto& [goal, value] : GetDailyMissionGoals(id))
        if (goal == goalType) return value;
    return 0;
}

int DailyMissionsSettings::GetDailyMissionBaseWeight(DailyMissionId id) { return LocalSettings::GetInt(GetDailyMissionBaseWeightKey(id)); }
std::string DailyMissionsSettings::GetDailyMissionDescription(DailyMissionId id) {
    return LocalSettings::GetString(GetDailyMissionDesciptionKey(id));
}

// With base 10, goal multiplier 2 and world multiplier 1.5, a goal type of value 3 at three worlds
// gives 2^2 x 10 x 1.5^2 = 90.
int DailyMissionsSettings::GetReward(CurrencyType currency, GoalType goalType, int unlockedWorlds) {
    // The float multipliers are taken as written (1.1, not 1.10000002), so a product that is a
    // half in the data rounds to even rather than up.
    const auto asWritten = [](const KeyInfo& key) { return std::stod(engine::NumberText::Decimal(LocalSettings::GetFloat(key))); };
    const double base = LocalSettings::GetInt(GetRewardBaseKey(currency));
    const double goalMultiplier = asWritten(GetRewardGoalMultiplierKey(currency));
    const double worldMultiplier = asWritten(GetRewardWorldProgressMultiplierKey(currency));
    // Both exponents start at zero, so a goal type of value 1 with one world unlocked pays exactly
    // the base. With no world unlocked the exponent is -1 and the world multiplier divides
    // instead.
    const double amount = std::pow(goalMultiplier, static_cast<int>(goalType) - 1) * base * std::pow(worldMultiplier, unlockedWorlds - 1);
    // Rounded once, on the full product: 4.5 becomes 4 and 7.5 becomes 8. Rounding the factors
    // earlier would let the error grow with each world.
    return static_cast<int>(engine::NumberText::RoundHalfToEven(amount));
}

bool DailyMissionsSettings::IsRefreshable() { return LocalSettings::GetBool(GetRefreshableKey()); }

std::pair<CurrencyType, int> DailyMissionsSettings::GetRefreshPrice() {
    const CurrencyType currency = Settings::Helper::EnumFromValue<CurrencyType>(LocalSettings::GetString(GetRefreshCurrencyTypeKey()));
    return {currency, LocalSettings::GetInt(GetRefreshPriceKey())};
}

// ---- keys ----

KeyInfo DailyMissionsSettings::GetCycleDurationKey() { return {Type::Int, s_rootSettingsId + ".cycleDuration"}; }
KeyInfo DailyMissionsSettings::GetPrematurityNotificationOffsetKey() { return {Type::Int, s_rootSettingsId + ".prematurityNotificationOffset"}; }
KeyInfo DailyMissionsSettings::GetMissionsByWorldsKey() { return {Type::String, s_rootSettingsId + ".missionsByWorlds"}; }
// The stored node is "goalWeight", while the asset's list is "goalWeights"; ids do not simply
// follow the asset's member names.
KeyInfo DailyMissionsSettings::GetGoalWeightsKey() { return {Type::Entry, s_rootSettingsId + ".goalWeight"}; }
KeyInfo DailyMissionsSettings::GetGoalWeightKey(GoalType goalType) { return Child(GetGoalWeightsKey(), Type::Int, EnumToKeyId(goalType)); }
KeyInfo DailyMissionsSettings::GetCurrencyWeightsKey() { return {Type::Entry, s_rootSettingsId + ".currencyWeight"}; }
KeyInfo DailyMissionsSettings::GetCurrencyWeightKey(CurrencyType currency) {
    return Child(GetCurrencyWeightsKey(), Type::Int, EnumToKeyId(currency));
}
KeyInfo DailyMissionsSettings::GetDailyMissionsKey() { return {Type::Entry, s_rootSettingsId + ".missions"}; }
// The node of one kind, and the parent of its description, weights and goals. Its last step must
// be a name that EnumParse accepts, or GetDailyMissionIds would not list the kind.
KeyInfo DailyMissionsSettings::GetDailyMissionKey(DailyMissionId id) { return Child(GetDailyMissionsKey(), Type::Entry, EnumToKeyId(id)); }
KeyInfo DailyMissionsSettings::GetDailyMissionDesciptionKey(DailyMissionId id) { return Child(GetDailyMissionKey(id), Type::String, "description"); }
KeyInfo DailyMissionsSettings::GetDailyMissionBaseWeightKey(DailyMissionId id) { return Child(GetDailyMissionKey(id), Type::Int, "baseWeight"); }
KeyInfo DailyMissionsSettings::GetDailyMissionTriggerWeightKey(DailyMissionId id) {
    return Child(GetDailyMissionKey(id), Type::Int, "triggerWeight");
}
KeyInfo DailyMissionsSettings::GetDailyMissionGoalsKey(DailyMissionId id) { return Child(GetDailyMissionKey(id), Type::Entry, "goals"); }
// The deepest key, of the form dailyMissions.missions.<kind>.goals.<size>. Its parent is the node
// GetDailyMissionGoals lists to find the sizes.
KeyInfo DailyMissionsSettings::GetDailyMissionGoalKey(DailyMissionId id, GoalType goalType) {
    return Child(GetDailyMissionGoalsKey(id), Type::Int, EnumToKeyId(goalType));
}
// No dot between "rewards" and the currency: the data spells it so.
KeyInfo DailyMissionsSettings::GetRewardBaseKey(CurrencyType currency) {
    // The currency is fused into the step, as in dailyMissions.rewards<currency>.base, so the
    // rewards have no node of their own that could be listed. The asset's "baseValue" is stored as
    // "base".
    return {Type::Int, s_rootSettingsId + ".rewards" + EnumToKeyId(currency) + ".base"};
}
KeyInfo DailyMissionsSettings::GetRewardGoalMultiplierKey(CurrencyType currency) {
    return {Type::Float, s_rootSettingsId + ".rewards" + EnumToKeyId(currency) + ".goalMultiplier"};
}
KeyInfo DailyMissionsSettings::GetRewardWorldProgressMultiplierKey(CurrencyType currency) {
    return {Type::Float, s_rootSettingsId + ".rewards" + EnumToKeyId(currency) + ".worldProgressMultiplier"};
}
KeyInfo DailyMissionsSettings::GetRefreshableKey() { return {Type::Bool, s_rootSettingsId + ".refreshable"}; }
KeyInfo DailyMissionsSettings::GetRefreshCurrencyTypeKey() { return {Type::String, s_rootSettingsId + ".refreshCurrencyType"}; }
KeyInfo DailyMissionsSettings::GetRefreshPriceKey() { return {Type::Int, s_rootSettingsId + ".refreshPrice"}; }

void RegisterDailyMissionsCatalogues() { RegisterSettingsLoader("Settings/DailyMissionsSettings", &DailyMissionsSettings::Load); }

} // namespace Tarvik
