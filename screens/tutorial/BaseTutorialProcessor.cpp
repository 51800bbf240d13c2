/*
 * Runs a single tutorial step from start to end. Awake notes the stage the step belongs to, Init
 * boots the derived step and makes the pointing hand, and Complete raises the stage by one and
 * destroys the step. In between, scripts run as coroutines that wait for popups, finger animations
 * and events, while Update keeps highlights, captions and the hand on their targets. What a wait
 * holds (listeners, the finger, the finger's camera lock) is released by StopWaits, which both
 * Complete and OnDestroy reach. The battle layer adds a list of allowed spells and a wait for one
 * of them to be cast.
 */
#include "screens/tutorial/BaseTutorialProcessor.h"

#include <algorithm>

#include "battle/camera/CamController.h"
#include "battle/hud/GUIManager.h"
#include "battle/hud/SpellsPanel.h"
#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"
#include "core/events/GameEvents.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"
#include "engine/anim/ScaleTween.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiUnits.h"
#include "screens/tutorial/TutorialPopup.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {
using engine::Vector2;
using engine::ui::RectTransform;

MetagameInfo* Meta() { return MetagameInfo::HasInstance() ? MetagameInfo::Instance() : nullptr; }

// Where an object is on screen, in pixels: a UI rectangle's centre, or a world object through
// the main camera. False when there is no camera for a world object.
bool ScreenPointOf(engine::GameObject* object, Vector2& pixels) {
    if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
        pixels = rect->screenRect().center();
        return true;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    pixels = camera->WorldToScreenPoint(object->transform().position());
    return true;
}

// An object already marked for destruction counts as missing, so nothing follows it during its
// last frame.
engine::GameObject* Live(engine::GameObject* object) { return object && !object->IsBeingDestroyed() ? object : nullptr; }

// The centre, in UI units, that keeps `rect` inside the canvas with a margin (room for its
// pulse too); one wider than the canvas is centred on it.
Vector2 InsideCanvas(Vector2 centre, const RectTransform& rect, const engine::ui::Canvas* canvas) {
    const RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    if (!root) return centre;
    const engine::ui::Rect bounds = root->canvasRect();
    const Vector2 size = rect.rect().size();
    const Vector2 pivot = rect.pivot();
    // std::clamp requires lo <= hi, so the crossed case is handled apart. On a canvas from 0 to
    // 1000 with a centred pivot, a width of 200 has a margin of 16 + 12 = 28 and may sit from 128
    // to 872. A width of 900 has a margin of 70, which gives lo 520 and hi 480, and the result is
    // their middle, 500.
    auto clamp = [](float at, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(at, lo, hi); };
    const float mx = 16 + 0.06f * size.x, my = 16 + 0.06f * size.y;
    // The limits are for the pivot, not the middle: the part of the size left of or below the
    // pivot counts against the low edge, the rest against the high one.
    return {clamp(centre.x, bounds.x + mx + size.x * pivot.x, bounds.xMax() - mx - size.x * (1 - pivot.x)),
            clamp(centre.y, bounds.y + my + size.y * pivot.y, bounds.yMax() - my - size.y * (1 - pivot.y))};
}

// A caption goes above its mask, or below it when the top of the screen is too close.
void PlaceCaption(const RectTransform& mask, RectTransform& caption, const engine::ui::Canvas* canvas) {
    const RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    if (!root) return;
    constexpr float kGap = 24;
    const engine::ui::Rect around = mask.canvasRect();
    const Vector2 size = caption.rect().size();
    const Vector2 pivot = caption.pivot();
    float bottom = around.yMax() + kGap;
    // The height is taken 6% larger plus 16, the same allowance InsideCanvas makes. With the
    // canvas top at 1000 and a mask from 800 to 900, a caption 100 high would start at 924 and
    // need 924 + 106 + 16 = 1046, so it goes below, with its bottom at 800 - 24 - 100 = 676.
    if (bottom + size.y * 1.06f + 16 > root->canvasRect().yMax()) bottom = around.yMin() - kGap - size.y;
    // Turns the wanted middle and bottom edge into a pivot position. With pivot.x at 0 the x is
    // half a width left of the mask's centre, with 0.5 it is the centre itself.
    const Vector2 at{around.center().x - size.x * (0.5f - pivot.x), bottom + size.y * pivot.y};
    caption.transform().SetPosition(InsideCanvas(at, caption, canvas));
}
} // namespace

