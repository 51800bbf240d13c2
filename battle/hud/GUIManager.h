#pragma once
// The battle HUD's controller: it sets the counters, the mana bar and the spells panel up at
// match start, hides and shows them, opens the in-match menu from the pause button, passes
// presses on the empty background on to the camera, and runs the winner sequence that ends
// the battle scene.
#include <string>

#include "battle/match/MatchHUD.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class InOutHUDTransition;
class ManaBar;
class PauseGamePopup;
class SpellsPanel;
class UnitCounter;
class UnitCountersPanel;

// The HUD's empty background: its presses go to GUIManager.
class HUDBackground : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
};

class GUIManager : public engine::Component, public MatchHUD {
public:
    // The first HUD of the scene; a later one removes itself.
    static GUIManager* instance() { return s_instance.Get(); }
    // Whether a HUD control (not the empty background) or another canvas is under the point.
    static bool IsOverHUD(engine::Vector2 screenPoint);

    struct Elements {
        UnitCountersPanel* unitCountersPanel = nullptr;
        ManaBar* manaBar = nullptr;
        SpellsPanel* spellsPanel = nullptr;
        InOutHUDTransition* bottomContainerInOutTransition = nullptr;
        std::string pauseGamePopup; // template path
        engine::ui::Button* pauseGameButton = nullptr;
        engine::GameObject* fps = nullptr;
        engine::ui::RectTransform* popupParent = nullptr; // where the in-match menu opens
    };
    void SetElements(const Elements& elements);

    // After the sides exist: the counters follow every side's unit count, and the panels and
    // the mana bar are built for the human.
    void Setup() override;
    void HideUI();
    void ShowUI();
    UnitCounter* GetUnitCounter(int index) const;
    // The human's counter object.
    engine::GameObject* GetPlayerUnitCounter() const;
    // Opens the in-match menu (one at a time).
    void PauseGamePopup();
    void OnBGTouch();
    void OnBGTouchUp();
    // Whether a background drag is under way (the battle camera follows it when there is one).
    bool cameraMovement() const { return m_cameraMovement; }
    // Starts the winner sequence; its first step runs at once.
    void DoPointsWinAnimation() override;
    bool winnerSequenceRunning() const { return m_winnerSequence.IsRunning(); }

    bool fpsActive() const;
    UnitCountersPanel* unitCountersPanel() const { return m_unitCountersPanel.Get(); }
    ManaBar* manaBar() const { return m_manaBar.Get(); }
    SpellsPanel* spellsPanel() const { return m_spellsPanel.Get(); }
    InOutHUDTransition* bottomContainerInOutTransition() const { return m_bottomContainerInOutTransition.Get(); }
    engine::ui::Button* pauseGameButton() const { return m_pauseGameButton.Get(); }
    Tarvik::PauseGamePopup* openPauseGamePopup() const { return m_openPopup.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WinnerSequence();
    static void LoadNextScene();

    static inline engine::Ref<GUIManager> s_instance;
    engine::Ref<UnitCountersPanel> m_unitCountersPanel;
    engine::Ref<ManaBar> m_manaBar;
    engine::Ref<SpellsPanel> m_spellsPanel;
    engine::Ref<InOutHUDTransition> m_bottomContainerInOutTransition;
    std::string m_pauseGamePopup;
    engine::Ref<engine::ui::Button> m_pauseGameButton;
    engine::Ref<engine::GameObject> m_FPS;  // NOLINT(readability-identifier-naming): an established name
    engine::Ref<engine::ui::RectTransform> m_popupParent;
    engine::Ref<Tarvik::PauseGamePopup> m_openPopup;
    engine::Subscription m_pauseClick;
    engine::RoutineHandle m_winnerSequence;
    bool m_cameraMovement = false;
};

} // namespace Tarvik
