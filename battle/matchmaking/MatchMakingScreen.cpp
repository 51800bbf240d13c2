/*
 * Plays a pretend search over a match that is already decided. Start prepares the match, shows the
 * human's card and launches one routine per opponent; each routine animates its text for a random
 * time, reveals its card and reports to EndWait. The routines share m_activeAnimations as a
 * countdown, and the one that brings it to zero starts Ending, which draws the arena and loads the
 * battle scene.
 */
#include "battle/matchmaking/MatchMakingScreen.h"

#include <algorithm>

#include "battle/match/MatchMetagame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Tarvik {

std::string MatchMakingScreen::SearchingText(int step) {
    // The clamp keeps a negative step from turning into a huge size_t. Step 2 gives
    // "Searching...".
    return "Searching." + std::string(static_cast<size_t>(std::max(step, 0)), '.');
}

void MatchMakingScreen::Start() {
    MatchMetagame::Get().PrepareMatch();
    // A copy of the list, so erasing the human below leaves MatchInfo's own participants whole.
    std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> entries = MatchInfo::instance().playersInfos;
    const auto human = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e && e->human; });
    if (human != entries.end()) {
        CreateCard(**human, 0, true);
        entries.erase(human);
    }
    // No opponent means no wait to end: the battle follows straight away.
    if (entries.empty()) {
        StartRoutine(Ending());
        return;
    }
    // Counted in full before the first routine starts, so an early finisher cannot reach zero
    // while others are still to be launched.
    m_activeAnimations += static_cast<int>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) StartRoutine(WaitForOpponent(entries[i], i));
}

engine::Routine MatchMakingScreen::WaitForOpponent(std::shared_ptr<MatchInfo::PlayerInfo> entry, size_t slot) {
    float waiting = engine::Random::Range(m_minWaitingTime, m_maxWaitingTime);
    float textTimer = m_textUpdateTime;
    int step = 0;
    const int steps = std::max(m_maxTextAnimationSteps, 1);
    ShowText(slot, step);
    while (waiting > 0) {
        waiting -= engine::Time::deltaTime();
        textTimer -= engine::Time::deltaTime();
        if (textTimer <= 0) {
            textTimer = m_textUpdateTime;
            // With 3 steps the text runs through 0, 1, 2 and back to 0, that is one to three full
            // stops.
            step = (step + 1) % steps;
            ShowText(slot, step);
        }
        co_await engine::EndOfFrame();
    }
    // Card parent 0 belongs to the human, so opponent 0 uses parent 1, while its loading animation
    // stays at index 0.
    if (entry) CreateCard(*entry, slot + 1, false);
    if (slot < m_quogLoadingAnimations.size())
        if (engine::GameObject* animation = m_quogLoadingAnimations[slot].Get()) animation->SetActive(false);
    EndWait();
}

void MatchMakingScreen::EndWait() {
    if (--m_activeAnimations > 0) return;
    if (engine::GameObject* final = m_finalLoadingAnimation.Get()) final->SetActive(true);
    StartRoutine(Ending());
}

engine::Routine MatchMakingScreen::Ending() {
    co_await engine::Seconds(m_waitTimeAfterAnimation);
    MatchMetagame::Get().CreateArena();
    m_battleRequested = true;
    engine::SceneManager::LoadSceneAsync("GameplayScene");
}

void MatchMakingScreen::CreateCard(const MatchInfo::PlayerInfo& entry, size_t slot, bool outlined) {
    engine::GameObject* parent = slot < m_quogCardsParents.size() ? m_quogCardsParents[slot].Get() : nullptr;
    if (parent) parent->SetActive(true);
    // The factory is called even when the slot has no parent, so it has to accept a null one.
    if (cardFactory) cardFactory(entry, parent, outlined);
}

void MatchMakingScreen::ShowText(size_t slot, int step) {
    if (m_loadingTexts.size() <= slot) m_loadingTexts.resize(slot + 1);
    m_loadingTexts[slot] = SearchingText(step);
}

} // namespace Tarvik