// [SECTION] step

void BaseTutorialProcessor::Awake() {
    if (const MetagameInfo* meta = Meta()) {
        // The stage is kept from this moment on, and Complete compares it with the current one to
        // tell whether the step is stale. The settings are copied, so the step does not depend on
        // the entry staying alive.
        m_stage = meta->CurrentTutorialStage();
        if (const TutorialSettings* entry = meta->CurrentTutorialEntry()) m_settings = *entry;
    }
}

// The canvas belongs to the step from here on: OnDestroy destroys its whole object.
void BaseTutorialProcessor::SetVisuals(engine::ui::Canvas* canvas, engine::ui::CanvasGroup* darkOverlay) {
    m_canvas = canvas;
    m_darkOverlay = darkOverlay;
}

std::string BaseTutorialProcessor::TutorialStepAnalyticsName() {
    const MetagameInfo* meta = Meta();
    return "TutorialStep" + std::to_string(meta ? meta->CurrentTutorialStage() : 0);
}

void BaseTutorialProcessor::Init() {
    U::Log("Tutorial step " + std::to_string(m_stage) + " started (" + gameObject()->name() + ")", "tutorial");
    AnalyticsController::Instance().OnTutorialStepStarted(TutorialStepAnalyticsName());
    // Runs before the hand exists. A script begun here through StartScript waits for the next
    // frame, and so finds the hand made and hidden.
    BootTutorial();
    engine::GameObject* handParent = m_canvas ? m_canvas->gameObject() : gameObject();
    if (engine::GameObject* hand = engine::Resources::Instantiate(kHandResource)) {
        if (auto* rect = hand->GetComponent<RectTransform>())
            rect->SetParent(handParent->GetComponent<RectTransform>(), false);
        else
            hand->transform().SetParent(&handParent->transform(), false);
        m_handGo = hand;
    }
    // The hand stays hidden until ActivateHandTarget shows it.
    ClearHand();
}

void BaseTutorialProcessor::Complete() {
    if (m_destroyed) return;
    // Set before anything else, so a repeated or nested call returns at once and one step cannot
    // raise the stage twice.
    m_destroyed = true;
    MetagameInfo* meta = Meta();
    // Only the step of the current stage moves the tutorial on: a stale one changes nothing.
    if (meta && meta->CurrentTutorialStage() == m_stage) {
        meta->SetCurrentTutorialStage(m_stage + 1);
        U::Log("Tutorial step " + std::to_string(m_stage) + " completed", "tutorial");
        AnalyticsController::Instance().OnTutorialStepFinished(TutorialStepAnalyticsName());
    } else {
        U::LogWarning("Tutorial step " + std::to_string(m_stage) + " ended while the stage is " +
                          std::to_string(meta ? meta->CurrentTutorialStage() : -1) + "; the stage stays");
    }
    Deinitialize();
    engine::Destroy(gameObject());
}

// Stops the coroutines and drops their listeners in the same call. The spell wait's listener
// writes to a local of its coroutine, so it must not outlive it.
void BaseTutorialProcessor::Deinitialize() {
    StopAllRoutines();
    m_script = {};
    StopWaits();
}

void BaseTutorialProcessor::StopWaits() {
    m_listeners.clear();
    StopFinger();
}

