#pragma once
// The stage selection scene, "StageSelectScene", and the templates of the menus this screen
// owns: the world cards and their trophy-road pieces, the coming-soon card, the world icons,
// the world-unlock popup, the energy popup and the currency plate.
#include <string_view>

namespace Tarvik {

class StageSelection;

class StageSelectScene {
public:
    static constexpr const char* kName = "StageSelectScene";
    static constexpr std::string_view kCardTemplate = "UI/StageSelection/StageCard";
    static constexpr std::string_view kComingSoonTemplate = "UI/StageSelection/ComingSoonCard";
    static constexpr std::string_view kCardHolderTemplate = "UI/StageSelection/CardHolder";
    static constexpr std::string_view kChunkTemplate = "UI/StageSelection/StageChunk";
    static constexpr std::string_view kRewardTemplate = "UI/StageSelection/StageReward";
    static constexpr std::string_view kWorldUnlockPopupTemplate = "Popups/WorldUnlockPopup";
    // The world icons are "UI/StageIcons/" + the world's member name.
    static constexpr std::string_view kStageIconsPath = "UI/StageIcons/";

    // Every template of the stage selection, the energy popup, the currency plate and the
    // search screen; safe to call again.
    static void RegisterTemplates();
    // Registers "StageSelectScene" with its builder.
    static void Register();
    // What the scene's builder does.
    static StageSelection* Build();
};

} // namespace Tarvik
