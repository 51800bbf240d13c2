/*
 * Fills a carousel card for one world and plays out its unlocking. When the card joins the
 * carousel, its index gives the world id, and from that come the title, the icon, the trophy bar
 * and one reward per trophy road milestone, placed along the bar. SetElements has to run first,
 * because the placing uses the bar width it stores. A world not yet both unlocked and introduced
 * starts locked, and the first time the carousel settles on it after unlocking, the card bounces
 * and the world is recorded as introduced.
 */
#include "screens/stages/StageSelectionCard.h"

#include <cmath>

#include "core/catalogues/WorldSettings.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/DisabledEffect.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik {

void StageSelectionChunk::SetChunkColor(engine::Color color) {
    if (engine::ui::Image* body = m_body.Get()) body->SetColor(color);
}

// A currency without a sprite leaves the image as the template made it.
void StageRewardMilestone::Setup(CurrencyType currency) {
    engine::ui::Image* image = m_currencySprite.Get();
    if (!image) return;
    if (auto sprite = MetagameInfo::Instance()->GetCurrencyManager().GetCurrencySprite(currency)) image->SetSprite(*sprite);
}

void StageRewardMilestone::SetState(bool claiming, bool claimed) {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    animator->SetBool(kClaiming, claiming);
    animator->SetBool(kClaimed, claimed);
}

// The division is done in floats, so 30 of 120 gives 0.25 and not 0. The result is not capped: 150
// of 120 gives 1.25.
float StageSelectionCard::ProgressFraction(int current, int complete) {
    if (complete <= 0) return 0;
    return static_cast<float>(current) / static_cast<float>(complete);
}

void StageSelectionCard::SetElements(Elements elements) {
    m_elements = std::move(elements);
    // Measured once, here: without a bar the width stays 0 and every milestone lands at the start
    // of the road.
    if (engine::ui::Slider* bar = m_elements.progressBar.Get())
        m_progressBarWidth = bar->GetComponent<engine::ui::RectTransform>()->rect().width;
}

void StageSelectionCard::OnAddedToCarousel(Carousel& /*carousel*/) {
    m_worldId = WorldSettings::GetWorldIdByIndex(index);
    // An index with no world leaves a bare card: no milestones, no icon and no lock.
    if (m_worldId == WorldID::Undefined) {
        if (engine::ui::Text* title = m_elements.stageTitleText.Get()) title->SetText("UNDEFINED");
        return;
    }
    const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    const int current = progress.GetWorldCurrentTrophies(m_worldId);
    const int complete = LocalSettings::GetInt(WorldSettings::GetCompleteTrophiesKey(m_worldId));
    if (engine::ui::Text* text = m_elements.progressText.Get())
        text->SetText(std::to_string(current) + "/" + std::to_string(complete));
    if (engine::ui::Slider* bar = m_elements.progressBar.Get()) bar->SetValueWithoutNotify(ProgressFraction(current, complete));

    for (const TrophyRoadMilestone& milestone : WorldSettings::GetTrophyRoadMilestones(m_worldId))
        CreateMilestone(milestone, static_cast<float>(complete));

    if (engine::ui::Text* title = m_elements.stageTitleText.Get())
        title->SetText(LocalSettings::GetString(WorldSettings::GetStageNameKey(m_worldId)));
    if (auto icon = LocalSettings::GetObjectTemplate(WorldSettings::GetStageIconKey(m_worldId)))
        if (engine::GameObject* go = engine::Resources::Instantiate(icon->path)) {
            auto* rect = engine::ui::RectTransform::Require(go);
            rect->SetParent(m_elements.backPlate.Get());
            rect->SetSizeDelta({0, 0});
            rect->transform().SetLocalScale({1, 1});
            rect->SetAnchoredPosition({0, 0});
        }
    // An unlocked world that has not been introduced is locked too, so that the bounce still has a
    // locked look to take off.
    if (!progress.IsWorldUnlocked(index) || !progress.IsWorldIntroduced(index)) Lock();
}

void StageSelectionCard::CreateMilestone(const TrophyRoadMilestone& milestone, float maxTrophies) {
    engine::GameObject* chunkGo = engine::Resources::Instantiate(m_elements.progressMilestoneTemplate);
    if (!chunkGo) return;
    auto* chunkRect = engine::ui::RectTransform::Require(chunkGo);
    chunkRect->SetParent(m_elements.rewardsContainer.Get());
    // A milestone at 50 of 200 trophies on a bar 400 wide sits at 0.25 * 400 = 100. A world with
    // no trophies to complete puts its milestones at 0 instead of dividing by zero.
    const float along = maxTrophies > 0 ? static_cast<float>(milestone.trophiesToUnlock) / maxTrophies : 0.0f;
    chunkRect->SetAnchoredPosition({along * m_progressBarWidth, 0});
    chunkRect->transform().SetLocalScale({2, 2});

    MetagameInfo* meta = MetagameInfo::Instance();
    StageRewardMilestone* reward = nullptr;
    if (engine::GameObject* rewardGo = engine::Resources::Instantiate(m_elements.stageRewardTemplate)) {
        engine::ui::RectTransform::Require(rewardGo)->SetParent(chunkRect);
        reward = rewardGo->GetComponent<StageRewardMilestone>();
        if (reward) reward->Setup(milestone.currencyType);
    }
    const bool claimed = meta->PlayerProgress().GetWorldCurrentTrophies(m_worldId) >= milestone.trophiesToUnlock;
    const auto& last = meta->lastEarntTrophyRoadMilestone();
    // The world is compared as well as the trophy count, since two worlds may have milestones at
    // the same count.
    if (last && last->trophiesToUnlock == milestone.trophiesToUnlock && meta->SelectedWorldID() == m_worldId) {
        // Cleared at once, so the reward flies out a single time and later cards show it as
        // claimed. last refers to the stored value and must not be read after this.
        meta->SetLastEarntTrophyRoadMilestone(std::nullopt);
        const engine::Vector2 centre{std::floor(static_cast<float>(engine::ui::Screen::width() / 2)),
                                     std::floor(static_cast<float>(engine::ui::Screen::height() / 2))};
        FadeOutUI::ShowCurrency(milestone.amount, milestone.currencyType, centre);
        if (reward) reward->SetState(true, false);
    } else if (reward) {
        reward->SetState(false, claimed);
    }
    if (auto* chunk = chunkGo->GetComponent<StageSelectionChunk>())
        chunk->SetChunkColor(LocalSettings::GetColor(WorldSettings::GetChunkColorKey(m_worldId)));
}

// Changes only the flag and the look; the player's progress is not touched.
void StageSelectionCard::Lock() {
    m_locked = true;
    if (engine::ui::Slider* bar = m_elements.progressBar.Get()) bar->gameObject()->SetActive(false);
    if (auto* look = GetComponent<DisabledEffect>()) look->On();
}

void StageSelectionCard::UnLock() {
    m_locked = false;
    if (engine::ui::Slider* bar = m_elements.progressBar.Get()) bar->gameObject()->SetActive(true);
    if (auto* look = GetComponent<DisabledEffect>()) look->Off();
}

void StageSelectionCard::OnAnimationFinishedSelected() {
    PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    // Once OnWorldIntroduced has recorded the world, later visits stop here and the bounce does
    // not repeat.
    if (!progress.IsWorldUnlocked(index) || progress.IsWorldIntroduced(index)) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(kBounceTrigger);
    progress.OnWorldIntroduced(index);
}

} // namespace Tarvik
