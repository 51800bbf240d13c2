#pragma once
// The opponent-search screen of "MatchMakingScene". There is no network play: the match is
// prepared at once, then a pretend search runs, one random wait per opponent, before the
// arena is drawn and the battle loads. Cards are made by the card factory the creature UI
// installs; without one the slots are only switched on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/match/MatchInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace Tarvik {

class MatchMakingScreen : public engine::Component {
public:
    using CardFactory = std::function<void(const MatchInfo::PlayerInfo& entry, engine::GameObject* slot, bool outlined)>;

    // "Searching." followed by `step` further full stops.
    static std::string SearchingText(int step);

    // Editor values.
    std::vector<engine::Ref<engine::GameObject>> m_quogLoadingAnimations; // per opponent slot
    std::vector<std::string> m_loadingTexts;                              // per opponent slot: the text shown
    float m_minWaitingTime = 1.0f;
    float m_maxWaitingTime = 2.5f;
    float m_waitTimeAfterAnimation = 1.0f;
    float m_textUpdateTime = 0.3f;
    int m_maxTextAnimationSteps = 3;
    std::vector<engine::Ref<engine::GameObject>> m_quogCardsParents; // slot 0 the human, i + 1 opponent i
    engine::Ref<engine::GameObject> m_finalLoadingAnimation;
    CardFactory cardFactory;

    int activeAnimations() const { return m_activeAnimations; }
    bool battleRequested() const { return m_battleRequested; }

protected:
    void Start() override;

private:
    engine::Routine WaitForOpponent(std::shared_ptr<MatchInfo::PlayerInfo> entry, size_t slot);
    engine::Routine Ending();
    void CreateCard(const MatchInfo::PlayerInfo& entry, size_t slot, bool outlined);
    void ShowText(size_t slot, int step);
    void EndWait();

    int m_activeAnimations = 0;
    bool m_battleRequested = false;
};

} // namespace Tarvik
