/*
 * Runs the stage selection screen: it fills the widgets it was given, reacts to the buttons and
 * the carousel, and leaves for a match or for the creature selection. Awake claims the single
 * instance, and Start subscribes to events, sets up the carousel and then picks one opening step:
 * a tutorial, the new-world popup, or a pending offer with the energy display. The carousel's
 * index decides which world is stored as selected and whether Play can be pressed. The flag
 * m_leaving is shared by the two ways out, so the first press wins, and OnDestroy releases the
 * listeners.
 */
#include "screens/stages/StageSelection.h"

#include "battle/match/MatchMetagame.h"
#include "battle/quogui/QuogFactory.h"
#include "core/boot/LoadingController.h"
#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameHooks.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/timers/TimersManager.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/common/OwnedListeners.h"
#include "screens/offers/OfferPopup.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "services/ads/AdsSettings.h"
#include "ui/carousel/Carousel.h"
#include "ui/popups/SimplePopup.h"
#include "ui/widgets/AttentionMark.h"
#include "ui/widgets/DisabledEffect.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {

using KEventManager::EventManager;

// Used by both the full refresh and the per-second tick, so the countdown has the same format
// whichever of them wrote it last.
std::string EnergyTimerText() {
    return TimersManager::Format(static_cast<float>(EnergyManager::Instance()->ReplenishSeconds()), 2);
}

} // namespace

void StageSelection::Awake() {
    // A second copy of the screen destroys itself and leaves the first one in charge. It returns
    // before it touches s_instance, which must keep pointing at the survivor.
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    if (engine::GameObject* counter = m_elements.trophiesCounter.Get())
        if (auto* text = counter->GetComponentInChildren<engine::ui::Text>(true))
            text->SetText("<sprite=2> " + std::to_string(MetagameInfo::Instance()->PlayerProgress().TotalTrophies()));
}

void StageSelection::Start() {
    // A copy that gave up in Awake must not subscribe either, or events such as a video reward
    // would be handled twice.
    if (s_instance.Get() != this) return;
    MetagameInfo* meta = MetagameInfo::Instance();
    EventManager& bus = EventManager::Instance();
    m_rewardedVideoListener = bus.AddListener<GameEvents::RewardedVideoRewarded>(this, &StageSelection::OnRewardedVideoRewarded);
    m_timerListener = bus.AddListener<GameEvents::TimerSecondsChanged>(this, &StageSelection::OnTimerTicked);
    m_quogUnlockedListener = bus.AddListener<GameEvents::QuogUnlocked>(this, &StageSelection::OnQuogUnlocked);

    RefreshGachaNotificationBadge();
    RefreshQuogSelectionNotificationBadge();
    AnalyticsController::Instance().OnStageScreenShown();

    if (engine::ui::Button* play = m_elements.playButton.Get())
        m_playClick = play->onClick().AddListener([this] { OnPlayClick(); });
    if (Carousel* carousel = m_elements.carousel.Get()) {
        // Subscribed before Setup, so an index announced while the carousel is being set up
        // reaches OnCarouselIndexChanged and Play gets its proper state.
        m_carouselListener = carousel->Subscribe([this](int index, bool comingSoon) { OnCarouselIndexChanged(index, comingSoon); });
        carousel->Setup(WorldSettings::GetWorldsCount(), m_elements.comingSoonTemplate, meta->SelectedWorldIndex());
    }

    if (engine::ui::RectTransform* container = m_elements.quogIconContainer.Get()) {
        const QuogRaceID race = meta->PlayerQuogSelected();
        QuogFactory::CreateUIQuog(race, container->gameObject(), QuogLoadingInfo::GetHumanColorPreset(race));
    }
    if (engine::ui::Button* quogs = m_elements.goToQuogSelectButton.Get())
        m_quogSelectClick = quogs->onClick().AddListener([this] { OnGoToQuogSelectClick(); });

    // Like the shop and gacha buttons below, the ads button is shown or hidden once, from what is
    // available when the screen starts. The click handlers ask again before they open something.
    SetupAdsButton();
    // The shop opens the gacha as one of its tabs.
    const bool shop = ServiceHooks::Installed().HasShop();
    if (engine::ui::Button* button = m_elements.shopButton.Get()) {
        button->gameObject()->SetActive(shop);
        m_shopClick = button->onClick().AddListener([this] { OnShopButtonPressed(); });
    }
    if (engine::ui::Button* button = m_elements.gachaButton.Get()) {
        button->gameObject()->SetActive(shop);
        m_gachaClick = button->onClick().AddListener([this] { OnGachaButtonPressed(); });
    }

    const TutorialSettings* entry = meta->CurrentTutorialEntry();
    // A stage selection tutorial takes over the screen: the method returns here, so neither the
    // new-world popup nor an offer opens over it. The processor, its template and the InitStep
    // hook may each be absent, and then the matching step is skipped.
    if (entry && entry->IsStageSelectionTutorial()) {
        engine::GameObject* step = entry->tutorialProcessor ? engine::Resources::Instantiate(entry->tutorialProcessor->path) : nullptr;
        m_tutorialProcessorGo = step;
        if (step && MetagameHooks::Installed().InitStep) MetagameHooks::Installed().InitStep(step);
        return;
    }
    // The new-world popup goes before offers, so the player does not get two popups at once. An
    // offer and the energy display have their turn when there is no new world to announce.
    if (NewWorldCarouselCheckStep()) return;
    OfferPopup::ShowPendingOffer(PopupParent()->gameObject());
    SetupEnergy();
}

