/*
 * Reads match, unit and camera tuning from JSON and spreads it over typed LocalSettings entries.
 * Load chains the two halves: FromJson fills a temporary object by field name, then
 * ApplyToLocalSettings copies each member to a key from Keys::Game. The object is gone after that,
 * and only the stored entries carry the values on. The two halves list the fields in different
 * orders, and just the order of the writes matters.
 */
#include "core/catalogues/GameSettings.h"

#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

// Starts from a default-built object and hands each member's current value to its reader as the
// fallback, so the header is the one place that holds defaults. An asset with nothing but
// "maxCamZoom": 9 gives a maxCamZoom of 9 and leaves minCamZoom at 3.
GameSettings GameSettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    using namespace AssetJson;
    GameSettings s;
    s.configId = ReadString(json, "configId", s.configId, asset);
    s.quogPointGenerationTime = ReadFloat(json, "quogPointGenerationTime", s.quogPointGenerationTime, asset);
    s.startingQuogPoints = ReadFloat(json, "startingQuogPoints", s.startingQuogPoints, asset);
    s.quogsVictoryAmount = ReadInt(json, "quogsVictoryAmount", s.quogsVictoryAmount, asset);
    s.defaultEnemiesAmount = ReadInt(json, "defaultEnemiesAmount", s.defaultEnemiesAmount, asset);
    s.upgradeSizeStep = ReadFloat(json, "upgradeSizeStep", s.upgradeSizeStep, asset);
    s.maximumHealthPoints = ReadFloat(json, "maximumHealthPoints", s.maximumHealthPoints, asset);
    s.upgradeHealthPoints = ReadFloat(json, "upgradeHealthPoints", s.upgradeHealthPoints, asset);
    s.suddenDeathTimer = ReadFloat(json, "suddenDeathTimer", s.suddenDeathTimer, asset);
    s.enableHaptics = ReadBool(json, "enableHaptics", s.enableHaptics, asset);
    s.spawnImpactCooldown = ReadFloat(json, "spawnImpactCooldown", s.spawnImpactCooldown, asset);
    s.tutorialReproductionRateMultiplier =
        ReadFloat(json, "tutorialReproductionRateMultiplier", s.tutorialReproductionRateMultiplier, asset);
    s.reproductionRateMultiplier = ReadFloat(json, "reproductionRateMultiplier", s.reproductionRateMultiplier, asset);
    s.camInertiaDampenFactor = ReadFloat(json, "camInertiaDampenFactor", s.camInertiaDampenFactor, asset);
    // The JSON name must match the asset's spelling letter for letter. Correcting it here alone
    // would make the lookup miss and leave the duration at its default of 2.
    s.infectionDurartion = ReadFloat(json, "infectionDurartion", s.infectionDurartion, asset);
    s.mapLimitLeftThreshold = ReadFloat(json, "mapLimitLeftThreshold", s.mapLimitLeftThreshold, asset);
    s.mapLimitRightThreshold = ReadFloat(json, "mapLimitRightThreshold", s.mapLimitRightThreshold, asset);
    s.mapLimitBottomThreshold = ReadFloat(json, "mapLimitBottomThreshold", s.mapLimitBottomThreshold, asset);
    s.mapLimitTopThreshold = ReadFloat(json, "mapLimitTopThreshold", s.mapLimitTopThreshold, asset);
    s.camAutoPanningFactor = ReadFloat(json, "camAutoPanningFactor", s.camAutoPanningFactor, asset);
    s.maxCamZoom = ReadFloat(json, "maxCamZoom", s.maxCamZoom, asset);
    s.minCamZoom = ReadFloat(json, "minCamZoom", s.minCamZoom, asset);
    s.suddenDeathActive = ReadBool(json, "suddenDeathActive", s.suddenDeathActive, asset);
    s.nightmareQuogsActive = ReadBool(json, "nightmareQuogsActive", s.nightmareQuogsActive, asset);
    s.nightmareQuogProbability = ReadFloat(json, "nightmareQuogProbability", s.nightmareQuogProbability, asset);
    // The "m_" prefix is part of the JSON field name here, unlike the other fields, so renaming
    // the member must not change this string.
    s.m_minQuogsConsumeBeforeShrink =
        ReadInt(json, "m_minQuogsConsumeBeforeShrink", s.m_minQuogsConsumeBeforeShrink, asset);
    return s;
}

