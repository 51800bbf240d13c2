/*
 * Offers a daily mission's reward in two ways, as it is or multiplied for watching a rewarded
 * video. Setup picks the mission and fills the texts and images; Start connects the buttons and
 * timers. Both ways end in CollectReward followed by Close, and the isClosing tests keep a second
 * path from paying again. The reset of the daily missions closes the popup without paying.
 */
#include "screens/missions/DailyMissionAdsPopup.h"

#include "core/events/EventManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/timers/TimersManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/missions/DailyMissionsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {

// An element that is not set, or is already gone, is skipped, so the popup also works with a
// layout that lacks some of the texts.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

} // namespace

void DailyMissionAdsPopup::Setup(DailyMissionId id) {
    m_missionId = id;
    DailyMissionsManager& missions = *DailyMissionsManager::Instance();
    const auto [currency, amount] = missions.GetDailyMissionReward(id);
    // Kept in a member so that the video pays by the same factor the texts promise, without a
    // second lookup.
    m_multiplier = AdsSettings::GetMultiplyMissionMultiplier(engine::EnumName(missions.GetDailyMissionGoalType(id)));
    const std::string icon = "<sprite=" + std::to_string(MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(currency)) + "> ";
    SetText(m_elements.rewardText, icon + std::to_string(amount));
    // With a reward of 50 and a multiplier of 1.5 this shows 75.
    SetText(m_elements.adsRewardText, icon + engine::NumberText::Decimal(m_multiplier * static_cast<float>(amount)));
    SetText(m_elements.adsTitleText, "RECEIVE x " + engine::NumberText::Decimal(m_multiplier));
    SetText(m_elements.adsButtonText, "Claim x " + engine::NumberText::Decimal(m_multiplier));
    for (const RewardImage& images : m_elements.rewardImages) {
        // When no entry has the reward's currency, both images keep the sprites they had.
        if (images.currencyType != currency) continue;
        if (engine::ui::Image* usual = m_elements.usualRewardImage.Get()) usual->SetSprite(images.usualImage);
        if (engine::ui::Image* ads = m_elements.adsRewardImage.Get()) ads->SetSprite(images.adsImage);
    }
}

void DailyMissionAdsPopup::Start() {
    // Fills the countdown at once; otherwise the text would stay as it was until the first tick.
    RefreshTimer();
    SimplePopup::Start();
    auto& bus = KEventManager::EventManager::Instance();
    m_timerTickedAction = bus.AddListener<GameEvents::TimerSecondsChanged>(this, &DailyMissionAdsPopup::OnTimerTicked);
    m_timerFiredAction = bus.AddListener<GameEvents::TimerFired>(this, &DailyMissionAdsPopup::OnTimerFired);
    if (engine::ui::Button* claim = m_elements.claimButton.Get()) m_claimClick = claim->onClick().AddListener([this] { OnClaimButtonPressed(); });
    // Read once: the same answer decides whether the button shows and whether the offer is
    // reported. A video that becomes available later does not bring the button up.
    const bool video = MissionVideoRequest::IsAvailable(AdsPlacement::MultiplyMission);
    if (engine::ui::Button* ads = m_elements.adsButton.Get()) {
        ads->gameObject()->SetActive(video);
        m_adsClick = ads->onClick().AddListener([this] { OnAdsButtonPressed(); });
    }
    if (video) AnalyticsController::Instance().OnAdsOffered(AdsPlacement::MultiplyMission);
}

void DailyMissionAdsPopup::OnDestroy() {
    // The pending video's callback captures this, so the request is cancelled as the popup goes.
    m_video.Cancel();
    m_timerTickedAction.Reset();
    m_timerFiredAction.Reset();
    m_claimClick.Reset();
    m_adsClick.Reset();
}

void DailyMissionAdsPopup::RefreshTimer() {
    SetText(m_elements.timerText, TimersManager::Format(static_cast<float>(DailyMissionsManager::Instance()->GetResetSeconds()), 2));
}

void DailyMissionAdsPopup::OnClaimButtonPressed() {
    // The popup can still receive clicks while it closes; a second one must not collect again.
    if (isClosing()) return;
    DailyMissionsManager::Instance()->CollectReward(m_missionId);
    Close();
}

void DailyMissionAdsPopup::OnAdsButtonPressed() {
    if (isClosing()) return;
    // Owned by the popup: a video that pays after the popup is gone pays nothing here.
    m_video.Request(AdsPlacement::MultiplyMission, [this] {
        // Tested again because time passes between the request and the reward: the plain claim or
        // the missions' reset may have started the close meanwhile.
        if (isClosing()) return;
        DailyMissionsManager::Instance()->CollectReward(m_missionId, m_multiplier);
        Close();
    });
}

void DailyMissionAdsPopup::OnTimerTicked(const GameEvents::TimerSecondsChanged& e) {
    // The event is shared by other timers, whose ticks are ignored here.
    if (e.timerId == TimerId::DailyMissionsReset) RefreshTimer();
}

// Only the missions' own reset ends the offer: the mission it pays for is gone then.
void DailyMissionAdsPopup::OnTimerFired(const GameEvents::TimerFired& e) {
    if (e.timerId == TimerId::DailyMissionsReset && !isClosing()) Close();
}

} // namespace Tarvik