// May be called repeatedly: the finger reference and the flag are cleared, so a second call finds
// nothing to do. The camera is unlocked only if the finger animation locked it, which leaves a
// lock taken through CameraLock alone.
void BaseTutorialProcessor::StopFinger() {
    if (engine::GameObject* finger = m_fingerGo.Get()) engine::Destroy(finger);
    m_fingerGo.Reset();
    if (m_fingerLockedCamera) {
        if (CamController* camera = CamController::instance()) camera->UnlockCameraMovement();
        m_fingerLockedCamera = false;
    }
}

// Also covers a step destroyed without Complete, for example with its scene; after Complete the
// repeated StopWaits has nothing left to release.
void BaseTutorialProcessor::OnDestroy() {
    StopWaits();
    // A step that goes while the controls are off gives them back.
    if (!m_buttonsBefore.empty() || !m_scrollsBefore.empty()) SetUIEnabled(true);
    // For a battle step, whose canvas is kept across scene loads, this is what removes it.
    if (engine::ui::Canvas* canvas = m_canvas.Get()) engine::Destroy(canvas->gameObject());
}

void BaseTutorialProcessor::StartScript(engine::Routine script) { m_script = StartRoutine(Deferred(std::move(script))); }

// The wait of one frame lets the caller, such as BootTutorial within Init, finish before the
// script's first line runs.
engine::Routine BaseTutorialProcessor::Deferred(engine::Routine script) {
    co_await engine::NextFrame();
    co_await std::move(script);
}

// The step owns the subscription until StopWaits. The returned reference lets a caller reset it
// sooner, which leaves an empty entry in the list.
engine::Subscription& BaseTutorialProcessor::Listen(engine::Subscription subscription) {
    m_listeners.push_back(std::move(subscription));
    return m_listeners.back();
}

void BaseTutorialProcessor::Update() {
    // Goes first, so ProcessorUpdate sees highlights and hand already placed for this frame.
    FollowTargets();
    ProcessorUpdate();
}

engine::GameObject* BaseTutorialProcessor::FindTarget(const std::function<engine::GameObject*()>& finder,
                                                      const std::string& tag) const {
    // A finder takes precedence over the tag: when it finds nothing, the tag is not tried.
    if (finder) return Live(finder());
    if (tag.empty()) return nullptr;
    return Live(engine::World::Get().FindWithTag(tag));
}

// Gives the target's place in the units of the step's canvas. The offset means two things: with
// screenCoords it is in world units and is added before the camera projection, otherwise it is in
// the target's own canvas units. When this returns false, point is not set.
bool BaseTutorialProcessor::TargetPoint(engine::GameObject* target, bool screenCoords, Vector2 offset,
                                        Vector2& point) const {
    const engine::ui::Canvas* canvas = m_canvas.Get();
    Vector2 pixels;
    if (screenCoords) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        pixels = camera->WorldToScreenPoint(target->transform().position() + offset);
    } else {
        if (!ScreenPointOf(target, pixels)) return false;
        const auto* rect = target->GetComponent<RectTransform>();
        // An offset of 10 on a canvas with scale 1.5 moves the point by 15 pixels. A target
        // without a rectangle takes the offset as pixels.
        pixels = pixels + offset * (rect ? rect->canvasScale() : 1.0f);
    }
    point = engine::ui::UiUnits::FromScreen(pixels, canvas);
    return true;
}

