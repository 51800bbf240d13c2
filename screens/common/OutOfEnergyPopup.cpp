/*
 * Offers a video, a paid refill or closing when the player lacks energy. The video button just
 * starts the video; the energy is added when the rewarded event arrives, which the popup listens
 * for from Awake until it is destroyed. The refill is paid before the meter is filled. Every
 * handler first checks whether the popup is already closing, so a second tap or event during that
 * time neither pays, grants nor reports again.
 */
#include "screens/common/OutOfEnergyPopup.h"

#include <algorithm>
#include <string>

#include "core/catalogues/EnergySettings.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/analytics/AnalyticsController.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik {
namespace {

using KEventManager::EventManager;

} // namespace

// Called while the template is built, before Start reads the parts. Start skips a part that is
// null.
void OutOfEnergyPopup::SetParts(engine::ui::Text* refillPriceText, engine::ui::Button* adsButton,
                                engine::ui::Button* refillButton) {
    m_refillPriceText = refillPriceText;
    m_adsButton = adsButton;
    m_refillButton = refillButton;
}

void OutOfEnergyPopup::Awake() {
    m_rewardedVideoRewardedAction =
        EventManager::Instance().AddListener<GameEvents::RewardedVideoRewarded>(this, &OutOfEnergyPopup::OnRewardedVideoRewarded);
    AnalyticsController::Instance().OnEnergyPopupShown();
}

void OutOfEnergyPopup::Start() {
    SimplePopup::Start();
    const auto [currency, price] = EnergySettings::GetRefillPrice();
    // An icon index of 2 and a price of 100 read "<sprite=2> 100".
    if (engine::ui::Text* text = m_refillPriceText.Get())
        text->SetText("<sprite=" + std::to_string(MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(currency)) +
                      "> " + std::to_string(price));
    if (engine::ui::Button* ads = m_adsButton.Get()) {
        // No videos, no video button.
        ads->gameObject()->SetActive(ServiceHooks::Installed().HasVideo(AdsPlacement::Energy));
        m_adsClick = ads->onClick().AddListener([this] { OnAdsButtonPressed(); });
    }
    if (engine::ui::Button* refill = m_refillButton.Get())
        m_refillClick = refill->onClick().AddListener([this] { OnRefillButtonPressed(); });
}

void OutOfEnergyPopup::OnDestroy() {
    // The listener and both click callbacks point at this popup and must not outlive it.
    m_rewardedVideoRewardedAction.Reset();
    m_adsClick.Reset();
    m_refillClick.Reset();
}

void OutOfEnergyPopup::OnAdsButtonPressed() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    // Asked again, since a video that was there at Start may be gone by the time of the press.
    if (isClosing() || !hooks.HasVideo(AdsPlacement::Energy)) return;
    // The reward comes as RewardedVideoRewarded.
    hooks.ShowVideo(AdsPlacement::Energy, [](bool) {});
}

// The event is shared by all placements, so a reward for another one leaves this popup open and
// adds nothing here.
void OutOfEnergyPopup::OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e) {
    if (e.placement != AdsPlacement::Energy || isClosing()) return;
    // Reported with the energy before the reward.
    AnalyticsController::Instance().OnEnergyPopupPressed("ads");
    EnergyManager& energy = *EnergyManager::Instance();
    // A meter that filled while the video ran takes nothing.
    if (!energy.IsFull()) energy.AddEnergy(EnergySettings::GetAdsEnergyReward());
    // Closes even when the full meter took nothing.
    Close();
}

void OutOfEnergyPopup::OnRefillButtonPressed() {
    if (isClosing()) return;
    EnergyManager& energy = *EnergyManager::Instance();
    // The meter can fill while the popup is open: a refill then would add nothing for its
    // price, so nothing is paid and the popup goes as closed.
    if (energy.IsFull()) {
        U::Log("The energy is full: no refill is bought");
        RequestClose();
        return;
    }
    const auto [currency, price] = EnergySettings::GetRefillPrice();
    // When the spend fails, the popup stays open with nothing reported or refilled, and the player
    // can still choose the video or close.
    if (!MetagameInfo::Instance()->GetCurrencyManager().TryToSpend(currency, price, "energy_refill", "free")) return;
    // Reported once the price is paid but ahead of Refill, so that, as with the video, the energy
    // is still the old amount.
    AnalyticsController::Instance().OnEnergyPopupPressed("refill");
    energy.Refill();
    Close();
}

// The guard keeps a double tap from reporting "close" twice, or from adding it to a popup already
// closing after a refill or video.
void OutOfEnergyPopup::CloseOrOkClicked() {
    if (isClosing()) return;
    AnalyticsController::Instance().OnEnergyPopupPressed("close");
    Close();
}

void OutOfEnergyPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string(kTemplate), [] {
        using engine::ui::RectTransform;
        using engine::ui::TextAnchor;
        const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(std::string(kTemplate), {880, 780});
        frame.title->SetText("Out of energy");
        // The energy icon's number is fixed in this text, unlike the price's icon, which Start
        // looks up; a change to the icon order has to be carried over here.
        auto* message = UIBuilder::AddText(UIBuilder::Place("Message", frame.area, {0.5f, 1}, {0, -120}, {760, 170}),
                                           "Each match costs <sprite=5> energy.\nIt comes back over time, or refill it now.",
                                           UIStyle::kBodySize, TextAnchor::MiddleCenter,
                                           UISettings::FontMaterialId::PopupPlainText);
        // Longer wording shrinks to fit the box, down to size 28.
        message->SetAutoSize(true);
        message->SetAutoSizeRange(28, UIStyle::kBodySize);
        RectTransform* icon = UIBuilder::Place("EnergyIcon", frame.area, {0.5f, 1}, {0, -300}, {120, 120});
        UIBuilder::AddImage(icon, "Sprites/Icons/Energy", UIStyle::kWhite)->SetPreserveAspect(true);
        // Made without a caption of its own, because two texts share its 520 units: "Refill" runs
        // from 30 to 270 and the price from 270 to 490, so they meet without overlapping. Widening
        // one means narrowing the other.
        engine::ui::Button* refill = UIBuilder::AddButton("RefillButton", frame.area, {0.5f, 0}, {0, 190}, {520, 150},
                                                          UIStyle::kConfirm, "");
        auto* refillRect = refill->GetComponent<RectTransform>();
        UIBuilder::AddText(UIBuilder::Stretch("Caption", refillRect, {30, 10}, {250, 0}), "Refill", UIStyle::kButtonTextSize,
                           TextAnchor::MiddleCenter);
        // Left empty here; Start writes the current price into it.
        engine::ui::Text* price = UIBuilder::AddText(UIBuilder::Stretch("Price", refillRect, {270, 10}, {30, 0}), "",
                                                     UIStyle::kButtonTextSize, TextAnchor::MiddleCenter);
        engine::ui::Button* ads = UIBuilder::AddButton("AdsButton", frame.area, {0.5f, 0}, {0, 40}, {520, 130},
                                                       UIStyle::kInfo, "Video: +energy");
        auto* popup = frame.root->gameObject()->AddComponent<OutOfEnergyPopup>();
        popup->SetArea(frame.area);
        popup->SetCloseButton(frame.closeButton);
        // The order is price, video button, refill button. The two buttons have the same type, so
        // swapping them would compile and exchange their actions.
        popup->SetParts(price, ads, refill);
        return frame.root->gameObject();
    });
}

} // namespace Tarvik
