/*
 * Builds the debug button column and carries out what each button does. A table pairs labels with
 * actions, and both a click on the screen and an outside caller go through Press, so either way
 * the same log line and action follow. Actions work on manager singletons, and many end in
 * RestartGame, so start-up runs again over the changed state. Drawing lasts from OnEnable to
 * OnDisable through one subscription. Each Draw measures the list, places the window and records
 * which buttons were wholly visible, which is what buttonArea later reports.
 */
#include "screens/debug/DebugMenu.h"

#include <imgui.h>

#include <algorithm>

#include "battle/match/GameManager.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/economy/CurrencyManager.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsValue.h"
#include "core/util/U.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DebugGui.h"
#include "meta/missions/DailyMissionsManager.h"
#include "meta/piggy/PiggyBankController.h"
#include "screens/debug/DebugMenuController.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {
constexpr const char* kTag = "debug";
constexpr const char* kBootScene = "BootScene";
constexpr const char* kSandboxScene = "SandboxScene";

CurrencyManager& Bank() { return MetagameInfo::Instance()->GetCurrencyManager(); }
PlayerProgressManager& Progress() { return MetagameInfo::Instance()->PlayerProgress(); }

void AddDebugCurrency(CurrencyType currency, int amount) { Bank().IncreaseBalance(currency, amount, "debug", "debug"); }

// The match in play: its controller with its sides, before its end.
GameManager* RunningMatch() {
    // Folds three cases into null: no controller, a controller without sides, and a match already
    // ended. Callers then need a single pointer test before they touch the match.
    GameManager* match = GameManager::Instance();
    if (!match || match->PlayerManagers().empty() || match->gameHasEnded()) return nullptr;
    return match;
}

// The sides' progress changes the debug operations leave unsaved are kept at once, so they
// outlive a quit as every other change does.
void SaveProgress() { Progress().SaveToPrefs(); }
} // namespace

// [SECTION] buttons

const std::vector<DebugMenu::Button>& DebugMenu::Buttons() {
    // Built on the first call and kept for the rest of the run, so references to its entries stay
    // valid, which Draw relies on. Labels must be unique: Press takes the first match, ImGui
    // derives a button's identity from its label, and m_shownButtons is keyed by it.
    static const std::vector<Button> buttons = {
        {"Restart Game", [](DebugMenu&) { RestartGame(); }},
        {"Skip Tutorial", [](DebugMenu&) { SkipTutorial(); }},
        {"Skip Current Tutorial Step", [](DebugMenu&) { StepTutorial(1); }},
        {"Previous Tutorial Step", [](DebugMenu&) { StepTutorial(-1); }},
        {kClearAllDataLabel, [](DebugMenu&) { ClearAllData(); }},
        {"Clear Player Progress", [](DebugMenu&) { ClearPlayerProgress(); }},
        {"Win by KILL", [](DebugMenu&) { WinByKill(); }},
        {"Lose by DEATH", [](DebugMenu&) { LoseByDeath(); }},
        {"Unlock everything", [](DebugMenu&) { UnlockEverything(); }},
        {"Buy all buyable quogs", [](DebugMenu&) { BuyAllBuyableQuogs(); }},
        {"Downgrade All Quogs", [](DebugMenu&) { DowngradeAllQuogs(); }},
        {"Add 10000 Hard Currency", [](DebugMenu&) { AddDebugCurrency(CurrencyType::Hard, 10000); }},
        {"Add 10000 Soft Currency", [](DebugMenu&) { AddDebugCurrency(CurrencyType::Soft, 10000); }},
        {"Add 100 Quog Points", [](DebugMenu&) { AddDebugCurrency(CurrencyType::QuogPoints, 100); }},
        {"Just Make Me Rich", [](DebugMenu&) { MakeRich(); }},
        {"Just Make Me Poor", [](DebugMenu&) { MakePoor(); }},
        {"Force Sudden Death", [](DebugMenu&) { ForceSuddenDeath(); }},
        {"Refresh daily missions", [](DebugMenu&) { RefreshDailyMissions(); }},
        {"Sandbox", [](DebugMenu&) { OpenSandbox(); }},
        {"Fill Piggy", [](DebugMenu&) { FillPiggy(); }},
        {"Spend energy", [](DebugMenu&) { SpendEnergy(); }},
        {"Add energy", [](DebugMenu&) { AddEnergy(); }},
        {"Refill energy", [](DebugMenu&) { RefillEnergy(); }},
        {"Print settings", [](DebugMenu&) { PrintSettings(); }},
        {"CLOSE DEBUG", [](DebugMenu& menu) { menu.CloseDebug(); }},
    };
    return buttons;
}

bool DebugMenu::Press(std::string_view label) {
    // Exact, case-sensitive match. The log line comes before the action, so it is written even
    // when the action reloads the scene or closes the menu.
    for (const Button& button : Buttons())
        if (button.label == label) {
            U::Log("Debug menu: " + button.label, kTag);
            button.onClick(*this);
            return true;
        }
    return false;
}

