#pragma once
// The tutorial steps in the order a new player meets them. Read from the asset database,
// never copied into the settings store.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/catalogues/MatchSettings.h"
#include "core/settings/AssetJson.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/EnumNames.h"

namespace Tarvik {

// Which screen (or the match) runs a tutorial step.
enum class ProcessorType : int32_t {
    StageSelectionScreen = 0,
    Gameplay = 1,
    QuogSelectionScreen = 2,
    ShopScreen = 3,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::ProcessorType, {StageSelectionScreen, "StageSelectionScreen"}, {Gameplay, "Gameplay"},
                  {QuogSelectionScreen, "QuogSelectionScreen"}, {ShopScreen, "ShopScreen"})

namespace Tarvik {

struct TutorialSettings {
    std::shared_ptr<const engine::ObjectTemplateAsset> tutorialProcessor;
    // The arena of a match step.
    std::shared_ptr<const engine::ObjectTemplateAsset> arena;
    // None for steps that play no match.
    std::shared_ptr<const MatchSettings> matchSettings;
    ProcessorType processorType = ProcessorType::StageSelectionScreen;
    bool ignoreResultScreen = false;
    int32_t forcedTrophiesWon = 0;
    int32_t forcedSoftCurrencyWon = 0;

    bool IsStageSelectionTutorial() const { return processorType == ProcessorType::StageSelectionScreen; }
    bool IsQuogSelectionTutorial() const { return processorType == ProcessorType::QuogSelectionScreen; }
    bool IsGameplayTutorial() const { return processorType == ProcessorType::Gameplay; }
    bool IsShopTutorial() const { return processorType == ProcessorType::ShopScreen; }

    // `matchSettings` is the resource path of a match-settings asset.
    static TutorialSettings FromJson(const AssetJson::Json& json, std::string_view asset);
};

struct TutorialDatabase {
    std::vector<std::shared_ptr<const TutorialSettings>> tutorials;

    // `tutorials` lists the resource paths of the step assets. A missing database (logged)
    // answers an empty one; a missing step is logged and left out.
    static TutorialDatabase Load(std::string_view path);
};

} // namespace Tarvik
