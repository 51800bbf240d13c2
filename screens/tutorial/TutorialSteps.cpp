/*
 * Scripts the tutorial steps as coroutines that run down a fixed sequence of waits, highlights,
 * popups and hand targets. BootTutorial prepares what the script will need and starts it; the
 * script then advances on timers and game events. Battle scripts wait for the match to start
 * before they look up units or touch the HUD and camera. Menu scripts switch all controls off
 * first and then enable the one the player should press, so that order must stay. Menu steps
 * complete themselves, directly or through an event listener, while battle scripts simply run out
 * and leave completion to the player's win.
 */
#include "screens/tutorial/TutorialSteps.h"

#include "battle/camera/CamController.h"
#include "battle/hud/GUIManager.h"
#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/GameEvents.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "meta/gacha/GachaSettings.h"
#include "screens/quogs/QuogSelectionCard.h"
#include "screens/quogs/QuogSelectionController.h"

namespace Tarvik {
namespace {
using engine::Seconds;

// Null at any stage of the lookup (no match, no such player, no unit) gives null, so scripts can
// hold the result without checking for a match themselves. The scripts here use index 0 for the
// player's side and 1 for the enemy's.
Quog* FirstQuogOf(int playerIndex) {
    const GameManager* match = GameManager::Instance();
    PlayerManager* player = match ? match->GetPlayerManager(playerIndex) : nullptr;
    return player ? player->FirstQuog() : nullptr;
}

// Used as a target finder: it looks the unit up anew on each call, so the highlight moves on to
// whichever unit is first by then, and gets null while there is none.
engine::GameObject* HumanFirstQuog() {
    const GameManager* match = GameManager::Instance();
    PlayerManager* human = match ? match->HumanPlayer() : nullptr;
    Quog* first = human ? human->FirstQuog() : nullptr;
    return first ? first->gameObject() : nullptr;
}

// Does nothing for a unit that is missing or has no visual, so scripts call it without checking.
// Calls come in pairs: a unit stopped for a camera tour needs a later call with true to move
// again.
void SetIdle(const engine::Ref<Quog>& unit, bool on) {
    if (!unit) return;
    QuogVisual* visual = unit->GetVisual();
    if (!visual) return;
    if (on)
        visual->StartAnimating();
    else
        visual->StopAnimating();
}

// Starts the move and returns at once, so scripts follow it with a wait long enough for the camera
// to arrive and the unit to be seen. The position is read once, here; a unit that walks on is not
// followed.
void MoveCameraTo(const engine::Ref<Quog>& unit) {
    CamController* camera = CamController::instance();
    if (camera && unit) camera->AnimateTo(unit->transform().position(), true);
}

void SlideHUD(bool in) {
    GUIManager* hud = GUIManager::instance();
    if (!hud) return;
    if (in)
        hud->ShowUI();
    else
        hud->HideUI();
}
} // namespace

// ---- step 1 ----

void Tutorial1BattleProcessor::BootTutorial() {
    // Finders rather than objects, because at this point the match may not have started and its
    // unit may not exist. Names the template lacks are skipped.
    for (const char* name : {"QuogMask", "QuogTooltip"})
        if (AttentionItem* item = GetAttentionItem(name)) item->targetFinder = &HumanFirstQuog;
    for (const char* name : {"ProgressMask", "ProgressTooltip"})
        if (AttentionItem* item = GetAttentionItem(name))
            item->targetFinder = [] {
                // The HUD is looked up at each call for the same reason; null means no target for
                // now.
                const GUIManager* hud = GUIManager::instance();
                return hud ? hud->GetPlayerUnitCounter() : nullptr;
            };
    StartScript(Script());
}

engine::Routine Tutorial1BattleProcessor::Script() {
    // Leaves the human no enabled spell during the introduction; the first one asked for is
    // Offspring, near the end.
    DisableAllSpells();
    SetDarkOverlayAlpha(0);
    co_await WaitForGameStart();
    CameraLock(true);
    co_await Seconds(3);
    co_await LaunchPopupAndWaitForClosing(m_welcomePopup);
    ActivateAttentionItem("QuogMask");
    co_await DarkOverlayFadeIn();
    co_await Seconds(1);
    ActivateAttentionItem("QuogTooltip");
    Pulse("QuogTooltip");
    co_await Seconds(2.5f);
    ActivateAttentionItem("ProgressMask");
    co_await Seconds(0.5f);
    ActivateAttentionItem("ProgressTooltip");
    Pulse("ProgressTooltip");
    co_await Seconds(5);
    co_await DarkOverlayFadeOut();
    // Hints are made only once the overlay has faded, just before the player is asked to act. From
    // here on ProcessorUpdate keeps them in place.
    CreateLeafHints();
    co_await LaunchFingerAnimationAndWaitForSpellCasted(SpellID::Offspring);
    co_await Seconds(5);
    // The script ends here without Complete; OnPlayerWin finishes the step.
    co_await LaunchPopupAndWaitForClosing(m_reproducePopup);
}

engine::GameObject* Tutorial1BattleProcessor::LeafHintParent() {
    if (engine::GameObject* tagged = engine::World::Get().FindWithTag(kLeafHintParentTag)) return tagged;
    // Else the match's own hints parent: a name shared with UI containers is looked up there only.
    const GameManager* match = GameManager::Instance();
    engine::Transform* overlay = match ? match->GetOverlayCanvas() : nullptr;
    if (!overlay) return nullptr;
    // Only direct children are compared, so a container of that name deeper in the canvas is not
    // found.
    for (engine::Transform* child : overlay->children())
        if (child->gameObject()->name() == GameplayScene::kHintsParentName) return child->gameObject();
    return nullptr;
}

// Pairs each tagged leaf with a hint of its own. Without a parent the hint stays where Instantiate
// put it, but is still placed over its leaf.
void Tutorial1BattleProcessor::CreateLeafHints() {
    engine::World& world = engine::World::Get();
    engine::GameObject* parent = LeafHintParent();
    for (engine::GameObject* leaf : world.FindGameObjectsWithTag(kLeafTag)) {
        engine::GameObject* hint = engine::Resources::Instantiate(m_firstLevelLeafPopupTemplate);
        if (!hint) continue;
        if (parent) hint->transform().SetParent(&parent->transform(), false);
        // Position, rotation and scale are set after the parenting, so the parent's own transform
        // does not decide where the hint ends up or how it is turned.
        hint->transform().SetPosition(leaf->transform().position() + engine::Vector2{0, kLeafHintHeight});
        hint->transform().SetRotation(0);
        hint->transform().SetLocalScale({1, 1});
        // Both lists grow together, and only when a hint was made: index i in one belongs to index
        // i in the other. ProcessorUpdate relies on this.
        m_tutorialLeafs.emplace_back(leaf);
        m_tutorialLeafGos.emplace_back(hint);
    }
    m_leavesFound = true;
}

void Tutorial1BattleProcessor::ProcessorUpdate() {
    if (!m_leavesFound) return;
    // The index advances only past living leaves. With leaves A, B, C and B gone, i = 1 erases B
    // from both lists, C slides to index 1 and is handled next in the same pass; advancing there
    // would skip it.
    for (size_t i = 0; i < m_tutorialLeafs.size();) {
        engine::GameObject* leaf = m_tutorialLeafs[i].Get();
        engine::GameObject* hint = m_tutorialLeafGos[i].Get();
        // A leaf already marked for destruction may still be reachable through its reference, so
        // both cases count as gone.
        if (!leaf || leaf->IsBeingDestroyed()) {
            // Eaten: its hint goes in the same frame.
            if (hint) engine::Destroy(hint);
            m_tutorialLeafs.erase(m_tutorialLeafs.begin() + static_cast<long>(i));
            m_tutorialLeafGos.erase(m_tutorialLeafGos.begin() + static_cast<long>(i));
            continue;
        }
        if (hint) hint->transform().SetPosition(leaf->transform().position() + engine::Vector2{0, kLeafHintHeight});
        ++i;
    }
}

// ---- step 2 ----

void Tutorial2BattleProcessor::BootTutorial() { StartScript(Script()); }

engine::Routine Tutorial2BattleProcessor::Script() {
    DisableAllSpells();
    co_await WaitForGameStart();
    // Either unit may be missing (a match staged without an opponent): its part is skipped.
    const engine::Ref<Quog> player = FirstQuogOf(0);
    // References, not raw pointers: they are held across many waits, and a unit may be gone by the
    // time one ends. Hence the fresh check before each use below.
    const engine::Ref<Quog> enemy = FirstQuogOf(1);
    SetIdle(player, false);
    SetIdle(enemy, false);
    // The HUD stays hidden and the camera locked through the whole tour, until both are undone
    // together before the popup.
    SlideHUD(false);
    CameraLock(true);
    co_await Seconds(2.5f);
    MoveCameraTo(enemy);
    co_await Seconds(3);
    for (int birth = 0; birth < kEnemyBirths; ++birth) {
        // The gap lies between births, not before the first: three births would take two gaps.
        if (birth > 0) co_await Seconds(kBirthGap);
        if (enemy) enemy->CreateOffspring(false);
    }
    co_await Seconds(1);
    MoveCameraTo(player);
    co_await Seconds(2.5f);
    if (player)
        if (QuogVisual* visual = player->GetVisual()) visual->PlayAnimation("unit_angry", 0);
    co_await Seconds(3);
    SlideHUD(true);
    CameraLock(false);
    SetIdle(player, true);
    SetIdle(enemy, true);
    // The popup comes after the HUD, camera and units are back, so the player returns to a running
    // screen when it closes.
    co_await LaunchPopupAndWaitForClosing(m_eatPopup);
    co_await LaunchFingerAnimationAndWaitForSpellCasted(SpellID::Grow);
    co_await Seconds(10);
    co_await LaunchPopupAndWaitForClosing(m_winPopup);
}

// ---- step 3 ----

void Tutorial3MenuProcessor::BootTutorial() { StartScript(Script()); }

engine::Routine Tutorial3MenuProcessor::Script() {
    SetUIEnabled(false);
    DeactivateAllAttentionItems();
    SetDarkOverlayAlpha(0);
    co_await LaunchPopupAndWaitForClosing(m_welcomeMenuPopup);
    co_await engine::EndOfFrame();
    co_await DarkOverlayFadeIn();
    ActivateAttentionItems({"ProgressMask", "ProgressTooltip"});
    Pulse("ProgressTooltip");
    co_await Seconds(5);
    // The progress pair goes before the next pair appears, so only one thing is pointed out at a
    // time.
    DeactivateAllAttentionItems();
    ActivateAttentionItems({"GoToQuogMask", "GoToQuogTooltip"});
    EnableButton("GoToQuogSelectionButton");
    ActivateHandTarget("QuogSelect");
    // The script ends here but the step does not: the listener belongs to the step and completes
    // it when the event comes. No wait stands between enabling the button and this call, so a
    // press cannot slip in ahead of the listener.
    CompleteAfterEvent<GameEvents::GoToQuogSelection>();
}

// ---- step 4 ----

void Tutorial4MenuProcessor::BootTutorial() { StartScript(Script()); }

engine::Routine Tutorial4MenuProcessor::Script() {
    SetUIEnabled(false);
    EnableButton("QuogUpgradeButton");
    SetDarkOverlayAlpha(0);
    ActivateHandTarget("UpgradeQuog");
    co_await WaitForEvent<GameEvents::QuogUpgraded>();
    // Gives the controls back before completing. The steps that end on a GoTo event leave them
    // switched off.
    SetUIEnabled(true);
    Complete();
}

// ---- step 5 ----

void Tutorial5MenuProcessor::BootTutorial() { StartScript(Script()); }

engine::Routine Tutorial5MenuProcessor::Script() {
    // Lets the rest of the frame run first, so controls that appear during it are switched off
    // too.
    co_await engine::EndOfFrame();
    SetUIEnabled(false);
    EnableButton("PlayButton");
    SetDarkOverlayAlpha(0);
    ActivateHandTarget("GoToPlay");
    CompleteAfterEvent<GameEvents::GoToPlay>();
}

// ---- step 6 ----

void Tutorial6BattleProcessor::BootTutorial() {
    // Filled once, at boot, so the spells are enabled before the script's first part runs; this
    // script only shows both sides and opens a popup.
    EnableAllSpells();
    StartScript(Script());
}

engine::Routine Tutorial6BattleProcessor::Script() {
    co_await WaitForGameStart();
    const engine::Ref<Quog> player = FirstQuogOf(0);
    const engine::Ref<Quog> enemy = FirstQuogOf(1);
    SlideHUD(false);
    CameraLock(true);
    // The waits give the HUD and each camera move time to play out before the next begins.
    co_await Seconds(2.5f);
    MoveCameraTo(enemy);
    co_await Seconds(3);
    MoveCameraTo(player);
    co_await Seconds(2.5f);
    SlideHUD(true);
    CameraLock(false);
    co_await LaunchPopupAndWaitForClosing(m_impulsePopup);
    SetUIEnabled(true);
}

// ---- step 7 ----

void Tutorial7MenuProcessor::BootTutorial() { StartScript(Script()); }

engine::Routine Tutorial7MenuProcessor::Script() {
    co_await engine::EndOfFrame();
    SetUIEnabled(false);
    EnableButton("GoToQuogSelectionButton");
    ActivateHandTarget("QuogSelect");
    CompleteAfterEvent<GameEvents::GoToQuogSelection>();
}

// ---- step 8 ----

void Tutorial8BattleProcessor::BootTutorial() { EnableAllSpells(); }

// ---- step 9 ----

void Tutorial9MenuProcessor::BootTutorial() { StartScript(Script()); }

// Two highlights in turn: progress for five seconds, then the gacha button, which becomes
// pressable only with the second.
engine::Routine Tutorial9MenuProcessor::Script() {
    co_await engine::EndOfFrame();
    SetUIEnabled(false);
    DeactivateAllAttentionItems();
    SetDarkOverlayAlpha(0);
    co_await DarkOverlayFadeIn();
    ActivateAttentionItems({"ProgressMask", "ProgressTooltip"});
    Pulse("ProgressTooltip");
    co_await Seconds(5);
    DeactivateAllAttentionItems();
    ActivateAttentionItems({"GoToGachaMask", "GoToGachaTooltip"});
    EnableButton("GoToGachaButton");
    ActivateHandTarget("QuogGacha");
    CompleteAfterEvent<GameEvents::GoToGacha>();
}

// ---- step 10 ----

void Tutorial10MenuProcessor::BootTutorial() {
    // With every Rare type already unlocked there is nothing to roll for: straight to the way back.
    bool rareLeft = false;
    if (MetagameInfo::HasInstance()) {
        MetagameInfo& meta = *MetagameInfo::Instance();
        // One locked type is enough: with three Rare types and two unlocked, rareLeft is true.
        // Without MetagameInfo it stays false and the step takes the short path.
        for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs(QuogRarity::Rare))
            if (!meta.PlayerProgress().IsQuogUnlocked(race)) rareLeft = true;
    }
    if (!rareLeft) U::LogWarning("No Rare type is left to roll; the gacha step shows the way back");
    // Started before the early return below, so the step runs even without MetagameInfo. The flag
    // is passed by value and lives on in the coroutine after this method returns.
    StartScript(Script(rareLeft));
    if (!MetagameInfo::HasInstance()) return;
    // Done at boot, ahead of the script's first part, so the points are there before the buy
    // button is enabled. A rarity without a price needs none.
    if (const auto price = GachaSettings::GetRollPrice(QuogRarity::Rare))
        MetagameInfo::Instance()->GetCurrencyManager().EnsureQuantity(CurrencyType::QuogPoints, *price);
}

