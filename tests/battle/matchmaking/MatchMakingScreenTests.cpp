// The search screen: its animated text, the opponents' cards one by one, then the battle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/matchmaking/MatchMakingScreen.h"
#include "engine/core/World.h"

namespace Tarvik::BattleTests {
namespace {

class SearchScreenTest : public BattleTest {};

// Steps count from 0 and the text has one dot more than the step.
TEST_F(SearchScreenTest, TheTextCyclesItsDots) {
    EXPECT_EQ(MatchMakingScreen::SearchingText(0), "Searching.");
    EXPECT_EQ(MatchMakingScreen::SearchingText(2), "Searching...");
}

TEST_F(SearchScreenTest, TheBattleLoadsOnlyAfterTheLastCardAndThePause) {
    // An empty scene under the expected name lets the request go through without building a real
    // battle.
    engine::SceneManager::Register("GameplayScene", [] {});
    meta->prepare = [] { MatchInfo::instance().playersInfos = {Participant(0), Participant(1), Participant(2)}; };
    engine::GameObject* go = engine::GameObject::Create("Search");
    engine::DontDestroyOnLoad(go); // outlives the scene change it asks for
    // Kept inactive while the timings and the card factory are set, so the screen can't start with
    // its defaults.
    go->SetActive(false);
    auto* screen = go->AddComponent<MatchMakingScreen>();
    screen->m_minWaitingTime = 0.5f;
    screen->m_maxWaitingTime = 1.0f;
    screen->m_textUpdateTime = 0.1f;
    screen->m_maxTextAnimationSteps = 3;
    screen->m_waitTimeAfterAnimation = 0.5f;
    std::vector<std::pair<std::string, bool>> cards;
    screen->cardFactory = [&cards](const MatchInfo::PlayerInfo& entry, engine::GameObject*, bool outlined) {
        cards.emplace_back(entry.nickname, outlined);
    };
    go->SetActive(true);

    std::set<std::string> shown;
    float elapsed = 0;
    float lastCard = -1;
    // The limit of 5 seconds ends the loop if the battle is never requested; the assertion after
    // it then fails instead of the test hanging.
    while (!screen->battleRequested() && elapsed < 5) {
        Frame();
        elapsed += engine::Time::kFixedDeltaTime;
        for (const std::string& text : screen->m_loadingTexts) shown.insert(text);
        // Notes the time only once, in the first frame that has all three cards.
        if (cards.size() == 3 && lastCard < 0) lastCard = elapsed;
    }
    ASSERT_TRUE(screen->battleRequested());
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0], (std::pair<std::string, bool>{"YOU", true})) << "the human's card comes at once, outlined";
    EXPECT_FALSE(cards[1].second);
    // The last opponent arrives within the waiting time of 0.5 to 1.0 seconds, with 0.1 to spare
    // for whole frames. The battle follows after the pause of another 0.5.
    EXPECT_GE(lastCard, 0.5f);
    EXPECT_LE(lastCard, 1.1f);
    EXPECT_NEAR(elapsed - lastCard, 0.5f, 0.05f);
    // Three steps of 0.1 seconds fit into the shortest wait, so each text is sure to be seen
    // whatever the random waits are.
    EXPECT_EQ(shown, (std::set<std::string>{"Searching.", "Searching..", "Searching..."}));
    EXPECT_EQ(screen->activeAnimations(), 0);
}

} // namespace
} // namespace Tarvik::BattleTests
