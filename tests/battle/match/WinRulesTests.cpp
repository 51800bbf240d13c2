// The win rules in their order, the end of a match and the whole headless match.
#include <gtest/gtest.h>

#include <functional>

#include "TableCases.h"
#include "battle/BattleTestSupport.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"

namespace Tarvik::BattleTests {
namespace {

class WinRulesTest : public BattleTest {
protected:
    int played = 0;
    bool lastVictory = false;
    KEventManager::Subscription token = KEventManager::EventManager::Instance().AddListener<GameEvents::MatchPlayed>(
        [this](const GameEvents::MatchPlayed& e) {
            ++played;
            lastVictory = e.victory;
        });
};

struct RuleCase {
    const char* name;
    bool noEnemies;
    std::function<void(GameManager*)> act;
    const char* reason; // empty: the match goes on
    bool won;
    bool paused;
};
class RuleTest : public Tests::TableTest<WinRulesTest, RuleCase> {};

TEST_P(RuleTest, TheFirstRuleThatHoldsDecides) {
    const RuleCase& c = GetParam();
    if (c.noEnemies) {
        meta->override = std::make_shared<MatchSettings>();
        meta->override->numEnemies = 0;
    }
    GameManager* match = StartMatch({Participant(0), Participant(1), Participant(2)});
    for (PlayerManager* p : match->PlayerManagers()) p->reproductionActive = false;
    ASSERT_FALSE(match->GameHasEnded);
    c.act(match);
    Frame(2);
    EXPECT_EQ(match->GameHasEnded, *c.reason != '\0');
    EXPECT_EQ(match->resultReason(), c.reason);
    EXPECT_EQ(match->IsPaused, c.paused);
    EXPECT_EQ(played, *c.reason ? 1 : 0) << "the match ends once";
    if (*c.reason) {
        EXPECT_EQ(match->playerWon(), c.won);
        EXPECT_EQ(lastVictory, c.won);
        EXPECT_EQ(meta->winStreak, c.won ? 1 : 0);
        EXPECT_EQ(meta->completed, 1);
    }
}

const RuleCase kRuleCases[] = {
    {"forfeit", false, [](GameManager* m) { m->ForfeitGame(); }, "forfeit", false, true},
    {"human without units", false, [](GameManager* m) { m->KillHumanPlayer(); }, "battle", false, true},
    {"human reaches the amount", false, [](GameManager* m) { m->quogsVictoryAmount = 1; }, "points", true, true},
    {"rival reaches the amount", false,
     [](GameManager* m) {
         m->quogsVictoryAmount = 3;
         m->GetPlayerManager(2)->SpawnNewQuog({15, 3});
         m->GetPlayerManager(2)->SpawnNewQuog({16, 3});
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
INSTANTIATE_TEST_SUITE_P(, RuleTest, ::testing::ValuesIn(kRuleCases), Tests::CaseName{});

struct TargetCase {
    const char* name;
    int needed; // the override's amount
    bool kept;  // whether the setting stands
};
class OverrideTargetTest : public Tests::TableTest<WinRulesTest, TargetCase> {};

TEST_P(OverrideTargetTest, AnOverrideWithoutAPositiveTargetKeepsTheSetting) {
    const int setting = LocalSettings::GetInt(Keys::Game::quogsVictoryAmount);
    ASSERT_NE(setting, GetParam().needed);
    meta->override = std::make_shared<MatchSettings>();
    meta->override->neededQuogsToWin = GetParam().needed;
    GameManager* match = StartMatch({Participant(0), Participant(1)});
    EXPECT_EQ(match->quogsVictoryAmount, GetParam().kept ? setting : GetParam().needed);
    EXPECT_FALSE(match->GameHasEnded);
}

const TargetCase kTargetCases[] = {{"zero", 0, true}, {"negative", -4, true}, {"positive", 25, false}};
INSTANTIATE_TEST_SUITE_P(, OverrideTargetTest, ::testing::ValuesIn(kTargetCases), Tests::CaseName{});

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