engine::Routine Tutorial10MenuProcessor::Script(bool rareLeft) {
    SetUIEnabled(false);
    DeactivateAllAttentionItems();
    SetDarkOverlayAlpha(0);
    co_await engine::EndOfFrame();
    co_await DarkOverlayFadeIn();
    if (rareLeft) {
        ActivateAttentionItem("QuogCard");
        ActivateHandTarget("QuogCardButton");
        EnableButton("GachaShopItem");
        co_await WaitForEvent<GameEvents::QuogGachaBuyButtonPressed>();
        // Overlay, highlights and hand are cleared so nothing covers the roll; they return, aimed
        // at the way back, once the unlock popup has closed.
        SetDarkOverlayAlpha(0);
        DeactivateAllAttentionItems();
        ClearHand();
        co_await WaitForEvent<GameEvents::QuogUnlockPopupClosed>();
        ActivateAttentionItem("BackMask");
        ActivateHandTarget("BackButton");
        co_await DarkOverlayFadeIn();
    } else {
        ActivateAttentionItem("BackMask");
        ActivateHandTarget("BackButton");
    }
    // Both paths meet here: the way back opens only after the roll, or at once when there was
    // nothing to roll for.
    EnableButton("GoToStageSelectionButton");
    CompleteAfterEvent<GameEvents::GoToLevelSelection>();
}

