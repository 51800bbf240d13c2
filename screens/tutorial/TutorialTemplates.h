#pragma once
// The tutorial's object templates: the twelve step templates (the step, its canvas with the
// dark overlay, highlights and tooltips), the step popups, the pointing hand, the finger hint
// and the leaf hint; and the hooks through which the meta-game object starts and ends steps.
namespace Tarvik {

class TutorialTemplates {
public:
    static constexpr const char* kStepPrefix = "Tutorial/Steps/";
    static constexpr const char* kWelcomePopup = "Tutorial/Popups/Welcome";
    static constexpr const char* kReproducePopup = "Tutorial/Popups/Reproduce";
    static constexpr const char* kEatPopup = "Tutorial/Popups/Eat";
    static constexpr const char* kWinPopup = "Tutorial/Popups/Win";
    static constexpr const char* kWelcomeMenuPopup = "Tutorial/Popups/WelcomeMenu";
    static constexpr const char* kImpulsePopup = "Tutorial/Popups/Impulse";
    static constexpr const char* kFinalPopup = "Tutorial/Popups/NewQuog";
    static constexpr const char* kLeafHint = "Tutorial/LeafHint";
    // Above the screens' own canvases, below their popup canvas.
    static constexpr int kCanvasSortOrder = 60;

    // Every template above, under "Tutorial/Steps/Tutorial1" ... "Tutorial12" for the steps.
    static void RegisterTemplates();
    // MetagameHooks: a step object from a template is started (Init) or ended (Deinitialize).
    static void InstallHooks();
};

} // namespace Tarvik
