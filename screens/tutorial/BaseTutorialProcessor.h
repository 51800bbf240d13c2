#pragma once
// The machinery every tutorial step is built from: start and completion, highlights and the
// pointing hand that follow targets, the dark overlay, the step's popups, the finger hint,
// waits for game events, switching the screen's controls off and on, and (for match steps)
// which spells the human may cast.
//
// A step's object comes from its template (TutorialTemplates): the step component, and a root
// canvas of its own with the overlay, the highlights and tooltips; Init adds the hand there.
// Everything a step starts (its script, waits, listeners, the finger hint) ends with it.
//
// [SECTION] items  [SECTION] step  [SECTION] menu and battle steps
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "battle/match/TutorialBattleStep.h"
#include "core/catalogues/SpellID.h"
#include "core/catalogues/TutorialDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "core/events/EventManager.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace Tarvik {

// [SECTION] items

// A highlight, mask or tooltip that follows a target.
struct AttentionItem {
    std::string name;
    engine::Ref<engine::GameObject> highlight; // part of the step's template
    std::string referenceObjectTag;
    // Set by a step; takes precedence over the tag.
    std::function<engine::GameObject*()> targetFinder;
    // The target is a world object, seen through the main camera.
    bool screenCoords = false;
    engine::Vector2 worldOffset{};
    bool copySize = false;
    // Added to the copied size: world units when screenCoords, else UI units.
    engine::Vector2 addedSize{};
    // A tooltip: moved in from the screen's edges so it reads whole, wherever its target is.
    bool keepOnScreen = false;
    // A mask's caption: above the mask, or below it where the screen ends first.
    engine::Ref<engine::GameObject> caption;
};

struct HandTarget {
    std::string name;
    std::string referenceObjectTag;
    std::function<engine::GameObject*()> targetFinder;
    bool screenCoords = false;
    engine::Vector2 worldOffset{};
    float rotationOffset = 0; // degrees
};

// [SECTION] step

class BaseTutorialProcessor : public engine::Component {
public:
    static constexpr const char* kHandResource = "Tutorial/TutorialHand";
    static constexpr const char* kFingerResource = "FingerTutorial";
    static constexpr const char* kGameCanvasTag = "GameCanvas";

    // Authoring data, filled by the step's template.
    std::vector<AttentionItem> m_attentionItems;
    std::vector<HandTarget> m_handTargets;
    engine::Curve m_alphaAnimationCurve = engine::Curve::Linear(0, 0, 0.35f, 1);
    engine::Curve m_fingerAnimationCurve{{{0, 0, 0, 0}, {0.8f, 1, 0, 0}, {1, 1, 0, 0}}};
    // The step's own root canvas (overlay, highlights, hand) and its dark overlay.
    void SetVisuals(engine::ui::Canvas* canvas, engine::ui::CanvasGroup* darkOverlay);

    // Reports the start, boots the script (its first part runs at the next update) and
    // creates the hand.
    virtual void Init();
    // Counts the stage on and reports the step finished, once; then the step goes.
    void Complete();
    // Stops the script and every wait, without completing.
    void Deinitialize();

    const TutorialSettings& settings() const { return m_settings; }
    // The stage this step was made for.
    int stage() const { return m_stage; }
    bool IsActive() const { return m_isActive; }
    bool completed() const { return m_destroyed; }
    // "TutorialStep" and the stage counter now.
    static std::string TutorialStepAnalyticsName();

    // Highlights and hand.
    AttentionItem* GetAttentionItem(const std::string& name);
    void SetActiveAttentionItem(const std::string& name, bool on);
    void SetActiveAttentionItems(const std::vector<std::string>& names, bool on);
    void ActivateAttentionItem(const std::string& name) { SetActiveAttentionItem(name, true); }
    void ActivateAttentionItems(const std::vector<std::string>& names) { SetActiveAttentionItems(names, true); }
    void DeactivateAttentionItem(const std::string& name) { SetActiveAttentionItem(name, false); }
    void DeactivateAttentionItems(const std::vector<std::string>& names) { SetActiveAttentionItems(names, false); }
    std::vector<std::string> GetAllAttentionItemsList() const;
    void ActivateAllAttentionItems() { SetActiveAttentionItems(GetAllAttentionItemsList(), true); }
    void DeactivateAllAttentionItems() { SetActiveAttentionItems(GetAllAttentionItemsList(), false); }
    HandTarget* GetHandTarget(const std::string& name);
    void ActivateHandTarget(const std::string& name);
    // Hides the hand; the active target stays.
    void ClearHand();
    engine::GameObject* hand() const { return m_handGo.Get(); }
    engine::ui::Canvas* canvas() const { return m_canvas.Get(); }
    const HandTarget* activeHandTarget() const;