// ---- step 11 ----

void Tutorial11MenuProcessor::BootTutorial() { StartScript(Script()); }

engine::Routine Tutorial11MenuProcessor::Script() {
    SetUIEnabled(false);
    DeactivateAllAttentionItems();
    SetDarkOverlayAlpha(0);
    co_await engine::EndOfFrame();
    co_await DarkOverlayFadeIn();
    ActivateAttentionItem("GoToQuogMask");
    ActivateHandTarget("QuogSelect");
    EnableButton("GoToQuogSelectionButton");
    CompleteAfterEvent<GameEvents::GoToQuogSelection>();
}

// ---- step 12 ----

void Tutorial12MenuProcessor::BootTutorial() {
    // Comes first because of the early returns below. The script's first part waits for the next
    // update, so the finders set further down are in place before it activates their items.
    StartScript(Script());
    QuogSelectionController* screen = QuogSelectionController::instance();
    if (!screen || !MetagameInfo::HasInstance()) return;
    MetagameInfo& meta = *MetagameInfo::Instance();
    const std::vector<QuogSelectionCard*> cards = screen->Cards();
    // Takes the first unlocked Rare card and stops. The index doubles as the carousel position:
    // for Common, locked Rare, unlocked Rare, i is 2 and item 2 is selected.
    for (size_t i = 0; i < cards.size(); ++i) {
        const QuogRaceID race = cards[i]->quogRaceId();
        if (QuogLoadingInfo::GetQuogRarity(race) != QuogRarity::Rare || !meta.PlayerProgress().IsQuogUnlocked(race))
            continue;
        if (Carousel* carousel = screen->m_carousel.Get()) carousel->SelectItem(static_cast<int>(i), false);
        const engine::Ref<engine::GameObject> card = cards[i]->gameObject();
        // Captures the reference by value, so the finder outlives this method and returns null,
        // not a dangling pointer, if the card is destroyed.
        const auto finder = [card] { return card.Get(); };
        if (AttentionItem* item = GetAttentionItem("SelectQuog")) item->targetFinder = finder;
        if (HandTarget* target = GetHandTarget("SelectQuog")) target->targetFinder = finder;
        return;
    }
    // Reached only when no card matched; the items then keep the targets their template gives
    // them, and the script still runs.
    U::LogWarning("The creature selection shows no unlocked Rare type to select");
}

engine::Routine Tutorial12MenuProcessor::Script() {
    co_await engine::EndOfFrame();
    SetUIEnabled(false);
    ActivateAllAttentionItems();
    ActivateHandTarget("SelectQuog");
    EnableButton("QuogSelectButton");
    co_await WaitForEvent<GameEvents::QuogSelected>();
    SetUIEnabled(true);
    co_await DarkOverlayFadeOut();
    // Completion waits for this popup to close, since ending the step earlier would end the script
    // and its wait.
    co_await LaunchPopupAndWaitForClosing(m_popup);
    Complete();
}

} // namespace Tarvik
