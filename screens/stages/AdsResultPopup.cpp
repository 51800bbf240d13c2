/*
 * Runs a short chain of rewarded videos from a popup. A counter compared with the placement's
 * sequence length decides whether another video is offered, whether a press or a reward event is
 * accepted, and what the text says. Start counts the reward already received, then each accepted
 * reward event pays the currency, raises the counter and either reports a new offer or ends the
 * sequence. The press itself pays nothing. The template registration assembles the popup and hands
 * it its parts, which Start relies on.
 */
#include "screens/stages/AdsResultPopup.h"

#include <string>

#include "core/events/EventManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/analytics/AnalyticsController.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik {
namespace {

// Sent once per offer: on opening, and after each paid reward that leaves another one to get.
void ReportOffered() { AnalyticsController::Instance().OnAdsOffered(AdsPlacement::AdsResultPopup); }

// Makes an inline sprite tag for the text. Without a currency the index is -1.
std::string Icon(const AdsSettings::MainScreenPlacement& placement) {
    const int index = placement.currencyType ? MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(*placement.currencyType) : -1;
    return "<sprite=" + std::to_string(index) + ">";
}

} // namespace

void AdsResultPopup::SetParts(engine::ui::Button* adsButton, engine::ui::Text* rewardText, engine::ui::Text* moreText) {
    m_adsButton = adsButton;
    m_rewardText = rewardText;
    m_moreText = moreText;
}

void AdsResultPopup::Start() {
    // Counts the main screen's reward first, as the comparisons and the text below read the
    // counter. With a length of 3 the popup opens at 1 and offers a video, offers again at 2 and
    // ends at 3; with a length of 1 it ends at once.
    ++m_counter;
    m_rewardedVideoRewardedAction = KEventManager::EventManager::Instance().AddListener<GameEvents::RewardedVideoRewarded>(
        this, &AdsResultPopup::OnRewardedVideoRewarded);
    SimplePopup::Start();
    if (engine::ui::Button* ads = m_adsButton.Get())
        m_adsClick = ads->onClick().AddListener([this] { OnAdsButtonPressed(); });
    const auto placement = AdsSettings::GetMainScreenPlacement();
    if (engine::ui::Text* more = m_moreText.Get()) more->SetText("More " + Icon(placement));
    if (m_counter < placement.sequenceLength)
        ReportOffered();
    else
        EndSequence();
    RefreshText();
}

void AdsResultPopup::OnDestroy() {
    m_rewardedVideoRewardedAction.Reset();
    m_adsClick.Reset();
}

// The amount shown is that of one reward, not the total of the sequence: after two rewards of 50
// it still says 50. The second line appears only while the counter is below the length.
void AdsResultPopup::RefreshText() {
    const auto placement = AdsSettings::GetMainScreenPlacement();
    const std::string reward = std::to_string(placement.currencyReward) + " " + Icon(placement);
    std::string text = "You received " + reward;
    if (m_counter < placement.sequenceLength) text += "\nBut you can get " + reward + " more!";
    if (engine::ui::Text* label = m_rewardText.Get()) label->SetText(text);
}

void AdsResultPopup::OnAdsButtonPressed() {
    // A press while the popup closes, or after the last reward, starts no video.
    if (isClosing() || m_counter >= AdsSettings::GetMainScreenPlacement().sequenceLength) return;
    AdsManager::instance().ShowRewardedAds(AdsPlacement::AdsResultPopup);
}

void AdsResultPopup::OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e) {
    // The event is shared by all placements, so rewards of other ones are ignored here.
    if (e.placement != AdsPlacement::AdsResultPopup || isClosing()) return;
    const auto placement = AdsSettings::GetMainScreenPlacement();
    // Checked again at payment, so a further event once the sequence is complete pays nothing.
    if (m_counter >= placement.sequenceLength) return;
    // Returns before the counter moves, so an unpaid reward does not use up a step and the offer
    // stays on screen.
    if (!placement.currencyType) {
        U::LogError("The main-screen video names no currency: its reward is not paid");
        return;
    }
    MetagameInfo::Instance()->GetCurrencyManager().IncreaseBalance(*placement.currencyType, placement.currencyReward,
                                                                   "rewarded_ads", "free");
    // Raised after paying and before the text is refreshed, so the label drops its offer together
    // with the button when the last reward arrives.
    ++m_counter;
    if (m_counter < placement.sequenceLength)
        ReportOffered();
    else
        EndSequence();
    RefreshText();
}

void AdsResultPopup::EndSequence() {
    if (engine::ui::Button* ads = m_adsButton.Get()) ads->gameObject()->SetActive(false);
    if (engine::ui::Button* ok = OkButton())
        if (auto* rect = ok->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

void AdsResultPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string(kTemplate), [] {
        using engine::ui::RectTransform;
        using engine::ui::TextAnchor;
        // The frame is built when the template's function runs, not at registration.
        const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(std::string(kTemplate), {880, 700});
        frame.title->SetText("Reward");
        auto* reward = UIBuilder::AddText(UIBuilder::Place("RewardText", frame.area, {0.5f, 1}, {0, -110}, {780, 300}), "",
                                          UIStyle::kBodySize, TextAnchor::MiddleCenter,
                                          UISettings::FontMaterialId::PopupPlainText);
        reward->SetAutoSize(true);
        reward->SetAutoSizeRange(28, UIStyle::kBodySize);
        // The two buttons are 360 wide and centred at -200 and 200, which leaves a gap of 40
        // between them. The built-in caption is empty because a separate text, able to shrink to
        // fit, is laid over the button and later gets the currency icon from Start.
        engine::ui::Button* ads = UIBuilder::AddButton("AdsButton", frame.area, {0.5f, 0}, {-200, 70}, {360, 150},
                                                       UIStyle::kInfo, "");
        auto* more = UIBuilder::AddText(UIBuilder::Stretch("Caption", ads->GetComponent<RectTransform>(), {16, 12}, {16, 4}),
                                        "More", UIStyle::kButtonTextSize, TextAnchor::MiddleCenter);
        more->SetAutoSize(true);
        more->SetAutoSizeRange(24, UIStyle::kButtonTextSize);
        engine::ui::Button* ok = UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {200, 70}, {360, 150},
                                                      UIStyle::kConfirm, "OK");
        auto* popup = frame.root->gameObject()->AddComponent<AdsResultPopup>();
        popup->SetArea(frame.area);
        popup->SetCloseButton(frame.closeButton);
        popup->SetOkButton(ok);
        // The parts must be set before Start runs, since it subscribes to the ads button and fills
        // both texts.
        popup->SetParts(ads, reward, more);
        return frame.root->gameObject();
    });
}

} // namespace Tarvik