void StageSelection::OnDestroy() {
    // Every listener goes with the screen.
    m_rewardedVideoListener.Reset();
    m_timerListener.Reset();
    m_quogUnlockedListener.Reset();
    m_energyListener.Reset();
    m_carouselListener.Reset();
    m_playClick.Reset();
    m_quogSelectClick.Reset();
    m_adsClick.Reset();
    m_shopClick.Reset();
    m_gachaClick.Reset();
    // Clears the pointer only if it is this object's own. A destroyed duplicate also comes through
    // here and must not wipe out the surviving instance.
    if (s_instance.Get() == this) s_instance = nullptr;
}

// A missing carousel counts as idle, so the buttons still work on a screen without one.
bool StageSelection::CarouselIdle() const {
    const Carousel* carousel = m_elements.carousel.Get();
    return !carousel || carousel->IsInIdle();
}

// Prefers the separate popup canvas and falls back to the screen's own rect, so popups still have
// a parent when the container is gone.
engine::ui::RectTransform* StageSelection::PopupParent() const {
    if (engine::ui::RectTransform* container = m_elements.popupsContainer.Get()) return container;
    return GetComponent<engine::ui::RectTransform>();
}

// ---- buttons ----

void StageSelection::OnPlayClick() {
    // Ignored while the carousel moves, because the selected world may be about to change, and
    // once the player is leaving, so a double press cannot spend energy twice.
    if (m_leaving || !CarouselIdle()) return;
    EnergyManager& energy = *EnergyManager::Instance();
    const int cost = EnergySettings::GetMatchEnergyCost();
    // Energy equal to the cost is enough: with a cost of 1, an energy of 1 starts the match and 0
    // opens the popup instead.
    if (energy.currentEnergy() < cost) {
        if (m_energyPopup) return; // already asking
        m_energyPopup = SimplePopup::Instantiate(m_elements.energyPopupTemplate, PopupParent()->gameObject());
        return;
    }
    m_leaving = true;
    LoadingController& loading = LoadingController::Instance();
    loading.SetLoadAction([] {});
    // Both actions are set before Load is called. StartMatch runs after loading, when this screen
    // may no longer exist, so it is passed as a plain function that needs no instance.
    loading.SetAfterLoadAction(&StageSelection::StartMatch);
    loading.Load();
    energy.SpendEnergy(cost);
    EventManager::Instance().Raise(GameEvents::GoToPlay{});
}

void StageSelection::StartMatch() {
    MetagameInfo* meta = MetagameInfo::Instance();
    // Read before CreateArena, so the choice of route rests on the state the player arrived with.
    // With the tutorial stages finished the match goes through matchmaking; otherwise it is
    // prepared on the spot and the gameplay scene is loaded directly.
    const bool tutorialFinished = meta->TutorialStagesFinished();
    meta->CreateArena();
    if (tutorialFinished) {
        engine::SceneManager::LoadSceneAsync("MatchMakingScene");
        return;
    }
    MatchMetagame::Get().PrepareMatch();
    engine::SceneManager::LoadScene("GameplayScene");
}

void StageSelection::OnGoToQuogSelectClick() {
    if (m_leaving || !CarouselIdle()) return;
    m_leaving = true;
    engine::SceneManager::LoadSceneAsync("QuogSelectionScene");
    EventManager::Instance().Raise(GameEvents::GoToQuogSelection{});
}

void StageSelection::OnGachaButtonPressed() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    if (!hooks.HasShop()) return;
    hooks.OpenShop("MAIN_MENU_GACHA", ShopTabId::QuogGacha);
    EventManager::Instance().Raise(GameEvents::GoToGacha{});
}

