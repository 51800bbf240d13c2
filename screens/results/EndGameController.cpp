/*
 * Runs the result screen from load to leaving. Start picks one of three modes, a tutorial match,
 * no match at all or a normal match, then fills the standings, the reward amounts and the colours
 * for the outcome, and last decides whether a video is offered. The amounts shown are not credited
 * here; only the extra share earned by a video is. The claim button and a rewarded video both end
 * in OnClaimButtonPressed, where m_claimed lets one claim through and the next scene is loaded, at
 * once or after the rate prompt.
 */
#include "screens/results/EndGameController.h"

#include <algorithm>

#include "battle/match/MatchInfo.h"
#include "battle/quogui/QuogFactory.h"
#include "battle/quogui/ShortQuogCard.h"
#include "core/catalogues/WorldSettings.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "meta/piggy/PiggyBankController.h"
#include "screens/results/RateMePopup.h"
#include "screens/results/SocialValidationController.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {
// The trophy total in a counter's child text.
void ShowTrophies(engine::GameObject* counter, int total) {
    if (!counter) return;
    counter->SetActive(true);
    // The argument true includes inactive children in the search, so a hidden label is found as
    // well.
    if (auto* text = counter->GetComponentInChildren<engine::ui::Text>(true)) text->SetText("<sprite=2> " + std::to_string(total));
}

// Under a new parent, keeping UI placement relative to the parent's rectangle.
void Attach(engine::GameObject* child, engine::GameObject* parent) {
    auto* childRect = child->GetComponent<engine::ui::RectTransform>();
    auto* parentRect = parent->GetComponent<engine::ui::RectTransform>();
    // The UI route needs a rectangle on both sides. Otherwise the plain transform is used, and
    // false keeps the child's local placement instead of its world position.
    if (childRect && parentRect)
        childRect->SetParent(parentRect);
    else
        child->transform().SetParent(&parent->transform(), false);
}

void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void Paint(engine::ui::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->SetColor(color);
}

} // namespace

const KeyInfo& EndGameController::VideoAvailableKey() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const KeyInfo key{Keys::Type::Bool, "ads.placements.resultScreen.available"};
    return key;
}
const KeyInfo& EndGameController::VideoMultiplierKey() {
    static const KeyInfo key{Keys::Type::Float, "ads.placements.resultScreen.multiplier"};
    return key;
}

bool EndGameController::IsTutorial() const {
    const TutorialSettings* entry = MetagameInfo::Instance()->PreviousTutorialEntry();
    // True implies that PreviousTutorialEntry is not null, which Start depends on when it reads
    // the forced rewards. No entry, or a step without a match, counts as no tutorial.
    return entry && entry->IsGameplayTutorial();
}

void EndGameController::Start() {
    MetagameInfo& meta = *MetagameInfo::Instance();
    MatchInfo& match = MatchInfo::instance();
    // An empty participant list means the scene was opened without a match, so there is no rank or
    // reward to read.
    m_isExecutingAlone = match.playersInfos.empty();
    if (engine::ui::Button* button = m_claimButton.Get())
        m_claimClick = button->onClick().AddListener([this] { OnClaimButtonPressed(); });
    if (engine::ui::Button* button = m_adsButton.Get())
        m_adsClick = button->onClick().AddListener([this] { OnAdsButtonPressed(); });

    // Tested first because a tutorial match also has participants and would otherwise be ranked
    // and rewarded like a normal one.
    if (IsTutorial()) {
        // The step's fixed rewards and a victory, whatever the match's outcome.
        const TutorialSettings* entry = meta.PreviousTutorialEntry();
        FillPlayerItems();
        SetupRewards(entry->forcedTrophiesWon, entry->forcedSoftCurrencyWon);
        SetupStatus(true);
    } else if (m_isExecutingAlone) {
        // No rewards are set in this mode, so m_trophiesWon stays 0 and SetupAdsButton offers no
        // video.
        SetupStatus(m_debugWin);
    } else {
        FillPlayerItems();
        // Ranks count from 0, so 0 is first place and the only rank shown as a victory.
        const int place = match.GetHumanPlayerRank();
        SetupRewards(meta.SelectedWorldID(), place);
        SetupStatus(place == 0);
    }
    // The piggy button: not after a tutorial match, and after a match only for a first place.
    const bool piggy = !IsTutorial() && PiggyBankController::IsActive() && (m_isExecutingAlone || match.GetHumanPlayerRank() == 0);
    if (engine::GameObject* button = m_piggyBank.Get()) button->SetActive(piggy);
    // Has to follow SetupRewards: it reads m_trophiesWon, and before that call the value is still
    // 0, which would withdraw the offer.
    SetupAdsButton();

    // The hook is optional and is skipped when not installed. Nothing here remembers an earlier
    // request, so it is called again after each victory once the match count is reached.
    if (m_victory && meta.matchesPlayed() >= LocalSettings::GetInt(Keys::Notifications::matchesBeforeRegistration))
        if (const auto& registerForNotifications = ServiceHooks::Installed().RegisterForNotifications) registerForNotifications();
}