void BaseTutorialProcessor::FollowTargets() {
    const engine::ui::Canvas* canvas = m_canvas.Get();
    for (AttentionItem& item : m_attentionItems) {
        engine::GameObject* highlight = item.highlight.Get();
        engine::GameObject* target = FindTarget(item.targetFinder, item.referenceObjectTag);
        Vector2 point;
        // A target missing this frame (a match not yet built, a unit gone) is skipped.
        if (!highlight || !target || !TargetPoint(target, item.screenCoords, item.worldOffset, point)) continue;
        auto* own = highlight->GetComponent<RectTransform>();
        if (item.keepOnScreen && own) point = InsideCanvas(point, *own, canvas);
        highlight->transform().SetPosition(point);
        if (!item.copySize) continue;
        const auto* other = target->GetComponent<RectTransform>();
        if (!own || !other) continue;
        Vector2 size = engine::ui::UiUnits::FromScreen(other->screenRect().size(), canvas);
        if (item.screenCoords) {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) continue;
            // Projecting both addedSize and the world origin and subtracting leaves only the
            // length in pixels, without the camera's position. At 100 pixels per world unit, an
            // addedSize of 2 by 1 adds 200 by 100 pixels, which are then turned into UI units.
            size = size + engine::ui::UiUnits::FromScreen(
                              camera->WorldToScreenPoint(item.addedSize) - camera->WorldToScreenPoint({0, 0}), canvas);
        } else {
            size = size + item.addedSize;
        }
        own->SetSizeDelta(size);
    }
    // A second pass, because a caption is placed from its mask's final position and size, which
    // the first pass has just set. Captions of hidden masks are left where they are.
    for (AttentionItem& item : m_attentionItems) {
        engine::GameObject* caption = item.caption.Get();
        const engine::GameObject* mask = item.highlight.Get();
        auto* captionRect = caption ? caption->GetComponent<RectTransform>() : nullptr;
        const auto* maskRect = mask ? mask->GetComponent<RectTransform>() : nullptr;
        if (captionRect && maskRect && mask->activeInHierarchy()) PlaceCaption(*maskRect, *captionRect, canvas);
    }
    engine::GameObject* hand = m_handGo.Get();
    const HandTarget* active = activeHandTarget();
    if (!hand || !active) return;
    engine::GameObject* target = FindTarget(active->targetFinder, active->referenceObjectTag);
    Vector2 point;
    // Without a target the hand keeps its last place and is not hidden.
    if (!target || !TargetPoint(target, active->screenCoords, active->worldOffset, point)) return;
    hand->transform().SetPosition(point);
    hand->transform().SetRotation(active->rotationOffset);
}

// Highlights and hand.

AttentionItem* BaseTutorialProcessor::GetAttentionItem(const std::string& name) {
    // The first item of that name wins. The pointer leads into the step's own list, so it should
    // not be kept while items are added.
    for (AttentionItem& item : m_attentionItems)
        if (item.name == name) return &item;
    return nullptr;
}

void BaseTutorialProcessor::SetActiveAttentionItem(const std::string& name, bool on) {
    AttentionItem* item = GetAttentionItem(name);
    if (!item) {
        U::LogWarning("The tutorial step has no attention item " + name);
        return;
    }
    if (engine::GameObject* highlight = item->highlight.Get()) highlight->SetActive(on);
}

void BaseTutorialProcessor::SetActiveAttentionItems(const std::vector<std::string>& names, bool on) {
    for (const std::string& name : names) SetActiveAttentionItem(name, on);
}

std::vector<std::string> BaseTutorialProcessor::GetAllAttentionItemsList() const {
    std::vector<std::string> names;
    for (const AttentionItem& item : m_attentionItems) names.push_back(item.name);
    return names;
}

HandTarget* BaseTutorialProcessor::GetHandTarget(const std::string& name) {
    for (HandTarget& target : m_handTargets)
        if (target.name == name) return &target;
    return nullptr;
}

const HandTarget* BaseTutorialProcessor::activeHandTarget() const {
    // An index outside the list means that no target is active.
    if (m_activeHandTarget < 0 || m_activeHandTarget >= static_cast<int>(m_handTargets.size())) return nullptr;
    return &m_handTargets[static_cast<size_t>(m_activeHandTarget)];
}

void BaseTutorialProcessor::ActivateHandTarget(const std::string& name) {
    HandTarget* target = GetHandTarget(name);
    if (!target) {
        U::LogWarning("The tutorial step has no hand target " + name);
        return;
    }
    // Kept as an index, since a pointer into the list would dangle once the list grows. The third
    // target is stored as 2.
    m_activeHandTarget = static_cast<int>(target - m_handTargets.data());
    if (engine::GameObject* hand = m_handGo.Get()) hand->SetActive(true);
    // Places the hand now, so that it does not show for a frame at its previous target.
    FollowTargets();
}

