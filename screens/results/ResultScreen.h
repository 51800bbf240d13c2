#pragma once
// The scene "ResultScene" and the templates of the result screen: the screen itself, the rate
// prompt "PopupRateMe" and "SocialValidationController". Layout, colours and texts come from
// the data assets under "Screens/Result/".
namespace Tarvik {

class EndGameController;

class ResultScreen {
public:
    static constexpr const char* kDataPath = "Screens/Result/ResultScreen";
    static constexpr const char* kRateMeDataPath = "Screens/Result/PopupRateMe";
    static constexpr const char* kSocialDataPath = "Screens/Result/SocialValidationController";

    // Safe to call again.
    static void RegisterTemplates();
    // Registers "ResultScene", which builds the screen.
    static void RegisterScene();
    // The screen in the scene being built: its canvas, the popup canvas and the controller.
    static EndGameController* Build();
};

} // namespace Tarvik
