/*
 * Connects the match, the HUD elements, the pause menu and the battle camera through one shared
 * instance. SetElements supplies the parts, Start derives the bottom strip's hidden position from
 * its layout, and Setup then ties the parts to the match's sides. Background presses arrive
 * through HUDBackground and become camera drags. At the end of the match a routine hides the HUD,
 * moves the camera to the winner and loads the next scene. Elements are held as references and
 * tested at each use, so a HUD with some of them absent still works.
 */
#include "battle/hud/GUIManager.h"


#include "battle/hud/InOutHUDTransition.h"
#include "battle/hud/ManaBar.h"
#include "battle/hud/PauseGamePopup.h"
#include "battle/hud/SpellsPanel.h"
#include "battle/hud/UnitCounter.h"
#include "battle/hud/UnitCountersPanel.h"
#include "battle/camera/CamController.h"
#include "battle/match/GameManager.h"
#include "battle/match/Helpers.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/MatchMetagame.h"
#include "battle/match/PlayerManager.h"
#include "core/util/U.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Tarvik {

// Looks the HUD up through its instance, so a press that comes when there is none is dropped.
void HUDBackground::OnPointerDown(const engine::ui::PointerEventData&) {
    if (GUIManager* gui = GUIManager::instance()) gui->OnBGTouch();
}

void HUDBackground::OnPointerUp(const engine::ui::PointerEventData&) {
    if (GUIManager* gui = GUIManager::instance()) gui->OnBGTouchUp();
}

// The background is itself a raycast target, so a hit alone isn't enough: the hit object must also
// lack HUDBackground. A point that hits nothing gives false.
bool GUIManager::IsOverHUD(engine::Vector2 screenPoint) {
    const engine::ui::RaycastResult hit = engine::ui::EventSystem::Raycast(screenPoint);
    return hit.isValid() && !hit.gameObject->GetComponent<HUDBackground>();
}

// ---- lifetime ----