void GameSettings::Load(std::string_view path) {
    // The path doubles as the asset name given to the readers for their messages.
    if (const auto* json = AssetJson::LoadAsset(path)) FromJson(*json, path).ApplyToLocalSettings();
}

// Maps members to store keys one by one. Several keys have another name than their member, so look
// here before searching for a setting by its field name. A new field needs a line in FromJson and
// one here; with the first alone it is parsed and then lost with the temporary object.
void GameSettings::ApplyToLocalSettings() const {
    namespace G = Keys::Game;
    // This order is the order of the "game" node's children.
    LocalSettings::Add(G::manaGenerationTime, quogPointGenerationTime);
    // The asset speaks of quog points where the keys speak of mana: startingQuogPoints ends up
    // under startMana, as quogPointGenerationTime does under manaGenerationTime.
    LocalSettings::Add(G::startMana, startingQuogPoints);
    LocalSettings::Add(G::quogsVictoryAmount, quogsVictoryAmount);
    LocalSettings::Add(G::defaultEnemiesAmount, defaultEnemiesAmount);
    // Quog and Camera keys sit one node deeper than the plain Game keys around them, and their
    // place in this sequence counts for the order as well.
    LocalSettings::Add(G::Quog::upgradeSizeStep, upgradeSizeStep);
    LocalSettings::Add(G::Quog::maximumHealthPoints, maximumHealthPoints);
    LocalSettings::Add(G::Quog::upgradeHealthPoints, upgradeHealthPoints);
    LocalSettings::Add(G::Quog::tutorialReproductionRateMultiplier, tutorialReproductionRateMultiplier);
    LocalSettings::Add(G::Quog::reproductionRateMultiplier, reproductionRateMultiplier);
    LocalSettings::Add(G::suddenDeathTimer, suddenDeathTimer);
    LocalSettings::Add(G::enableHaptics, enableHaptics);
    LocalSettings::Add(G::spawnImpactCooldown, spawnImpactCooldown);
    LocalSettings::Add(G::Camera::camInertiaDampenFactor, camInertiaDampenFactor);
    LocalSettings::Add(G::Camera::mapLimitLeftThreshold, mapLimitLeftThreshold);
    LocalSettings::Add(G::Camera::mapLimitRightThreshold, mapLimitRightThreshold);
    LocalSettings::Add(G::Camera::mapLimitBottomThreshold, mapLimitBottomThreshold);
    LocalSettings::Add(G::Camera::mapLimitTopThreshold, mapLimitTopThreshold);
    LocalSettings::Add(G::Camera::camAutoPanningFactor, camAutoPanningFactor);
    LocalSettings::Add(G::Camera::maxCamZoom, maxCamZoom);
    LocalSettings::Add(G::Camera::minCamZoom, minCamZoom);
    LocalSettings::Add(G::suddenDeathActive, suddenDeathActive);
    // The key uses the regular spelling while the member keeps the asset's one.
    LocalSettings::Add(G::infectionDuration, infectionDurartion);
    LocalSettings::Add(G::configId, configId);
    LocalSettings::Add(G::nightmareQuogsActive, nightmareQuogsActive);
    // Probability in the asset becomes chance in the key; the value is passed on unscaled, so the
    // default stays 0.4 and not 40.
    LocalSettings::Add(G::nightmareQuogChance, nightmareQuogProbability);
    LocalSettings::Add(G::minQuogsBeforeShrink, m_minQuogsConsumeBeforeShrink);
}

} // namespace Tarvik