// [SECTION] actions

void DebugMenu::RestartGame() {
    AnalyticsController::Reset();
    engine::SceneManager::LoadScene(kBootScene);
}

void DebugMenu::SkipTutorial() {
    MetagameInfo* meta = MetagameInfo::Instance();
    const QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    // The stage is set to the number of stages, so with 8 stages it becomes 8. Without a database
    // it becomes 0.
    meta->SetCurrentTutorialStage(database ? database->NumTutorialStages() : 0);
    meta->PlayerProgress().CompleteTutorialWorld();
    RestartGame();
}

void DebugMenu::StepTutorial(int delta) {
    MetagameInfo* meta = MetagameInfo::Instance();
    // Relative to the current stage: from stage 3 the two buttons set 4 or 2, and the restart
    // follows.
    meta->SetCurrentTutorialStage(meta->CurrentTutorialStage() + delta);
    RestartGame();
}

void DebugMenu::ClearAllData() {
    // The managers go first: they must not write their old state back into the new save.
    if (s_forgetManagers)
        s_forgetManagers();
    else
        U::LogWarning("The debug menu has no way to rebuild the managers; they keep their state");
    engine::Prefs::DeleteAll();
    RestartGame();
}

void DebugMenu::ClearPlayerProgress() {
    // Removes one key and then reloads, so the progress in memory is read again from a store that
    // no longer has it. Other preferences stay, and there is no restart.
    engine::Prefs::DeleteKey(PreferenceKeys::PlayerProgressData);
    MetagameInfo::Instance()->LoadPlayerProgress();
}

void DebugMenu::WinByKill() {
    if (GameManager* match = RunningMatch())
        match->KillEnemies();
    else
        U::Log("Win by KILL: no match is running", kTag);
}

void DebugMenu::LoseByDeath() {
    if (GameManager* match = RunningMatch())
        match->KillHumanPlayer();
    else
        U::Log("Lose by DEATH: no match is running", kTag);
}

void DebugMenu::ForceSuddenDeath() {
    // Both the countdown object and a running match are needed; the one log line covers the lack
    // of either.
    SuddenDeathTimer* timer = SuddenDeathTimer::Find();
    if (timer && RunningMatch())
        timer->ForceSuddenDeath();
    else
        U::Log("Force Sudden Death: no sudden-death countdown is running", kTag);
}

void DebugMenu::UnlockEverything() {
    Progress().UnlockEverything();
    SaveProgress();
    RestartGame();
}

void DebugMenu::BuyAllBuyableQuogs() {
    PlayerProgressManager& progress = Progress();
    // UnlockQuog is called just for races that are loaded and still locked.
    for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
        if (progress.IsQuogLoaded(race) && !progress.IsQuogUnlocked(race)) progress.UnlockQuog(race);
    RestartGame();
}

void DebugMenu::DowngradeAllQuogs() {
    Progress().DowngradeQuogs();
    SaveProgress();
    RestartGame();
}

void DebugMenu::MakeRich() {
    // Adds to the balances rather than setting them: two presses add 19999998 of each currency.
    for (CurrencyType currency : {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::QuogPoints})
        AddDebugCurrency(currency, 9999999);
}

void DebugMenu::MakePoor() {
    CurrencyManager& bank = Bank();
    // Sets the balances outright, whatever they were. QuogPoints, which MakeRich also raises,
    // keeps its balance.
    bank.SetBalance(CurrencyType::Soft, 0);
    bank.SetBalance(CurrencyType::Hard, 0);
}

void DebugMenu::RefreshDailyMissions() { DailyMissionsManager::Instance()->GenerateDailyMissions(); }

void DebugMenu::OpenSandbox() {
    // Tested before anything else changes, so when the scene is absent the analytics controller is
    // not reset and the current scene stays.
    if (!engine::World::Get().IsSceneRegistered(kSandboxScene)) {
        U::Log(std::string("Sandbox: the scene ") + kSandboxScene + " is not in this build", kTag);
        return;
    }
    AnalyticsController::Reset();
    engine::SceneManager::LoadScene(kSandboxScene);
}

void DebugMenu::FillPiggy() {
    PiggyBankController::instance().OnMatchEnded(true);
    RestartGame();
}

void DebugMenu::SpendEnergy() { EnergyManager::Instance()->SpendEnergy(1); }
void DebugMenu::AddEnergy() { EnergyManager::Instance()->AddEnergy(1); }
void DebugMenu::RefillEnergy() { EnergyManager::Instance()->Refill(); }

void DebugMenu::PrintSettings() {
    for (const auto& [id, value] : LocalSettings::instance().ToSingleDictionary())
        U::Log("LocalSettings:\t" + id + "\t" + Settings::ToText(value));
}