void StageSelection::OnShopButtonPressed() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    // Opens on the offers tab while at least one offer is active, and on soft currency otherwise.
    if (hooks.HasShop()) hooks.OpenShop("MAIN_MENU_SHOP", OffersManager::AnyOffersActive() ? ShopTabId::Offers : ShopTabId::SoftCurrency);
}

void StageSelection::OnAdsButtonPressed() {
    // Asks for the video again because availability was last checked in Start and may have changed
    // since. The callback ignores its result, so nothing is paid from here.
    const ServiceHooks& hooks = ServiceHooks::Installed();
    // The reward comes as RewardedVideoRewarded, like every placement's.
    if (hooks.HasVideo(AdsPlacement::MainScreen)) hooks.ShowVideo(AdsPlacement::MainScreen, [](bool) {});
}

void StageSelection::SetupAdsButton() {
    engine::ui::Button* button = m_elements.adsButton.Get();
    if (!button) return;
    const ServiceHooks& hooks = ServiceHooks::Installed();
    const bool available = hooks.HasVideo(AdsPlacement::MainScreen);
    button->gameObject()->SetActive(available);
    m_adsClick = button->onClick().AddListener([this] { OnAdsButtonPressed(); });
    // The offer is reported just when the button is really shown, so the analytics do not count
    // screens without a video.
    if (available) AnalyticsController::Instance().OnAdsOffered(AdsPlacement::MainScreen);
}

// ---- carousel ----

void StageSelection::OnCarouselIndexChanged(int newItemIndex, bool comingSoonSelected) {
    // Stays false for the coming-soon page, which also leaves the stored world as it was. A locked
    // world is stored as selected like an open one, but Play remains disabled for it.
    bool allowed = false;
    if (!comingSoonSelected) {
        m_selectedWorld = newItemIndex;
        MetagameInfo* meta = MetagameInfo::Instance();
        meta->SetSelectedWorldIndex(newItemIndex);
        allowed = meta->PlayerProgress().IsWorldUnlocked(newItemIndex);
    }
    engine::ui::Button* play = m_elements.playButton.Get();
    if (!play) return;
    // The button's state stops the presses and DisabledEffect below gives the look, so the two
    // have to change together.
    play->SetInteractable(allowed);
    if (auto* look = play->GetComponent<DisabledEffect>()) {
        if (allowed)
            look->Off();
        else
            look->On();
    }
}

// Returns true when it has put up the popup, which tells Start to stop there. The next world must
// exist, be unlocked and not yet be introduced: with world 1 selected, the popup appears if world
// 2 is open and still new. The introduced flag is read here but not written.
bool StageSelection::NewWorldCarouselCheckStep() {
    MetagameInfo* meta = MetagameInfo::Instance();
    if (WorldSettings::GetNextWorldId(meta->SelectedWorldID()) == WorldID::Undefined) return false;
    const int next = meta->SelectedWorldIndex() + 1;
    const PlayerProgressManager& progress = meta->PlayerProgress();
    if (!progress.IsWorldUnlocked(next) || progress.IsWorldIntroduced(next)) return false;
    engine::GameObject* popup = SimplePopup::Instantiate(m_elements.worldUnlockPopupTemplate, PopupParent()->gameObject());
    if (!popup) return false;
    if (auto* button = popup->GetComponentInChildren<engine::ui::Button>()) {
        // The click may come after the popup or the carousel has gone, so the listener holds Refs
        // to both and checks them. The index is copied, which keeps the target fixed whatever is
        // selected by then.
        engine::Ref<engine::GameObject> popupRef = popup;
        engine::Ref<Carousel> carousel = m_elements.carousel;
        // The listener ends with the popup.
        popup->AddComponent<OwnedListeners>()->Add(button->onClick().AddListener([popupRef, carousel, next] {
            engine::GameObject* go = popupRef.Get();
            if (!go || go->IsBeingDestroyed()) return; // one close per popup
            engine::Destroy(go);
            if (Carousel* c = carousel.Get()) c->SelectItem(next, true);
        }));
    }
    return true;
}

// ---- energy ----

void StageSelection::SetupEnergy() {
    // Fills the texts once by hand, since the listener added below reports later changes and not
    // the current state.
    RefreshEnergyTexts();
    if (engine::ui::Text* cost = m_elements.energyCost.Get()) cost->SetText(std::to_string(EnergySettings::GetMatchEnergyCost()));
    m_energyListener = EventManager::Instance().AddListener<GameEvents::EnergyChanged>(this, &StageSelection::OnEnergyChanged);
}