void GUIManager::Awake() {
    // A duplicate returns before it takes the instance; Start and OnDestroy compare against the
    // instance too, so the duplicate neither lays anything out nor clears the first HUD's entry.
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void GUIManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void GUIManager::SetElements(const Elements& elements) {
    m_unitCountersPanel = elements.unitCountersPanel;
    m_manaBar = elements.manaBar;
    m_spellsPanel = elements.spellsPanel;
    m_bottomContainerInOutTransition = elements.bottomContainerInOutTransition;
    m_pauseGamePopup = elements.pauseGamePopup;
    m_pauseGameButton = elements.pauseGameButton;
    m_FPS = elements.fps;
    m_popupParent = elements.popupParent;
    // Dropped before the new button is read, so a second call with a null button doesn't keep the
    // earlier subscription.
    m_pauseClick.Reset();
    if (engine::ui::Button* button = m_pauseGameButton.Get())
        m_pauseClick = button->onClick().AddListener([this] { PauseGamePopup(); });
    if (engine::GameObject* fps = m_FPS.Get()) fps->SetActive(fpsActive());
}

bool GUIManager::fpsActive() const { return engine::Application::isDebugBuild(); }

void GUIManager::Start() {
    if (s_instance.Get() != this) return;
    if (InOutHUDTransition* slide = m_bottomContainerInOutTransition.Get())
        if (const auto* rect = slide->GetComponent<engine::ui::RectTransform>()) {
            // The safe area is in pixels and anchored positions are in canvas units, hence the
            // division. For a strip 372 units high, a scale of 1.5 and a safe area starting at y =
            // 102, the inset is 68 and the out position is y = -440, which takes the strip past
            // the safe area's edge to below the screen. A scale of 0 gives no inset instead of a
            // division by zero.
            const float scale = rect->canvasScale();
            const float bottomInset = scale > 0 ? engine::ui::Screen::safeArea().y / scale : 0.0f;
            const engine::Vector2 in = rect->anchoredPosition();
            slide->SetPositions(in, {in.x, -rect->rect().height - bottomInset});
        }
    if (MatchMetagame::Get().IsTutorialStepPresent())
        if (engine::ui::Button* button = m_pauseGameButton.Get()) button->gameObject()->SetActive(false);
}

// ---- set-up, showing and hiding ----

void GUIManager::Setup() {
    GameManager* match = GameManager::Instance();
    if (!match) {
        U::LogError("The HUD was set up without a match");
        return;
    }
    // The callbacks are stored in the sides and capture this reference instead of the HUD, so a
    // count change after the panel is gone finds null and does nothing.
    const engine::Ref<UnitCountersPanel> counters = m_unitCountersPanel;
    for (PlayerManager* side : match->PlayerManagers())
        side->OnQuogCountChanged.push_back([counters] {
            if (UnitCountersPanel* panel = counters.Get()) panel->Refresh();
        });
    if (UnitCountersPanel* panel = m_unitCountersPanel.Get()) panel->Setup();
    if (SpellsPanel* panel = m_spellsPanel.Get()) panel->Setup();
    if (ManaBar* bar = m_manaBar.Get()) {
        const PlayerManager* human = match->HumanPlayer();
        // Without a human side or its configuration the bar gets 0 nodes.
        bar->Setup(human && human->playerConfiguration ? human->playerConfiguration->GetMaxManaPoints() : 0);
    }
}

void GUIManager::HideUI() {
    if (UnitCountersPanel* panel = m_unitCountersPanel.Get()) panel->PlayHideAnimations();
    if (InOutHUDTransition* slide = m_bottomContainerInOutTransition.Get()) slide->PlayOut(0);
}

void GUIManager::ShowUI() {
    if (UnitCountersPanel* panel = m_unitCountersPanel.Get()) panel->PlayShowAnimations();
    if (InOutHUDTransition* slide = m_bottomContainerInOutTransition.Get()) slide->PlayIn(0);
}

UnitCounter* GUIManager::GetUnitCounter(int index) const {
    const UnitCountersPanel* panel = m_unitCountersPanel.Get();
    return panel ? panel->GetUnitCounter(index) : nullptr;
}

engine::GameObject* GUIManager::GetPlayerUnitCounter() const {
    const GameManager* match = GameManager::Instance();
    const PlayerManager* human = match ? match->HumanPlayer() : nullptr;
    // Counters are looked up by the side's index, so the panel's numbering has to match that of
    // the match's sides.
    UnitCounter* counter = human ? GetUnitCounter(human->index()) : nullptr;
    return counter ? counter->gameObject() : nullptr;
}

// ---- input ----

void GUIManager::PauseGamePopup() {
    // Nothing here clears m_openPopup when the menu closes: opening it again relies on the
    // reference testing false once the menu's object is destroyed.
    if (m_openPopup) return;
    engine::GameObject* go = engine::Resources::Instantiate(m_pauseGamePopup);
    if (!go) return;
    // The namespace is needed because inside this class the plain name PauseGamePopup means the
    // method, not the type.
    auto* popup = go->GetComponent<Tarvik::PauseGamePopup>();
    if (!popup) {
        U::LogError("The template " + m_pauseGamePopup + " makes no pause menu");
        engine::Destroy(go);
        return;
    }
    // Without a popup parent the menu opens directly under the HUD's own rectangle.
    engine::ui::RectTransform* parent = m_popupParent.Get();
    if (!parent) parent = GetComponent<engine::ui::RectTransform>();
    if (auto* rect = go->GetComponent<engine::ui::RectTransform>()) rect->SetParent(parent);
    m_openPopup = popup;
}

void GUIManager::OnBGTouch() {
    const SpellsPanel* panel = m_spellsPanel.Get();
    // While a spell button is casting, a background press must not start dragging the camera.
    if (panel && panel->HasCastingButton()) return;
    m_cameraMovement = true;
    if (CamController* camera = CamController::instance()) camera->SetCameraMovement(true);
}

// Runs without asking about casting, so a drag that began before a cast is still ended on release.
void GUIManager::OnBGTouchUp() {
    m_cameraMovement = false;
    if (CamController* camera = CamController::instance()) camera->SetCameraMovement(false);
}

// ---- the winner sequence ----

void GUIManager::DoPointsWinAnimation() {
    // A repeated call restarts the sequence; two running side by side would each load the next
    // scene.
    m_winnerSequence.Stop();
    m_winnerSequence = StartRoutine(WinnerSequence());
}

// Takes about 4 seconds: 1.5 with the HUD sliding out, 1.5 for the camera to reach the winner and
// 1 more. A forfeited match skips all of it and goes straight to the next scene.
engine::Routine GUIManager::WinnerSequence() {
    if (!MatchInfo::instance().forfeitedGame) {
        GameManager* match = GameManager::Instance();
        const std::vector<PlayerManager*> sides = match ? match->PlayerManagers() : std::vector<PlayerManager*>{};
        for (PlayerManager* side : sides) side->reproductionActive = false;
        // The side the result ranks first: the most units, ties keeping the earlier side and
        // so the human first. The ranking counts live units, never the empty entries a unit
        // list may hold.
        const engine::Ref<PlayerManager> winner = match ? match->GetPlayerManager(match->winnerIndex()) : nullptr;
        HideUI();
        if (CamController* camera = CamController::instance()) camera->LockCameraMovement();
        // Objects may be destroyed during the waits, so the winner is kept as a reference and the
        // camera is looked up again afterwards.
        co_await engine::Seconds(1.5f);
        // With no units left anywhere the camera stays where it is.
        if (CamController* camera = CamController::instance())
            if (winner && !winner->AliveQuogs.empty()) camera->AnimateTo(Helpers::MedianQuogsPosition(winner->AliveQuogs), true);
        co_await engine::Seconds(1.5f);
        if (winner) winner->reproductionActive = false;
        co_await engine::Seconds(1.0f);
    }
    LoadNextScene();
}

void GUIManager::LoadNextScene() {
    const std::string next = MatchMetagame::Get().PreviousTutorialEntryIgnoresResultScreen() ? "BootScene" : "ResultScene";
    // If the chosen scene isn't registered, the end of the match is only logged and the current
    // scene stays loaded.
    if (engine::World::Get().IsSceneRegistered(next))
        engine::SceneManager::LoadScene(next);
    else
        U::Log("The match is over; no scene " + next + " to go to", "gameplay");
}

} // namespace Tarvik