void EndGameController::FillPlayerItems() {
    const auto& players = MatchInfo::instance().playersInfos;
    // The index is the finishing place. The decrement inside the test lets an unsigned counter
    // reach 0 and stop: three players give 2, 1, 0, and an empty list skips the loop.
    for (size_t place = players.size(); place-- > 0;) {
        const auto& player = players[place];
        engine::GameObject* slot = place < m_standings.size() ? m_standings[place].Get() : nullptr;
        if (!slot) {
            U::LogError("The result screen has no standings slot for place " + std::to_string(place + 1) +
                        "; that participant is not shown");
            continue;
        }
        // A participant without these data gets no card, and its slot stays hidden like an unused
        // place.
        if (!player || !player->mmrInfo) continue;
        const ShortQuogCard* shortCard = QuogFactory::CreateQuogShortCard(
            player->nickname, player->mmrInfo->quogRaceId, player->mmrInfo->quogLevel, player->quogColorPreset, player->human);
        if (!shortCard) continue;
        engine::GameObject* card = shortCard->gameObject();
        Attach(card, slot);
        // Unused places stay hidden, so the row centres on the places in use.
        slot->SetActive(true);
        const float scale = place == 0 ? 1.2f : 0.85f;
        card->transform().SetLocalScale({scale, scale});
    }
}

void EndGameController::SetupRewards(WorldID worldId, int position) {
    const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    // A world without a progress entry counts as one with no earlier matches.
    const WorldProgressEntry* entry = progress.GetWorldProgress(worldId);
    // The credit drew with the count before the match and then raised it by one.
    const int matches = entry ? entry->matchesPlayed - 1 : 0;
    // The count must be the one used by the credit or the screen would show another amount than
    // was paid: if the entry now says 5, the credit drew with 4.
    int trophies = WorldSettings::GetTrophiesReward(worldId, position, matches);
    int soft = LocalSettings::GetInt(WorldSettings::GetEarningsSoftCurrencyKey(worldId, position));
    if (MatchInfo::instance().forfeitedGame) {
        // A forfeit keeps a loss but cancels a gain: 8 trophies become 0, while -5 stays -5.
        trophies = std::min(0, trophies);
        soft = 0;
    }
    // Two integers select the other overload, which stores and shows the amounts.
    SetupRewards(trophies, soft);
}

std::string EndGameController::RewardsText(int trophies, int soft) {
    // Soft currency comes first in the line although trophies are the first parameter.
    return "Your reward:  <sprite=0> " + std::to_string(soft) + "  <sprite=2>" + std::to_string(trophies) + " ";
}

void EndGameController::SetupRewards(int trophies, int soft) {
    // Kept for later: the trophies decide whether a video is offered, and the video's extra share
    // is computed from both amounts.
    m_coinsWon = soft;
    m_trophiesWon = trophies;
    if (engine::ui::Text* text = m_rewardsText.Get()) text->SetText(RewardsText(trophies, soft));
}

std::string EndGameController::SocialText(int percentage) {
    return "Better than <b><size=75>" + std::to_string(percentage) + "%</size></b> of players!";
}

// Sets everything that depends on the outcome. Each reference may be empty, in which case that
// element is left out.
void EndGameController::SetupStatus(bool victory) {
    m_victory = victory;
    Paint(m_BGImage.Get(), victory ? m_BGWinColor : m_BGLoseColor);
    Paint(m_ribbon.Get(), victory ? m_ribbonWinColor : m_ribbonLoseColor);
    Paint(m_plate.Get(), victory ? m_plateWinColor : m_plateLoseColor);
    Paint(m_rewardText.Get(), victory ? m_textWinColor : m_textLoseColor);
    if (engine::ui::Text* text = m_resultText.Get()) text->SetText(victory ? "VICTORY" : "DEFEAT");

    const int total = MetagameInfo::Instance()->PlayerProgress().TotalTrophies();
    ShowTrophies(victory ? m_winTrophiesCounter.Get() : m_loseTrophiesCounter.Get(), total);
    Hide(victory ? m_loseTrophiesCounter.Get() : m_winTrophiesCounter.Get());

    // Filled even while hidden, so the plate reads right the moment it shows.
    if (engine::GameObject* plate = m_socialPlate.Get()) {
        // Without a match there is nothing to evaluate, so a fixed figure is shown.
        const int percentage = m_isExecutingAlone ? 88 : SocialValidationController::Evaluate();
        if (auto* text = plate->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(SocialText(percentage));
        // The line stays hidden until the tutorial stages are finished.
        plate->SetActive(MetagameInfo::Instance()->TutorialStagesFinished());
    }

    Paint(m_resultText.Get(), victory ? m_winTextFace : m_loseTextColor);
    Paint(m_stripe.Get(), victory ? m_stripeWinColor : m_stripeLoseColor);
}

void EndGameController::SetupAdsButton() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    // The hook is asked first, so the setting is not read when no video can be shown.
    const bool available = hooks.HasVideo(AdsPlacement::ResultScreen) && LocalSettings::GetBool(VideoAvailableKey());
    // With zero or negative trophies, multiplying would bring nothing or deepen a loss, so no
    // video is offered.
    if (!available || m_trophiesWon <= 0 || IsTutorial()) {
        if (engine::ui::Button* video = m_adsButton.Get()) Hide(video->gameObject());
        // With the video button gone, the claim button moves to the middle and keeps its height.
        if (engine::ui::Button* claim = m_claimButton.Get())
            if (auto* rect = claim->GetComponent<engine::ui::RectTransform>())
                rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
        return;
    }
    // Set only on this path. Both the button handler and the reward handler check it, so a reward
    // without an offer credits nothing.
    m_videoOffered = true;
    m_videoMultiplier = LocalSettings::GetFloat(VideoMultiplierKey());
    if (engine::ui::Text* text = m_adsClaimText.Get()) text->SetText("Claim x " + engine::NumberText::Decimal(m_videoMultiplier));
    AnalyticsController::Instance().OnAdsOffered(AdsPlacement::ResultScreen);
}