// Only hides the hand. The active target stays set, so FollowTargets goes on moving the hidden
// hand.
void BaseTutorialProcessor::ClearHand() {
    if (engine::GameObject* hand = m_handGo.Get()) hand->SetActive(false);
}

void BaseTutorialProcessor::Pulse(const std::string& itemName) {
    const AttentionItem* item = GetAttentionItem(itemName);
    engine::GameObject* highlight = item ? item->highlight.Get() : nullptr;
    if (!highlight) return;
    if (auto* tween = highlight->GetComponentInChildren<engine::ScaleTween>()) tween->Play();
}

// Screen control.

void BaseTutorialProcessor::SetUIEnabled(bool on) {
    if (!on) {
        for (engine::ui::Button* button : engine::FindObjectsOfType<engine::ui::Button>()) {
            // The first switch-off keeps what the control was.
            m_buttonsBefore.try_emplace(button, engine::Ref<engine::ui::Button>(button), button->enabled());
            button->SetEnabled(false);
        }
        for (engine::ui::ScrollRect* scroll : engine::FindObjectsOfType<engine::ui::ScrollRect>()) {
            m_scrollsBefore.try_emplace(scroll, engine::Ref<engine::ui::ScrollRect>(scroll), scroll->horizontal());
            scroll->SetHorizontal(false);
        }
        return;
    }
    // The raw pointer is only the map's key and may belong to a destroyed control, so the control
    // is reached through its Ref.
    for (auto& [raw, before] : m_buttonsBefore)
        if (engine::ui::Button* button = before.first.Get()) button->SetEnabled(before.second);
    for (auto& [raw, before] : m_scrollsBefore)
        if (engine::ui::ScrollRect* scroll = before.first.Get()) scroll->SetHorizontal(before.second);
    m_buttonsBefore.clear();
    m_scrollsBefore.clear();
}

// Meant to follow SetUIEnabled(false), which would otherwise turn the buttons off again. The
// recorded states are not touched, so SetUIEnabled(true) still returns these buttons to what they
// were.
void BaseTutorialProcessor::EnableButton(const std::string& tag) {
    engine::GameObject* root = Live(engine::World::Get().FindWithTag(tag));
    if (!root) {
        U::LogWarning("No object is tagged " + tag + " for the tutorial to enable");
        return;
    }
    for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>()) button->SetEnabled(true);
}

engine::GameObject* BaseTutorialProcessor::GameCanvas() { return Live(engine::World::Get().FindWithTag(kGameCanvasTag)); }

void BaseTutorialProcessor::SetDarkOverlayAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = m_darkOverlay.Get()) group->SetAlpha(alpha);
}

float BaseTutorialProcessor::darkOverlayAlpha() const {
    const engine::ui::CanvasGroup* group = m_darkOverlay.Get();
    return group ? group->alpha() : 0.0f;
}

engine::Routine BaseTutorialProcessor::DarkOverlayFadeIn() { return AnimateAlphaFromTo(m_darkOverlay, 0, 1); }

engine::Routine BaseTutorialProcessor::DarkOverlayFadeOut() { return AnimateAlphaFromTo(m_darkOverlay, 1, 0); }

// The group is taken by value so that the coroutine has its own reference while suspended.
engine::Routine BaseTutorialProcessor::AnimateAlphaFromTo(engine::Ref<engine::ui::CanvasGroup> group, float from, float to) {
    if (!group) co_return;
    group->SetAlpha(from);
    const auto& keys = m_alphaAnimationCurve.Keys();
    // The time of the curve's last key is the length of the fade. An empty curve gives 0, and the
    // alpha then jumps straight to its end value.
    const float duration = keys.empty() ? 0.0f : keys.back().time;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::EndOfFrame();
        // The group may have been destroyed during the wait, so it is checked again each frame.
        if (!group) co_return;
        // Unscaled time keeps the fade going while the game's time scale is 0.
        elapsed += engine::Time::unscaledDeltaTime();
        // The curve gives the share of the way covered: fading from 1 to 0, a value of 0.25 gives
        // 1 + 0.25 * (0 - 1) = 0.75. At the end the exact target is set, whatever the curve's last
        // value is.
        group->SetAlpha(elapsed >= duration ? to : from + m_alphaAnimationCurve.Evaluate(elapsed) * (to - from));
    }
    group->SetAlpha(to);
}

