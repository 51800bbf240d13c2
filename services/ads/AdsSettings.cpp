/*
 * Carries ad placement tuning from a JSON asset into LocalSettings and reads it back for callers.
 * Load fills a temporary AdsSettings, and ApplyToLocalSettings writes its fields out under the ids
 * built by the key functions at the end. The static getters go back to LocalSettings through the
 * same key functions, so the temporary is not needed after Load returns. Writer and reader stay in
 * step as long as both take their ids from those functions.
 */
#include "services/ads/AdsSettings.h"

#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/EnumNames.h"

namespace Tarvik {
namespace {
using Keys::Type;
using AssetJson::Json;

// Gives a nested object to read from even when the field yields none: the shared empty object
// makes every later read fall back to its default. The result refers either into parent or to the
// static, so it must not be used after parent is gone.
const Json& Object(const Json& parent, std::string_view field, const std::string& asset) {
    static const Json empty = Json::object();
    const Json* found = AssetJson::ReadObject(parent, field, asset);
    return found ? *found : empty;
}
} // namespace

// Reads into a local object first and publishes at the very end, so LocalSettings is not touched
// while fields are still being parsed.
void AdsSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    // Without the asset nothing is written, and LocalSettings keeps what it held before.
    if (!json) return;
    const std::string asset(path);
    AdsSettings settings;

    const Json& main = Object(*json, "m_mainScreenPlacement", asset);
    const std::string mainName = asset + ".m_mainScreenPlacement";
    settings.m_mainScreenPlacement.available = AssetJson::ReadBool(main, "available", false, mainName);
    const std::string currency = AssetJson::ReadString(main, "currencyType", "", mainName);
    settings.m_mainScreenPlacement.currencyType = engine::EnumParse<CurrencyType>(currency);
    // An absent field is a valid way to say "no currency" and stays quiet here. A field that is
    // present but names no CurrencyType is logged, and the placement loads without a currency.
    if (!settings.m_mainScreenPlacement.currencyType && main.contains("currencyType"))
        AssetJson::LogBadField(mainName, "currencyType", "a currency name");
    settings.m_mainScreenPlacement.currencyReward = AssetJson::ReadInt(main, "currencyReward", 0, mainName);
    settings.m_mainScreenPlacement.sequenceLength = AssetJson::ReadInt(main, "sequenceLength", 0, mainName);

    const Json& result = Object(*json, "m_resultScreenPlacement", asset);
    const std::string resultName = asset + ".m_resultScreenPlacement";
    settings.m_resultScreenPlacement.available = AssetJson::ReadBool(result, "available", false, resultName);
    settings.m_resultScreenPlacement.multiplier = AssetJson::ReadFloat(result, "multiplier", 1, resultName);

    const Json& refresh = Object(*json, "m_refreshMissionPlacement", asset);
    // This placement has a single flag, so it is kept as a plain bool rather than a struct.
    settings.m_refreshMissionPlacement = AssetJson::ReadBool(refresh, "available", false, asset + ".m_refreshMissionPlacement");

    const Json& multiply = Object(*json, "m_multiplyMissionPlacement", asset);
    const std::string multiplyName = asset + ".m_multiplyMissionPlacement";
    settings.m_multiplyMissionPlacement.available = AssetJson::ReadBool(multiply, "available", false, multiplyName);
    settings.m_multiplyMissionPlacement.percentage = AssetJson::ReadFloat(multiply, "percentage", 0, multiplyName);
    // A null list, like an empty one, leaves multipliers empty.
    if (const Json* list = AssetJson::ReadArray(multiply, "multipliers", multiplyName))
        for (const Json& entry : *list) {
            // An entry that is not an object gets an empty goal, the same as one without a
            // goalType, so one test below handles both.
            const std::string goal = entry.is_object() ? AssetJson::ReadString(entry, "goalType", "", multiplyName) : "";
            if (goal.empty()) {
                // A bad entry is logged and skipped, and the rest still load: a list holding a
                // valid goal with multiplier 2 followed by the bare number 5 keeps the goal and
                // logs once. The goal must not be empty because it becomes the last part of the
                // settings id.
                AssetJson::LogBadField(multiplyName, "multipliers", "entries with a goalType");
                continue;
            }
            // A listed goal without a multiplier gets 1, whereas GetMultiplyMissionMultiplier
            // gives 0 for a goal that is not listed.
            settings.m_multiplyMissionPlacement.multipliers.push_back(
                {goal, AssetJson::ReadFloat(entry, "multiplier", 1, multiplyName)});
        }
    settings.ApplyToLocalSettings();
}