void EndGameController::OnAdsButtonPressed() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    if (m_claimed || !m_videoOffered || !hooks.ShowVideo) return;
    // The video may end after this screen: the answer only reaches a screen still there.
    hooks.ShowVideo(AdsPlacement::ResultScreen, [screen = engine::Ref<EndGameController>(this)](bool rewarded) {
        // A video that ends without a reward leaves the screen unclaimed, so the player can still
        // claim normally or try again.
        if (!rewarded) return;
        if (EndGameController* self = screen.Get()) {
            GameEvents::RewardedVideoRewarded e;
            e.placement = AdsPlacement::ResultScreen;
            self->OnRewardedVideoRewarded(e);
        }
    });
}

void EndGameController::OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e) {
    if (e.placement != AdsPlacement::ResultScreen || !m_videoOffered || m_claimed) return;
    // The plain reward is already paid, so just the part above 1 is added: a multiplier of 3 on 20
    // coins credits 40 more, 60 in total. A multiplier below 1 gives 0 instead of taking something
    // back.
    const float extra = std::max(0.0f, m_videoMultiplier - 1.0f);
    PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    {
        // The extra currency and trophies land together.
        engine::Prefs::Transaction credit;
        // Exact halves go to the even neighbour: with a multiplier of 1.5, 5 coins give 2.5 and so
        // 2, while 7 give 3.5 and so 4.
        const auto share = [extra](int amount) { return engine::NumberText::RoundHalfToEvenInt(extra * static_cast<float>(amount)); };
        progress.OnMatchCompletedGainedCurrency(CurrencyType::Soft, share(m_coinsWon));
        progress.OnMatchCompletedGainedTrophies(share(m_trophiesWon));
    }
    // Stands after the block so that the transaction has ended before the scene change starts. It
    // also sets m_claimed, so a repeated reward event is ignored.
    OnClaimButtonPressed();
}

void EndGameController::OnClaimButtonPressed() {
    if (m_claimed) return;
    // Set before anything else and not cleared again, so a second press can't open another prompt
    // or start another load.
    m_claimed = true;
    if (!MetagameInfo::Instance()->ShouldShowRateMePopup(m_victory)) {
        LoadNextScene();
        return;
    }
    engine::GameObject* popup = engine::Resources::Instantiate(RateMePopup::kTemplate);
    auto* rate = popup ? popup->GetComponent<RateMePopup>() : nullptr;
    if (!rate) {
        U::LogError(std::string("The template ") + RateMePopup::kTemplate + " gives no rate prompt; going on without it");
        // An object without the RateMePopup component could not be closed by the player, so it is
        // removed before moving on.
        if (popup) engine::Destroy(popup);
        LoadNextScene();
        return;
    }
    if (engine::GameObject* canvas = m_popupCanvas.Get()) Attach(popup, canvas);
    // The next scene loads when the prompt closes. The action captures nothing, so it doesn't
    // depend on this controller still existing.
    rate->SetCloseAction([] { engine::SceneManager::LoadSceneAsync(kNextScene); });
}

// The load is asynchronous, so this screen may run on for a while; m_claimed keeps its buttons
// from acting in that time.
void EndGameController::LoadNextScene() { engine::SceneManager::LoadSceneAsync(kNextScene); }

void EndGameController::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 30 degrees per
    // second over a 0.02 second frame adds 0.6 degrees.
    if (engine::GameObject* glow = m_glow.Get())
        glow->transform().SetLocalRotation(glow->transform().localRotation() + engine::Time::deltaTime() * m_glowRotationSpeed);
}

} // namespace Tarvik
