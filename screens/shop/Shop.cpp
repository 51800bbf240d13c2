/*
 * Runs the shop scene's behaviour around its tabs: tutorial start, unlock popups, the way back and
 * restoring purchases. Awake creates the tutorial step and subscribes to unlocks, Start binds the
 * two buttons, and OnDestroy drops all three subscriptions so no event reaches a destroyed shop.
 */
#include "screens/shop/Shop.h"

#include "core/catalogues/TutorialDatabase.h"
#include "core/events/EventManager.h"
#include "core/meta/MetagameHooks.h"
#include "core/meta/MetagameInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "meta/shop/ShopManager.h"
#include "screens/quogs/UnlockQuogPopup.h"

namespace Tarvik {

using KEventManager::EventManager;

void Shop::Awake() {
    const TutorialSettings* entry = MetagameInfo::Instance()->CurrentTutorialEntry();
    // A tutorial entry that is not for the shop, or has no processor, is skipped without a
    // message. The hook is tested before the call because none may be installed.
    if (entry && entry->IsShopTutorial() && entry->tutorialProcessor)
        if (engine::GameObject* step = engine::Resources::Instantiate(entry->tutorialProcessor->path))
            if (MetagameHooks::Installed().InitStep) MetagameHooks::Installed().InitStep(step);
    m_quogUnlocked = EventManager::Instance().AddListener<GameEvents::QuogUnlocked>(this, &Shop::OnQuogUnlocked);
}

void Shop::Start() {
    if (engine::ui::Button* back = m_backButton.Get()) m_backClick = back->onClick().AddListener([this] { OnBackButtonPressed(); });
    if (engine::ui::Button* restore = m_restoreButton.Get())
        m_restoreClick = restore->onClick().AddListener([this] { OnRestorePurchasesButtonPressed(); });
}

void Shop::OnDestroy() {
    m_quogUnlocked.Reset();
    m_backClick.Reset();
    m_restoreClick.Reset();
}

void Shop::OnQuogUnlocked(const GameEvents::QuogUnlocked& e) {
    // ShopScreen::Build gives its canvas this tag; the two strings have to stay the same.
    engine::GameObject* canvas = engine::World::Get().FindWithTag("GameCanvas");
    if (engine::GameObject* popup = SimplePopup::Instantiate(UnlockQuogPopup::kTemplate, canvas))
        if (auto* unlock = popup->GetComponent<UnlockQuogPopup>()) unlock->Init(e.quogRaceId);
}

void Shop::OnBackButtonPressed() {
    // The shop manager hears of the closing before the event that leaves the scene is raised.
    ShopManager::Instance().OnShopClosed();
    EventManager::Instance().Raise(GameEvents::GoToLevelSelection{});
}

void Shop::OnRestorePurchasesButtonPressed() { ShopManager::Instance().RestorePurchases(); }

} // namespace Tarvik