void StageSelection::RefreshEnergyTexts() {
    EnergyManager& energy = *EnergyManager::Instance();
    if (engine::ui::Text* text = m_elements.energyText.Get())
        text->SetText("<sprite=5>" + std::to_string(energy.currentEnergy()) + "/" + std::to_string(energy.maxEnergy()));
    if (engine::ui::Text* timer = m_elements.energyTimer.Get()) {
        // With full energy there is nothing to count down to, so the timer is hidden. This is the
        // one place that changes its visibility; the per-second tick just rewrites the text.
        timer->gameObject()->SetActive(!energy.IsFull());
        timer->SetText(EnergyTimerText());
    }
}

// The meter announces a change before it sets its countdown up: the texts follow on the
// next frame, countdown included.
void StageSelection::OnEnergyChanged(const GameEvents::EnergyChanged&) { m_energyChanged = true; }

void StageSelection::Update() {
    if (!m_energyChanged) return;
    // Cleared before the refresh, so a change raised during it is kept for the next frame. Several
    // changes within one frame, such as two in a row, end in a single refresh.
    m_energyChanged = false;
    RefreshEnergyTexts();
}

void StageSelection::OnTimerTicked(const GameEvents::TimerSecondsChanged& e) {
    // The event is raised for other timers too, and their ticks must not rewrite the energy
    // countdown.
    if (e.timerId != TimerId::Energy) return;
    if (engine::ui::Text* timer = m_elements.energyTimer.Get()) timer->SetText(EnergyTimerText());
}

// ---- badges ----

void StageSelection::RefreshGachaNotificationBadge() {
    // The gacha's prices come with the gacha; until then its badge stays hidden.
    if (AttentionMark* mark = m_elements.gachaAttentionMark.Get()) mark->Deactivate();
}

void StageSelection::RefreshQuogSelectionNotificationBadge() {
    AttentionMark* upgrades = m_elements.quogSelectionAttentionMark.Get();
    AttentionMark* fresh = m_elements.quogSelectionNewAttentionMark.Get();
    // Both badges are switched off first, so a repeated call starts from nothing and cannot leave
    // an old one showing. Unseen creatures then outrank upgrades: 1 unseen and 3 upgradable shows
    // "NEW", while 0 unseen and 3 upgradable shows 3.
    if (upgrades) upgrades->Deactivate();
    if (fresh) fresh->Deactivate();
    MetagameInfo* meta = MetagameInfo::Instance();
    if (meta->UnseenQuogsNum() > 0) {
        if (fresh) fresh->Activate();
        return;
    }
    const int upgradable = meta->quogsToUpgrade();
    if (upgradable > 0 && upgrades) {
        upgrades->Activate();
        upgrades->SetContent(upgradable);
    }
}

// ---- events ----

void StageSelection::OnQuogUnlocked(const GameEvents::QuogUnlocked& e) {
    engine::GameObject* canvas = engine::World::Get().FindWithTag("GameCanvas");
    if (engine::GameObject* popup = SimplePopup::Instantiate(m_elements.quogUnlockPopupTemplate, canvas))
        if (auto* unlock = popup->GetComponent<UnlockQuogPopup>()) unlock->Init(e.quogRaceId);
    // Runs whether or not the popup could be made, because an unlock can change both the unseen
    // and the upgradable counts.
    RefreshQuogSelectionNotificationBadge();
}

void StageSelection::OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e) {
    // The reward event is shared by the video placements, so rewards from elsewhere are left to
    // their own handlers.
    if (e.placement != AdsPlacement::MainScreen) return;
    const auto placement = AdsSettings::GetMainScreenPlacement();
    // The currency is optional in the settings and is dereferenced below, so this check has to
    // come first. Without a currency the reward is logged as unpaid and no popup claims otherwise.
    if (!placement.currencyType) {
        U::LogError("The main-screen video names no currency: its reward is not paid");
        return;
    }
    // Paid before the popup is created, so the balance is right even if the popup cannot be shown.
    MetagameInfo::Instance()->GetCurrencyManager().IncreaseBalance(*placement.currencyType, placement.currencyReward,
                                                                   "rewarded_ads", "free");
    engine::GameObject* canvas = engine::World::Get().Find("PopupCanvas");
    SimplePopup::Instantiate(m_elements.adsPopupTemplate, canvas ? canvas : PopupParent()->gameObject());
}

} // namespace Tarvik