    // Screen control. Switching off remembers each control's own state; switching on gives
    // it back.
    void SetUIEnabled(bool on);
    void EnableButton(const std::string& tag);
    static engine::GameObject* GameCanvas();
    void SetDarkOverlayAlpha(float alpha);
    float darkOverlayAlpha() const;
    engine::Routine DarkOverlayFadeIn();
    engine::Routine DarkOverlayFadeOut();
    engine::Routine AnimateAlphaFromTo(engine::Ref<engine::ui::CanvasGroup> group, float from, float to);

    // Waits of a script.
    engine::Routine LaunchPopupAndWaitForClosing(std::string popupTemplate);
    // The arguments are held by reference: pass named objects that outlive the wait.
    engine::Routine LaunchFingerAnimation(const engine::Ref<engine::GameObject>& from,
                                          const engine::Ref<engine::GameObject>& to, const std::function<bool()>& stop);
    engine::GameObject* finger() const { return m_fingerGo.Get(); }
    template <class T>
    engine::Routine WaitForEvent();
    template <class T>
    void CompleteAfterEvent();
    bool PopupIsClosed() const { return m_popupIsClosed; }
    void PopupClosed() { m_popupIsClosed = true; }
    // The popup this step has open, if any.
    engine::GameObject* popup() const { return m_popupGo.Get(); }

    // Plays the scale pulse found on the item's object or its children.
    void Pulse(const std::string& itemName);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Each step sets up and starts its script here.
    virtual void BootTutorial() {}
    virtual void ProcessorUpdate() {}
    // Starts the step's script: its first part runs at the next update, after Init.
    void StartScript(engine::Routine script);

    engine::Subscription& Listen(engine::Subscription subscription);

private:
    static engine::Routine Deferred(engine::Routine script);
    // A target's centre in UI units of the step's canvas, and its size there; false when the
    // target (or the camera it needs) is missing this frame.
    bool TargetPoint(engine::GameObject* target, bool screenCoords, engine::Vector2 offset, engine::Vector2& point) const;
    engine::GameObject* FindTarget(const std::function<engine::GameObject*()>& finder, const std::string& tag) const;
    void FollowTargets();
    void StopWaits();
    // Removes the finger hint's finger and unlocks the camera it locked.
    void StopFinger();

    TutorialSettings m_settings;
    int m_stage = 0;
    bool m_isActive = true;
    bool m_popupIsClosed = false;
    bool m_destroyed = false;
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::CanvasGroup> m_darkOverlay;
    engine::Ref<engine::GameObject> m_handGo;
    int m_activeHandTarget = -1;
    engine::Ref<engine::GameObject> m_popupGo;
    engine::Ref<engine::GameObject> m_fingerGo;
    bool m_fingerLockedCamera = false;
    engine::RoutineHandle m_script;
    std::list<engine::Subscription> m_listeners;
    // Controls as they were before the step switched them off.
    std::map<engine::ui::Button*, std::pair<engine::Ref<engine::ui::Button>, bool>> m_buttonsBefore;
    std::map<engine::ui::ScrollRect*, std::pair<engine::Ref<engine::ui::ScrollRect>, bool>> m_scrollsBefore;
};

template <class T>
engine::Routine BaseTutorialProcessor::WaitForEvent() {
    // The flag lives in this frame; the listener goes with the step or at the end here.
    bool heard = false;
    engine::Subscription& listener =
        Listen(KEventManager::EventManager::Instance().AddListener<T>([&heard](const T&) { heard = true; }));
    co_await engine::Until([&heard] { return heard; });
    listener.Reset();
}

template <class T>
void BaseTutorialProcessor::CompleteAfterEvent() {
    Listen(KEventManager::EventManager::Instance().AddListener<T>([this](const T&) { Complete(); }));
}

// [SECTION] menu and battle steps

// Steps that run on a screen.
class BaseTutorialMenuProcessor : public BaseTutorialProcessor {};

// Steps that run in a match.
class BaseTutorialBattleProcessor : public BaseTutorialProcessor, public TutorialBattleStep {
public:
    void Init() override;

    void EnableSpell(SpellID spell);
    void DisableSpell(SpellID spell);
    // Every spell in enum order; repeated calls add them again.
    void EnableAllSpells();
    void DisableAllSpells() { m_enabledSpells.clear(); }
    const std::vector<SpellID>& enabledSpells() const { return m_enabledSpells; }

    bool IsActive() const override { return BaseTutorialProcessor::IsActive(); }
    bool IsEnabledForTutorial(SpellID spell) const override;
    // Stops the script and completes the step.
    void OnPlayerWin() override;

    // The HUD, the match (started) and the battle camera all exist.
    static bool GameHasStarted();
    static void CameraLock(bool on);
    engine::Routine WaitForGameStart();
    engine::Routine LaunchFingerAnimationAndWaitForSpellCasted(SpellID spell);

private:
    std::vector<SpellID> m_enabledSpells;
};

} // namespace Tarvik
