#pragma once
// Match, unit and camera tuning, flattened under "game", "game.quog" and "game.camera".
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Tarvik {

class GameSettings {
public:
    std::string configId = "default_in_game";
    float quogPointGenerationTime = 1.4f;
    float startingQuogPoints = 1.8f;
    int32_t quogsVictoryAmount = 300;
    int32_t defaultEnemiesAmount = 2;

    float upgradeSizeStep = 0.5f;
    float maximumHealthPoints = 50;
    float upgradeHealthPoints = 10;
    float suddenDeathTimer = 300;
    bool enableHaptics = true;
    float spawnImpactCooldown = 1;
    float tutorialReproductionRateMultiplier = 1.5f;
    float reproductionRateMultiplier = 1;
    float camInertiaDampenFactor = 0.8f;
    float infectionDurartion = 2; // the asset field is spelled so

    float mapLimitLeftThreshold = 0;
    float mapLimitRightThreshold = 0;
    float mapLimitBottomThreshold = 0;
    float mapLimitTopThreshold = 0;
    float camAutoPanningFactor = 1;
    float maxCamZoom = 7;
    float minCamZoom = 3;

    bool suddenDeathActive = false;
    bool nightmareQuogsActive = true;
    float nightmareQuogProbability = 0.4f;
    int32_t m_minQuogsConsumeBeforeShrink = 3;

    // Absent fields keep their defaults; mistyped ones are logged and keep them too.
    static GameSettings FromJson(const nlohmann::json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;
};

} // namespace Tarvik