void AdsSettings::ApplyToLocalSettings() const {
    LocalSettings::Add(GetMainScreenPlacementAvailabilityKey(), m_mainScreenPlacement.available);
    // The currency is stored by its enum name, which GetMainScreenPlacement parses back into the
    // optional.
    LocalSettings::Add(GetMainScreenPlacementCurrencyTypeKey(),
                       m_mainScreenPlacement.currencyType ? engine::EnumName(*m_mainScreenPlacement.currencyType) : std::string());
    LocalSettings::Add(GetMainScreenPlacementCurrencyRewardKey(), m_mainScreenPlacement.currencyReward);
    LocalSettings::Add(GetMainScreenPlacementSequenceLengthKey(), m_mainScreenPlacement.sequenceLength);
    LocalSettings::Add(GetResultScreenPlacementAvailabilityKey(), m_resultScreenPlacement.available);
    LocalSettings::Add(GetResultScreenPlacementMultiplierKey(), m_resultScreenPlacement.multiplier);
    LocalSettings::Add(GetRefreshMissionPlacementAvailabilityKey(), m_refreshMissionPlacement);
    LocalSettings::Add(GetMultiplyMissionPlacementAvailabilityKey(), m_multiplyMissionPlacement.available);
    LocalSettings::Add(GetMultiplyMissionPlacementPercentageyKey(), m_multiplyMissionPlacement.percentage);
    // Each goal gets a Float key of its own, so GetMultiplyMissionPlacement can rebuild the list
    // from the child keys without a separate index.
    for (const auto& entry : m_multiplyMissionPlacement.multipliers)
        LocalSettings::Add(GetMultiplyMissionPlacementMultiplierKey(entry.goalType), entry.multiplier);
}

// The braces fill the struct by position, so these reads must follow the order of the fields in
// MainScreenPlacement.
AdsSettings::MainScreenPlacement AdsSettings::GetMainScreenPlacement() {
    return {LocalSettings::GetBool(GetMainScreenPlacementAvailabilityKey()),
            engine::EnumParse<CurrencyType>(LocalSettings::GetString(GetMainScreenPlacementCurrencyTypeKey())),
            LocalSettings::GetInt(GetMainScreenPlacementCurrencyRewardKey()),
            LocalSettings::GetInt(GetMainScreenPlacementSequenceLengthKey())};
}

AdsSettings::ResultScreenPlacement AdsSettings::GetResultScreenPlacement() {
    return {LocalSettings::GetBool(GetResultScreenPlacementAvailabilityKey()),
            LocalSettings::GetFloat(GetResultScreenPlacementMultiplierKey())};
}

bool AdsSettings::GetRefreshMissionPlacement() { return LocalSettings::GetBool(GetRefreshMissionPlacementAvailabilityKey()); }

AdsSettings::MultiplyMissionPlacement AdsSettings::GetMultiplyMissionPlacement() {
    MultiplyMissionPlacement placement;
    placement.available = LocalSettings::GetBool(GetMultiplyMissionPlacementAvailabilityKey());
    placement.percentage = LocalSettings::GetFloat(GetMultiplyMissionPlacementPercentageyKey());
    // No entry under the multipliers key means no goals, and the list stays empty. Otherwise each
    // child's name is taken as the goal type and put back into the key to read its value.
    if (const auto node = LocalSettings::GetEntry(GetMultiplyMissionPlacementMultipliersKey()))
        for (const std::string& goal : node->ChildKeys())
            placement.multipliers.push_back({goal, LocalSettings::GetFloat(GetMultiplyMissionPlacementMultiplierKey(goal))});
    return placement;
}