void DebugMenu::CloseDebug() {
    // The controller's canvas is preferred, because that is the object the tap series switches on
    // again. With no controller, or none that has a canvas, the menu switches off its own object
    // instead.
    if (DebugMenuController* controller = DebugMenuController::Instance(); controller && controller->debugCanvas())
        controller->HideDebugCanvas();
    else
        gameObject()->SetActive(false);
}

// [SECTION] drawing

int DebugMenu::FontSize() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return kPhoneFontSize;
#else
    return kDesktopFontSize;
#endif
}

void DebugMenu::Awake() { m_style.fontSize = static_cast<float>(FontSize()); }

void DebugMenu::OnEnable() {
    // The callback captures this, so the subscription must not outlive the menu; OnDisable resets
    // it.
    m_draw = engine::DebugGui::Add([this] { Draw(); });
}

void DebugMenu::OnDisable() {
    m_draw.Reset();
    // A hidden menu has no button areas, so buttonArea returns nothing until the next Draw.
    m_shownButtons.clear();
}

void DebugMenu::CreateButton(const std::string& text, const std::function<void()>& onClick) {
    // ImGui reads a negative width as a distance from the right edge, so -FLT_MIN stretches the
    // button across the remaining width.
    const bool pressed = ImGui::Button(text.c_str(), ImVec2(-FLT_MIN, m_style.height));
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const float top = ImGui::GetWindowPos().y, bottom = top + ImGui::GetWindowSize().y;
    // Just buttons that lie wholly between the window's top and bottom are recorded. In a window
    // from 100 to 700, a button from 680 to 740 is left out.
    if (min.y >= top && max.y <= bottom) m_shownButtons[text] = {{min.x, min.y}, {max.x, max.y}};
    // Runs after the area is recorded: the action may close the menu and clear the map, and
    // recording later would put a stale entry back.
    if (pressed) onClick();
}

std::optional<DebugMenu::Area> DebugMenu::buttonArea(const std::string& label) const {
    if (const auto it = m_shownButtons.find(label); it != m_shownButtons.end()) return it->second;
    return std::nullopt;
}

void DebugMenu::Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    const float width = io.DisplaySize.x;
    const float height = io.DisplaySize.y;
    // A display without size leaves nothing to lay out. Leaving here, before any push, keeps
    // ImGui's font and style stacks balanced.
    if (width <= 0 || height <= 0) return;
    // Pushed before the labels are measured, since CalcTextSize uses the current font. The same
    // pointer decides the PopFont at the end, so push and pop match even without a font.
    ImFont* font = engine::DebugGui::Font(m_style.fontSize);
    if (font) ImGui::PushFont(font);
    m_style.height = static_cast<float>(ButtonHeight(static_cast<int>(height)));
    const float scrollbar = width * 0.02f;
    const ImGuiStyle& style = ImGui::GetStyle();

    // A quarter of the screen wide, or as wide as the longest label where that is wider, so
    // every label reads whole.
    float widest = 0;
    for (const Button& button : Buttons()) widest = std::max(widest, ImGui::CalcTextSize(button.label.c_str()).x);
    // On a screen 1080 wide the quarter is 270 and the scrollbar 21.6. If the widest label is 500
    // and the paddings add 24, the list becomes 545.6 wide; the outer min keeps it within the
    // screen.
    const float listWidth =
        std::min(width, std::max(width / 4, widest + 2 * style.FramePadding.x + 2 * style.WindowPadding.x + scrollbar));
    const float count = static_cast<float>(Buttons().size());
    // There is one gap fewer than there are buttons. At a height of 1920 a button is 128 tall, so
    // the 25 buttons alone need 3200; the list then takes the full height and scrolls.
    const float content = count * m_style.height + (count - 1) * style.ItemSpacing.y + 2 * style.WindowPadding.y;
    const float listHeight = std::min(height, content);

    // Centred both ways, the space around it left to the game.
    ImGui::SetNextWindowPos(ImVec2((width - listWidth) / 2, (height - listHeight) / 2));
    ImGui::SetNextWindowSize(ImVec2(listWidth, listHeight));
    // This push and the next are undone together by PopStyleVar(2); a further push here needs that
    // count raised.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, scrollbar);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, scrollbar);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // Rebuilt on each pass, so a button that has scrolled out of sight loses its old area.
    m_shownButtons.clear();
    if (ImGui::Begin("Debug menu", nullptr, kFlags)) {
        // Clicks go through Press instead of calling onClick directly, so they are logged.
        // Capturing the entry by reference works because the table is static.
        for (const Button& button : Buttons()) CreateButton(button.label, [this, &button] { Press(button.label); });
        m_scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    }
    // ImGui requires End after each Begin, even when Begin returned false, so it stands outside
    // the if.
    ImGui::End();
    // Without this, buttonArea could go on giving places for a menu that is no longer drawn.
    if (!isActiveAndEnabled()) m_shownButtons.clear(); // closed by its own button
    ImGui::PopStyleVar(2);
    if (font) ImGui::PopFont();
}

} // namespace Tarvik