// Waits.

engine::Routine BaseTutorialProcessor::LaunchPopupAndWaitForClosing(std::string popupTemplate) {
    engine::GameObject* canvas = GameCanvas();
    engine::GameObject* popup = engine::Resources::Instantiate(popupTemplate);
    if (!popup) {
        U::LogError("The tutorial popup " + popupTemplate + " cannot be made; the step goes on");
        co_return;
    }
    if (auto* rect = popup->GetComponent<RectTransform>(); rect && canvas)
        rect->SetParent(canvas->GetComponent<RectTransform>(), false);
    else if (canvas)
        popup->transform().SetParent(&canvas->transform(), false);
    popup->transform().SetLocalScale({1, 1});
    if (auto* tutorialPopup = popup->GetComponent<TutorialPopup>()) tutorialPopup->SetController(this);
    m_popupGo = popup;
    // The step's canvas draws over the screen's; its highlights give way while the popup is up.
    const engine::Ref<engine::ui::Canvas> own = m_canvas;
    if (own) own->gameObject()->SetActive(false);
    co_await engine::Until([this] { return m_popupIsClosed; });
    // Uses up the signal, so that the next popup waits for its own closing.
    m_popupIsClosed = false;
    if (own) own->gameObject()->SetActive(true);
}

// The three arguments are references and are read after each suspension, so the caller must keep
// them alive until the routine ends.
engine::Routine BaseTutorialProcessor::LaunchFingerAnimation(const engine::Ref<engine::GameObject>& from,
                                                             const engine::Ref<engine::GameObject>& to,
                                                             const std::function<bool()>& stop) {
    if (CamController* camera = CamController::instance()) {
        camera->LockCameraMovement();
        m_fingerLockedCamera = true;
    }
    engine::GameObject* canvas = GameCanvas();
    engine::GameObject* finger = engine::Resources::Instantiate(kFingerResource);
    if (finger && canvas) {
        if (auto* rect = finger->GetComponent<RectTransform>())
            rect->SetParent(canvas->GetComponent<RectTransform>(), false);
        else
            finger->transform().SetParent(&canvas->transform(), false);
    }
    m_fingerGo = finger;
    float elapsed = 0;
    // The loop is a wait first and an animation second: without a finger or its ends it still runs
    // until stop() is true.
    while (!stop()) {
        elapsed += engine::Time::deltaTime();
        Vector2 a, b;
        engine::GameObject* fingerNow = m_fingerGo.Get();
        // Either end missing this frame (the HUD or the unit not there yet, or gone): skipped.
        if (fingerNow && from && to && ScreenPointOf(from.Get(), a) && ScreenPointOf(to.Get(), b)) {
            // Places the finger at the curve's share of the way: from 100 to 300 pixels, a value
            // of 0.25 gives 150. Both ends are read again every frame, so the finger follows a
            // moving unit or camera.
            const float t = m_fingerAnimationCurve.Evaluate(elapsed);
            const auto* rect = fingerNow->GetComponent<RectTransform>();
            fingerNow->transform().SetPosition(engine::ui::UiUnits::FromScreen(a + (b - a) * t, rect));
        }
        // Starts the sweep over after one second, once the last position has been drawn. It runs
        // on scaled time, so the finger halts when the game's time does.
        if (elapsed >= 1) elapsed = 0;
        co_await engine::EndOfFrame();
    }
    StopFinger();
}

// [SECTION] menu and battle steps

