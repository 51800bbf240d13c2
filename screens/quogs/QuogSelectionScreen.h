#pragma once
// Builds "QuogSelectionScene" (the carousel of creature cards, the upgrade area under it, the
// way back to stage selection, and the popup canvas) and registers the templates its
// controller and popups are made from: the selection cards per rarity, the coming-soon card,
// the information, upgrade and unlock popups with their list pieces. Also registers the creature UI pieces'
// templates (menu models, short and information cards) that other screens show.
namespace Tarvik {

class QuogSelectionController;

class QuogSelectionScreen {
public:
    static constexpr const char* kSceneName = "QuogSelectionScene";
    static constexpr const char* kCardItemTemplate = "QuogCards/CarouselItem";
    static constexpr const char* kComingSoonTemplate = "QuogCards/ComingSoon";
    static constexpr const char* kInfoPopupTemplate = "Popups/QuogInfoPopup";
    static constexpr const char* kUpgradePopupTemplate = "Popups/UpgradeQuogPopup";
    static constexpr const char* kGroupTitleTemplate = "UI/QuogInfo/UpgradeGroupTitle";
    static constexpr const char* kUpgradeItemTemplate = "UI/QuogInfo/UpgradeItem";
    static constexpr const char* kLockedUpgradesTemplate = "UI/QuogInfo/LockedUpgrades";

    // Safe to call again.
    static void RegisterTemplates();
    // Registers the scene with its builder.
    static void RegisterScene();
    // The screen in the scene being built; its controller.
    static QuogSelectionController* Build();
};

} // namespace Tarvik