float AdsSettings::GetMultiplyMissionMultiplier(std::string_view goalType) {
    // The loop's reference to a member of the returned temporary keeps the whole temporary alive
    // until the loop ends. The list is rebuilt from LocalSettings on each call, and the first
    // match wins.
    for (const auto& entry : GetMultiplyMissionPlacement().multipliers)
        if (entry.goalType == goalType) return entry.multiplier;
    return 0;
}

// Ids grow from parent to child: "ads" becomes "ads.placements", then "ads.placements.mainScreen",
// then "ads.placements.mainScreen.available". Changing one segment moves everything below it. The
// Type of each leaf has to match the getter used on it, such as Type::Bool with GetBool.
KeyInfo AdsSettings::GetPlacementsKey() { return {Type::Entry, s_rootSettingsId + ".placements"}; }
KeyInfo AdsSettings::GetMainScreenPlacementKey() { return {Type::Entry, GetPlacementsKey().id + ".mainScreen"}; }
KeyInfo AdsSettings::GetMainScreenPlacementAvailabilityKey() { return {Type::Bool, GetMainScreenPlacementKey().id + ".available"}; }
KeyInfo AdsSettings::GetMainScreenPlacementCurrencyTypeKey() { return {Type::String, GetMainScreenPlacementKey().id + ".currencyType"}; }
KeyInfo AdsSettings::GetMainScreenPlacementCurrencyRewardKey() { return {Type::Int, GetMainScreenPlacementKey().id + ".currencyReward"}; }
KeyInfo AdsSettings::GetMainScreenPlacementSequenceLengthKey() { return {Type::Int, GetMainScreenPlacementKey().id + ".sequenceLength"}; }
KeyInfo AdsSettings::GetResultScreenPlacementKey() { return {Type::Entry, GetPlacementsKey().id + ".resultScreen"}; }
KeyInfo AdsSettings::GetResultScreenPlacementAvailabilityKey() { return {Type::Bool, GetResultScreenPlacementKey().id + ".available"}; }
KeyInfo AdsSettings::GetResultScreenPlacementMultiplierKey() { return {Type::Float, GetResultScreenPlacementKey().id + ".multiplier"}; }
KeyInfo AdsSettings::GetRefreshMissionPlacementKey() { return {Type::Entry, GetPlacementsKey().id + ".refreshMission"}; }
KeyInfo AdsSettings::GetRefreshMissionPlacementAvailabilityKey() { return {Type::Bool, GetRefreshMissionPlacementKey().id + ".available"}; }
KeyInfo AdsSettings::GetMultiplyMissionPlacementKey() { return {Type::Entry, GetPlacementsKey().id + ".multiplyMission"}; }
KeyInfo AdsSettings::GetMultiplyMissionPlacementAvailabilityKey() { return {Type::Bool, GetMultiplyMissionPlacementKey().id + ".available"}; }
KeyInfo AdsSettings::GetMultiplyMissionPlacementPercentageyKey() { return {Type::Float, GetMultiplyMissionPlacementKey().id + ".percentage"}; }
KeyInfo AdsSettings::GetMultiplyMissionPlacementMultipliersKey() { return {Type::Entry, GetMultiplyMissionPlacementKey().id + ".multipliers"}; }
// The goal type is appended as it stands, giving "ads.placements.multiplyMission.multipliers."
// followed by the goal.
KeyInfo AdsSettings::GetMultiplyMissionPlacementMultiplierKey(std::string_view goalType) {
    return {Type::Float, GetMultiplyMissionPlacementMultipliersKey().id + "." + std::string(goalType)};
}

void RegisterAdsCatalogues() { RegisterSettingsLoader("Settings/AdsSettings", &AdsSettings::Load); }

} // namespace Tarvik