void BaseTutorialBattleProcessor::Init() {
    // Cleared before the base Init, because that runs BootTutorial, and spells enabled there would
    // be lost if the clearing came after it.
    m_enabledSpells.clear();
    // The step lives on into the battle scene, and its canvas with it.
    if (engine::ui::Canvas* own = canvas()) engine::DontDestroyOnLoad(own->gameObject());
    BaseTutorialProcessor::Init();
}

void BaseTutorialBattleProcessor::EnableSpell(SpellID spell) { m_enabledSpells.push_back(spell); }

void BaseTutorialBattleProcessor::DisableSpell(SpellID spell) {
    // Removes every copy of the spell. EnableSpell followed by EnableAllSpells lists it twice, and
    // a single DisableSpell is still enough.
    m_enabledSpells.erase(std::remove(m_enabledSpells.begin(), m_enabledSpells.end(), spell), m_enabledSpells.end());
}

void BaseTutorialBattleProcessor::EnableAllSpells() {
    for (SpellID spell : engine::EnumValues<SpellID>()) m_enabledSpells.push_back(spell);
}

bool BaseTutorialBattleProcessor::IsEnabledForTutorial(SpellID spell) const {
    return std::find(m_enabledSpells.begin(), m_enabledSpells.end(), spell) != m_enabledSpells.end();
}

void BaseTutorialBattleProcessor::OnPlayerWin() { Complete(); }

bool BaseTutorialBattleProcessor::GameHasStarted() {
    const GameManager* match = GameManager::Instance();
    // The HUD, a started match and the camera must all be there, so a script that has waited for
    // this can use them.
    return GUIManager::instance() && match && match->gameHasStarted() && CamController::instance();
}

// Not recorded in m_fingerLockedCamera, so StopFinger does not undo it on its own account: a
// script that locks the camera here should unlock it here too.
void BaseTutorialBattleProcessor::CameraLock(bool on) {
    CamController* camera = CamController::instance();
    if (!camera) return;
    if (on)
        camera->LockCameraMovement();
    else
        camera->UnlockCameraMovement();
}

engine::Routine BaseTutorialBattleProcessor::WaitForGameStart() {
    co_await engine::Until([] { return GameHasStarted(); });
}

engine::Routine BaseTutorialBattleProcessor::LaunchFingerAnimationAndWaitForSpellCasted(SpellID spell) {
    // The order matters: everything is disabled first, so that the asked spell is the only one
    // left to cast.
    DisableAllSpells();
    EnableSpell(spell);
    bool cast = false;
    engine::Subscription& listener = Listen(KEventManager::EventManager::Instance().AddListener<GameEvents::SpellCasted>(
        [&cast, spell](const GameEvents::SpellCasted& e) {
            // Other spells, and the same spell cast by another player index, do not end the wait.
            if (e.spellID == spell && e.playerIndex == 0) cast = true;
        }));
    // The button and the unit are looked up once, so the match should have started by now. If
    // either is missing the finger is not placed, but the cast still ends the wait.
    engine::GameObject* button = nullptr;
    if (const GUIManager* hud = GUIManager::instance())
        if (const SpellsPanel* panel = hud->spellsPanel()) button = panel->GetSpellButton(spell);
    engine::GameObject* unit = nullptr;
    if (const GameManager* match = GameManager::Instance())
        if (PlayerManager* human = match->HumanPlayer())
            if (Quog* first = human->FirstQuog()) unit = first->gameObject();
    // Named, not temporaries of the await: GCC destroys closures there twice across a suspension.
    const engine::Ref<engine::GameObject> from = button;
    const engine::Ref<engine::GameObject> to = unit;
    const std::function<bool()> stop = [&cast] { return cast; };
    co_await LaunchFingerAnimation(from, to, stop);
    // The listener holds a reference to cast, which dies with this coroutine, so it has to go
    // before the routine ends.
    listener.Reset();
    // Allows every spell, not just those that were enabled before the call.
    EnableAllSpells();
}

} // namespace Tarvik
