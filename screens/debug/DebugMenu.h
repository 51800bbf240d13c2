#pragma once
// The debug menu: a centred, scrolling column of buttons drawn with the debug GUI while its
// object is active, each one changing saved state, the tutorial, currencies, energy or the
// running match. "Restart" forgets the analytics controller and loads "BootScene".
//
// [SECTION] buttons  [SECTION] actions  [SECTION] drawing
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class DebugMenu : public engine::Component {
public:
    // [SECTION] buttons
    struct Button {
        std::string label;
        std::function<void(DebugMenu&)> onClick;
    };
    static constexpr const char* kClearAllDataLabel = "Clear All Saved Data";
    // Top to bottom.
    static const std::vector<Button>& Buttons();
    // What a click on the button of that label does; false when no button has it.
    bool Press(std::string_view label);

    // Forgets every manager start-up builds, so the next start-up builds them anew from the
    // store; installed by app/, which knows them all.
    static inline std::function<void()> s_forgetManagers;

    // [SECTION] actions
    static void RestartGame();
    static void SkipTutorial();
    static void StepTutorial(int delta);
    // Every saved preference goes; the managers are built again as on a first launch, which
    // writes the save's version tag, so later returns to the boot scene keep the new save.
    static void ClearAllData();
    static void ClearPlayerProgress();
    // Without a running match (or sudden-death countdown) these log and do nothing.
    static void WinByKill();
    static void LoseByDeath();
    static void ForceSuddenDeath();
    static void UnlockEverything();
    static void BuyAllBuyableQuogs();
    static void DowngradeAllQuogs();
    static void MakeRich();
    // Soft and Hard to 0 through the bank, which saves and tells its listeners.
    static void MakePoor();
    static void RefreshDailyMissions();
    // "SandboxScene" when it is registered; otherwise a log line and nothing else.
    static void OpenSandbox();
    static void FillPiggy();
    static void SpendEnergy();
    static void AddEnergy();
    static void RefillEnergy();
    static void PrintSettings();
    // Hides what the tap series shows, so the series opens the menu again.
    void CloseDebug();

    // [SECTION] drawing
    static constexpr int kPhoneFontSize = 60;
    static constexpr int kDesktopFontSize = 30;
    // The labels' size on this platform.
    static int FontSize();
    // Button height: the screen height / 15, in whole pixels.
    static int ButtonHeight(int screenHeight) { return screenHeight / 15; }
    engine::Vector2 scrollPosition() const { return m_scrollPosition; }
    // Where the button of that label was last drawn whole, in window points from the
    // top-left (min, max); none when it was scrolled out of sight or not drawn.
    struct Area {
        engine::Vector2 min, max;
    };
    std::optional<Area> buttonArea(const std::string& label) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    // Draws one button; calls onClick when it is pressed.
    void CreateButton(const std::string& text, const std::function<void()>& onClick);

    struct Style {
        float fontSize = kDesktopFontSize;
        float height = 0;
    };
    Style m_style;
    engine::Vector2 m_scrollPosition{0, 0};
    std::map<std::string, Area> m_shownButtons;
    engine::Subscription m_draw;
};

} // namespace Tarvik
