/*
 * Draws one mission slot from the missions manager's data and turns its buttons into a payout or a
 * refresh. The mission's state picks the look: progress while it runs, Collect once Completed, and
 * a video or currency refresh once Collected. Collecting pays at once or opens the
 * multiplied-reward popup, while both refresh paths end in a raised DailyMissionRefreshed. The
 * plate does not repaint itself after these; the missions popup rebuilds its plates on the
 * collected and refreshed events. Each press handler asks the manager for the state again, since
 * the drawn button may be out of date.
 */
#include "screens/missions/DailyMissionPlate.h"

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/Helper.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/DailyMissionsManager.h"
#include "screens/missions/DailyMissionAdsPopup.h"
#include "services/ads/AdsSettings.h"
#include "services/analytics/AnalyticsController.h"
#include "ui/popups/SimplePopup.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik {
namespace {

using State = DailyMissionsManager::DailyMissionState;

// An element that is unset is skipped, so a plate built without some of its parts still works.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
// Switches the component's whole game object, not just the component. For a Ref to a GameObject
// the plain overload above is chosen, because a non-template wins over an equally good template.
template <class C>
void Show(const engine::Ref<C>& component, bool on) {
    if (C* c = component.Get()) c->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
void Tint(const engine::Ref<engine::ui::Image>& image, engine::Color color) {
    if (engine::ui::Image* i = image.Get()) i->SetColor(color);
}

// Replaces every occurrence: "Win %1 races" with "%1" and "5" gives "Win 5 races". The search
// resumes after the inserted text, so a replacement that contains the pattern cannot loop forever.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

} // namespace

void DailyMissionPlate::Start() {
    if (engine::ui::Button* b = m_elements.collectButton.Get()) m_collectClick = b->onClick().AddListener([this] { OnCollectButtonPressed(); });
    if (engine::ui::Button* b = m_elements.currencyRefreshButton.Get())
        m_refreshClick = b->onClick().AddListener([this] { OnRefreshButtonPressed(); });
    if (engine::ui::Button* b = m_elements.adsRefreshButton.Get()) m_adsClick = b->onClick().AddListener([this] { OnAdsButtonPressed(); });
}

void DailyMissionPlate::OnDestroy() {
    // A video still pending must not report back to a plate that is going away.
    m_video.Cancel();
    m_collectClick.Reset();
    m_refreshClick.Reset();
    m_adsClick.Reset();
}

void DailyMissionPlate::SetupLocked(int worldNumber) {
    // With no mission id a collect press returns at once, even on a plate that held a mission
    // before.
    m_missionId = DailyMissionId::Undefined;
    Show(m_elements.unlockedContainer, false);
    Show(m_elements.lockedContainer, true);
    SetText(m_elements.lockedText, "Reach World " + std::to_string(worldNumber) + " to unlock");
}

// Can be called again on the same plate: it sets both containers, the texts, the colours and the
// visibility anew from the current state. A collect press relies on this to redraw before it pays.
void DailyMissionPlate::SetupUnlocked(DailyMissionId id) {
    m_missionId = id;
    DailyMissionsManager& missions = *DailyMissionsManager::Instance();
    Show(m_elements.lockedContainer, false);
    Show(m_elements.unlockedContainer, true);
    const auto [done, goal] = missions.GetDailyMissionProgress(id);
    SetText(m_elements.missionText, Replace(DailyMissionsSettings::GetDailyMissionDescription(id), "%1", std::to_string(goal)));
    const auto [currency, amount] = missions.GetDailyMissionReward(id);
    SetText(m_elements.rewardText, "Reward:\n<sprite=" + std::to_string(Helper::GUI::CurrencyTypeToSpriteIndex(currency)) + "> " +
                                       std::to_string(amount));
    // Hidden first, so only the Collected branches below can bring it back; a plate reused for
    // another mission keeps no old refresh button.
    Show(m_elements.adsPlate, false);
    // A mission the manager has no state for is drawn as in progress, with neither collect nor
    // refresh.
    const State state = missions.GetDailyMissionState(id).value_or(State::InProgress);
    const bool collected = state == State::Collected;
    Tint(m_elements.plateBack, collected ? m_elements.collectedBackColor : m_elements.uncollectedBackColor);
    Tint(m_elements.border, collected ? m_elements.collectedBorderColor : m_elements.uncollectedBorderColor);
    Tint(m_elements.progressPlate, collected ? m_elements.collectedProgressPlateColor : m_elements.uncollectedProgressPlateColor);
    Show(m_elements.collectButton, state == State::Completed);
    Show(m_elements.progressText, state != State::Completed);
    Show(m_elements.progressPlate, state != State::Completed); // an empty bar beside Collect reads as broken
    if (!collected) {
        SetText(m_elements.progressText, std::to_string(done) + " / " + std::to_string(goal));
        return;
    }
    SetText(m_elements.progressText, "Collected");
    SetText(m_elements.missionText, "Mission completed");
    // The video wins over the currency when both are possible. With neither, the refresh area
    // stays hidden and the plate just reads as collected. The offer is reported to analytics on
    // each setup that shows the video button, not on a press.
    const bool video = AdsSettings::GetRefreshMissionPlacement() && MissionVideoRequest::IsAvailable(AdsPlacement::RefreshMission);
    if (video) {
        Show(m_elements.adsPlate, true);
        Show(m_elements.adsRefreshButton, true);
        Show(m_elements.currencyRefreshButton, false);
        AnalyticsController::Instance().OnAdsOffered(AdsPlacement::RefreshMission);
    } else if (DailyMissionsSettings::IsRefreshable()) {
        Show(m_elements.adsPlate, true);
        Show(m_elements.adsRefreshButton, false);
        Show(m_elements.currencyRefreshButton, true);
        const auto [priceCurrency, price] = DailyMissionsSettings::GetRefreshPrice();
        SetText(m_elements.currencyRefreshButtonText,
                "<sprite=" + std::to_string(MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(priceCurrency)) + "> " +
                    std::to_string(price));
    }
}

void DailyMissionPlate::OnCollectButtonPressed() {
    // While the multiplied-reward popup is open a second press is ignored, so one mission cannot
    // open two popups.
    if (m_missionId == DailyMissionId::Undefined || m_adsPopup) return;
    SetupUnlocked(m_missionId);
    DailyMissionsManager& missions = *DailyMissionsManager::Instance();
    // The mission may have been collected elsewhere or reset since the plate was drawn; the redraw
    // above then already shows its new state.
    if (missions.GetDailyMissionState(m_missionId) != State::Completed) return;

    const auto multiply = AdsSettings::GetMultiplyMissionPlacement();
    // The roll runs from 0 to 99.9 and must be below the threshold: 100 always passes, 0 never
    // does, and 30 passes about three times in ten.
    const float roll = engine::Random::Range(0.0f, 99.9f);
    U::Log("The dice roll for a multiply mission ADS: " + engine::NumberText::Decimal(roll) + ". The threshold is " +
           engine::NumberText::Decimal(multiply.percentage));
    // The doubled reward is offered only when it is more than the plain one and a video can be shown.
    const bool offer = multiply.available && roll < multiply.percentage &&
                       AdsSettings::GetMultiplyMissionMultiplier(engine::EnumName(missions.GetDailyMissionGoalType(m_missionId))) > 1 &&
                       MissionVideoRequest::IsAvailable(AdsPlacement::MultiplyMission);
    // If the popup cannot be created or lacks its component, control falls through to the plain
    // payout, so the press still pays.
    if (offer) {
        engine::GameObject* canvas = engine::World::Get().Find("PopupCanvas");
        engine::GameObject* popup = canvas ? SimplePopup::Instantiate(m_elements.adsCollectPopup, canvas)
                                           : engine::Resources::Instantiate(m_elements.adsCollectPopup);
        if (auto* ads = popup ? popup->GetComponent<DailyMissionAdsPopup>() : nullptr) {
            ads->Setup(m_missionId);
            m_adsPopup = popup;
            return;
        }
    }
    // The position, amount and currency are taken into locals before paying, because the payout
    // triggers the rebuild that destroys this plate. Nothing after CollectReward may touch a
    // member. The canvases are updated first so that the rectangle matches the text just set.
    engine::Vector2 at{};
    if (engine::ui::Text* reward = m_elements.rewardText.Get()) {
        engine::ui::Canvas::UpdateCanvases();
        at = reward->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    const auto [currency, amount] = missions.GetDailyMissionReward(m_missionId);
    // Paying raises DailyMissionCollected, which rebuilds the plates.
    if (missions.CollectReward(m_missionId)) FadeOutUI::ShowCurrency(amount, currency, at);
}

void DailyMissionPlate::OnRefreshButtonPressed() {
    if (!DailyMissionsSettings::IsRefreshable()) {
        U::LogError("An attempt to refresh a daily mission with a currency while this option is unavailable");
        return;
    }
    // Checked before the spend, so a press on an outdated plate costs nothing.
    if (DailyMissionsManager::Instance()->GetDailyMissionState(m_missionId) != State::Collected) return;
    const auto [currency, price] = DailyMissionsSettings::GetRefreshPrice();
    // If the spend fails, the mission stays Collected and no refresh is announced.
    if (!MetagameInfo::Instance()->GetCurrencyManager().TryToSpend(currency, price, "daily_mission_refresh", "free")) return;
    GameEvents::DailyMissionRefreshed refreshed;
    refreshed.missionId = m_missionId;
    KEventManager::EventManager::Instance().Raise(refreshed);
}

void DailyMissionPlate::OnAdsButtonPressed() {
    if (DailyMissionsManager::Instance()->GetDailyMissionState(m_missionId) != State::Collected) return;
    // The id is copied into the callback, so the refresh goes to the mission the video was started
    // for, even if the plate has been given another one meanwhile.
    const DailyMissionId id = m_missionId;
    m_video.Request(AdsPlacement::RefreshMission, [id] {
        GameEvents::DailyMissionRefreshed refreshed;
        refreshed.missionId = id;
        KEventManager::EventManager::Instance().Raise(refreshed);
    });
}

} // namespace Tarvik
