// The win rules in their order, the end of a match and the whole headless match.
#include <gtest/gtest.h>

#include <functional>

#include "battle/BattleTestSupport.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"

namespace Tarvik::BattleTests {
namespace {

class WinRulesTest : public BattleTest {
protected:
    int played = 0;
    bool lastVictory = false;
    engine::Subscription token = KEventManager::EventManager::Instance().AddListener<GameEvents::MatchPlayed>(
        [this](const GameEvents::MatchPlayed& e) {
            ++played;
            lastVictory = e.victory;
        });
};

TEST_F(WinRulesTest, TheFirstRuleThatHoldsDecides) {
    const struct {
        const char* name;
        bool noEnemies;
        std::function<void(GameManager*)> act;
        const char* reason; // empty: the match goes on
        bool won;
        bool paused;
    } cases[] = {
        {"forfeit", false, [](GameManager* m) { m->ForfeitGame(); }, "forfeit", false, true},
        {"human without units", false, [](GameManager* m) { m->KillHumanPlayer(); }, "battle", false, true},
        {"human reaches the amount", false, [](GameManager* m) { m->quogsVictoryAmount = 1; }, "points", true, true},
        {"rival reaches the amount", false,
         [](GameManager* m) {
             m->quogsVictoryAmount = 3;
             Side(2)->SpawnNewQuog({15, 3});
             Side(2)->SpawnNewQuog({16, 3});
         },
         "points", false, true},
        {"every opponent gone", false, [](GameManager* m) { m->KillEnemies(); }, "battle", true, false},
        {"everyone gone at once", false,
         [](GameManager* m) {
             m->KillEnemies();
             m->KillHumanPlayer();
         },
         "battle", false, true},
        {"no enemies: human gone", true, [](GameManager* m) { m->KillHumanPlayer(); }, "", false, false},
        {"no enemies: opponents gone", true, [](GameManager* m) { m->KillEnemies(); }, "", false, false},
        {"no enemies: amount reached", true, [](GameManager* m) { m->quogsVictoryAmount = 1; }, "points", true, true},
        {"no enemies: forfeit", true, [](GameManager* m) { m->ForfeitGame(); }, "forfeit", false, true},
    };
    for (const auto& c : cases) {
        SetUp();
        played = 0;
        if (c.noEnemies) {
            meta->override = std::make_shared<MatchSettings>();
            meta->override->numEnemies = 0;
        }
        GameManager* match = StartMatch({Participant(0), Participant(1), Participant(2)});
        for (PlayerManager* p : match->PlayerManagers()) p->reproductionActive = false;
        ASSERT_FALSE(match->GameHasEnded) << c.name;
        c.act(match);
        Frame(2);
        EXPECT_EQ(match->GameHasEnded, *c.reason != '\0') << c.name;
        EXPECT_EQ(match->resultReason(), c.reason) << c.name;
        EXPECT_EQ(match->IsPaused, c.paused) << c.name;
        EXPECT_EQ(played, *c.reason ? 1 : 0) << c.name << ": the match ends once";
        if (*c.reason) {
            EXPECT_EQ(match->playerWon(), c.won) << c.name;
            EXPECT_EQ(lastVictory, c.won) << c.name;
            EXPECT_EQ(meta->winStreak, c.won ? 1 : 0) << c.name;
            EXPECT_EQ(meta->completed, 1) << c.name;
        }
        TearDown();
    }
}

TEST_F(WinRulesTest, AnOverrideWithoutAPositiveTargetKeepsTheSetting) {
    const int setting = LocalSettings::GetInt(Keys::Game::quogsVictoryAmount);
    for (const auto& [needed, expected] : std::vector<std::pair<int, int>>{{0, setting}, {-4, setting}, {25, 25}}) {
        SetUp();
        meta->override = std::make_shared<MatchSettings>();
        meta->override->neededQuogsToWin = needed;
        GameManager* match = StartMatch({Participant(0), Participant(1)});
        EXPECT_EQ(match->quogsVictoryAmount, expected) << needed;
        EXPECT_FALSE(match->GameHasEnded) << needed;
        TearDown();
    }
}

TEST_F(WinRulesTest, TheEndRanksSidesAndStopsReproduction) {
    auto first = Participant(1), second = Participant(2);
    first->mmrInfo->eloInfo->skill = 1050;
    second->mmrInfo->eloInfo->skill = 1150;
    GameManager* match = StartMatch({Participant(0), first, second});
    for (PlayerManager* p : match->PlayerManagers()) p->reproductionActive = false;
    Side(1)->SpawnNewQuog({-15, 3});
    Side(2)->SpawnNewQuog({15, 3});
    match->quogsVictoryAmount = 2;
    Frame();
    ASSERT_TRUE(match->GameHasEnded);
    EXPECT_EQ(match->resultReason(), "points");
    EXPECT_FALSE(match->playerWon()) << "side 1 reached the amount first";
    EXPECT_EQ(match->ranking(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(match->winnerIndex(), 1) << "ties keep the earlier side";
    EXPECT_EQ(match->finalQuogCounts(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(MatchInfo::instance().GetHumanPlayerRank(), 2);
    EXPECT_EQ(engine::Prefs::GetString(MatchInfo::playerMatchesHistoryKey), "D");
    for (PlayerManager* p : match->PlayerManagers()) EXPECT_FALSE(p->reproductionActive);
    EXPECT_NEAR(match->humanSkillDelta(), -24.03f, 0.01f) << "1000 against an average of 1100, lost";
    EXPECT_NEAR(engine::Prefs::GetFloat(MatchInfo::playerSkillKey), 1000 - 24.03f, 0.01f);
}

} // namespace
} // namespace Tarvik::BattleTests
