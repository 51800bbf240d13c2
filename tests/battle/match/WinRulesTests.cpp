// The win rules in their order, the end of a match and the whole headless match.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableCases.h"
#include "battle/BattleTestSupport.h"
#include "battle/hud/GUIManager.h"
#include "battle/match/MatchHUD.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"

namespace Tarvik::BattleTests {
namespace {

// Counts the MatchPlayed events of one match and keeps the last verdict, so a test can tell a
// match that ended once from one that reported its end twice or not at all.
class WinRulesTest : public BattleTest {
protected:
    int played = 0;
    bool lastVictory = false;
    // The listener writes to the two fields above through `this`. Declared after them, the
    // subscription is destroyed before them.
    engine::Subscription token = KEventManager::EventManager::Instance().AddListener<GameEvents::MatchPlayed>(
        [this](const GameEvents::MatchPlayed& e) {
            ++played;
            lastVictory = e.victory;
        });
};

// One row of the rule table. `act` runs on a started match and brings about the situation, and the
// other fields say how the match must stand two frames later.
struct RuleCase {
    const char* name;
    bool noEnemies;
    std::function<void(GameManager*)> act;
    // Also decides how much is checked: with an empty reason the test expects no MatchPlayed event
    // and skips the checks on winner, streak and completed count.
    const char* reason; // empty: the match goes on
    bool won;
    bool paused;
};
class RuleTest : public Tests::TableTest<WinRulesTest, RuleCase> {};

// Each row sets up one situation in a three-sided match and lets the frame loop find it. Where a
// row makes two rules true at once, the expected result shows which one is tested first.
TEST_P(RuleTest, TheFirstRuleThatHoldsDecides) {
    const RuleCase& c = GetParam();
    if (c.noEnemies) {
        // Only the enemy count is overridden. The match still gets three participants, so the "no
        // enemies" rows can remove the opponents, or the human, and show that the match goes on.
        meta->override = std::make_shared<MatchSettings>();
        meta->override->numEnemies = 0;
    }
    GameManager* match = StartMatch({Participant(0), Participant(1), Participant(2)});
    // With births off, the unit counts change only through `act`, so no side can reach a victory
    // amount by itself.
    for (PlayerManager* p : match->PlayerManagers()) p->reproductionActive = false;
    ASSERT_FALSE(match->gameHasEnded());
    c.act(match);
    // The end is found during a frame, not inside `act`. The second frame gives a repeated end the
    // chance to show up in `played`.
    Frame(2);
    EXPECT_EQ(match->gameHasEnded(), *c.reason != '\0');
    EXPECT_EQ(match->resultReason(), c.reason);
    EXPECT_EQ(match->isPaused(), c.paused);
    EXPECT_EQ(played, *c.reason ? 1 : 0) << "the match ends once";
    if (*c.reason) {
        EXPECT_EQ(match->playerWon(), c.won);
        EXPECT_EQ(lastVictory, c.won);
        // A win raises the streak from 0 to 1 and a loss leaves it at 0, while either result
        // counts as one completed match.
        EXPECT_EQ(meta->winStreak, c.won ? 1 : 0);
        EXPECT_EQ(meta->completed, 1);
    }
}

// Each side starts with one unit, so an amount of 1 is met by all three at once and the human
// still wins: the human's count goes before the rivals'. Of the rows that end the match, only
// "every opponent gone" leaves it unpaused.
const RuleCase kRuleCases[] = {
    {"forfeit", false, [](GameManager* m) { m->ForfeitGame(); }, "forfeit", false, true},
    {"human without units", false, [](GameManager* m) { m->KillHumanPlayer(); }, "battle", false, true},
    {"human reaches the amount", false, [](GameManager* m) { m->LowerVictoryAmount(1); }, "points", true, true},
    {"rival reaches the amount", false,
     [](GameManager* m) {
         // The rival's starting unit and the two spawned here make 3, while the human stays at 1
         // and so can't be the one who reaches the amount.
         m->LowerVictoryAmount(3);
         m->GetPlayerManager(2)->SpawnNewQuog({15, 3});
         m->GetPlayerManager(2)->SpawnNewQuog({16, 3});
     },
     "points", false, true},
    {"every opponent gone", false, [](GameManager* m) { m->KillEnemies(); }, "battle", true, false},
    {"everyone gone at once", false,
     [](GameManager* m) {
         // Both removals happen before the next frame, so the rules see them together. The
         // expected loss shows that the human's elimination outweighs that of the opponents.
         m->KillEnemies();
         m->KillHumanPlayer();
     },
     "battle", false, true},
    {"no enemies: human gone", true, [](GameManager* m) { m->KillHumanPlayer(); }, "", false, false},
    {"no enemies: opponents gone", true, [](GameManager* m) { m->KillEnemies(); }, "", false, false},
    {"no enemies: amount reached", true, [](GameManager* m) { m->LowerVictoryAmount(1); }, "points", true, true},
    {"no enemies: forfeit", true, [](GameManager* m) { m->ForfeitGame(); }, "forfeit", false, true},
};
INSTANTIATE_TEST_SUITE_P(, RuleTest, ::testing::ValuesIn(kRuleCases), Tests::CaseName{});

// One override amount and whether the match should ignore it: 0 and -4 leave the setting in force,
// 25 replaces it.
struct TargetCase {
    const char* name;
    int needed; // the override's amount
    bool kept;  // whether the setting stands
};
class OverrideTargetTest : public Tests::TableTest<WinRulesTest, TargetCase> {};

TEST_P(OverrideTargetTest, AnOverrideWithoutAPositiveTargetKeepsTheSetting) {
    const int setting = LocalSettings::GetInt(Keys::Game::quogsVictoryAmount);
    // If the setting equalled the override, the check below would pass whichever of the two the
    // match used.
    ASSERT_NE(setting, GetParam().needed);
    meta->override = std::make_shared<MatchSettings>();
    meta->override->neededQuogsToWin = GetParam().needed;
    GameManager* match = StartMatch({Participant(0), Participant(1)});
    EXPECT_EQ(match->quogsVictoryAmount(), GetParam().kept ? setting : GetParam().needed);
    // Taken literally, a target of 0 or -4 would already be met by every side at the start and the
    // match would end at once.
    EXPECT_FALSE(match->gameHasEnded());
}

const TargetCase kTargetCases[] = {{"zero", 0, true}, {"negative", -4, true}, {"positive", 25, false}};
INSTANTIATE_TEST_SUITE_P(, OverrideTargetTest, ::testing::ValuesIn(kTargetCases), Tests::CaseName{});

// Follows one lost match through all it leaves behind: the ranking, the final counts, the match
// record, the stored history and the human's new skill.
TEST_F(WinRulesTest, TheEndRanksSidesAndStopsReproduction) {
    auto first = Participant(1), second = Participant(2);
    first->mmrInfo->eloInfo->skill = 1050;
    second->mmrInfo->eloInfo->skill = 1150;
    GameManager* match = StartMatch({Participant(0), first, second});
    // Births are still on: a new unit takes longer than the one frame this match lasts.
    for (PlayerManager* p : match->PlayerManagers()) ASSERT_TRUE(p->reproductionActive);
    // One extra unit each puts sides 1 and 2 level at 2, with the human left at 1. That gives the
    // ranking a tie to settle as well as a clear last place.
    Side(1)->SpawnNewQuog({-15, 3});
    Side(2)->SpawnNewQuog({15, 3});
    match->LowerVictoryAmount(2);
    Frame();
    ASSERT_TRUE(match->gameHasEnded());
    EXPECT_EQ(match->resultReason(), "points");
    EXPECT_FALSE(match->playerWon()) << "side 1 reached the amount first";
    // Sorted by count, highest first: sides 1 and 2 hold 2 units and side 0 holds 1. The final
    // counts below are listed by side index instead, hence 1, 2, 2.
    EXPECT_EQ(match->ranking(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(match->winnerIndex(), 1) << "ties keep the earlier side";
    EXPECT_EQ(match->finalQuogCounts(), (std::vector<int>{1, 2, 2}));
    std::vector<int> recorded;
    for (const auto& info : MatchInfo::instance().playersInfos) recorded.push_back(info->index);
    EXPECT_EQ(recorded, match->ranking()) << "the record is ranked by the same rule";
    // Ranks count from zero, so 2 is the last of three places.
    EXPECT_EQ(MatchInfo::instance().GetHumanPlayerRank(), 2);
    EXPECT_EQ(engine::Prefs::GetString(MatchInfo::playerMatchesHistoryKey), "D");
    for (PlayerManager* p : match->PlayerManagers())
        EXPECT_FALSE(p->reproductionActive) << "the winner sequence stops births on side " << p->index();
    // The figure agrees with an Elo expectation on a scale of 200: 1 / (1 + 10^(100 / 200)) =
    // 0.2403, and 100 times that is lost.
    EXPECT_NEAR(match->humanSkillDelta(), -24.03f, 0.01f) << "1000 against an average of 1100, lost";
    EXPECT_NEAR(engine::Prefs::GetFloat(MatchInfo::playerSkillKey), 1000 - 24.03f, 0.01f);
}

// The HUD as the match sees it: what the match had done by each of its two calls.
class RecordingHUD : public engine::Component, public MatchHUD {
public:
    std::vector<std::string> calls;
    // Reads the match at the moment of the call and stores it as text, so the test can compare
    // both the order of the calls and the state each one met.
    void Setup() override {
        const GameManager* match = GameManager::Instance();
        calls.push_back("setup: " + std::to_string(match->PlayerManagers().size()) + " sides" +
                        (match->gameHasStarted() ? ", started" : ""));
    }
    void DoPointsWinAnimation() override {
        const GameManager* match = GameManager::Instance();
        calls.push_back("winner: first " + std::to_string(match->winnerIndex()) + ", human rank " +
                        std::to_string(MatchInfo::instance().GetHumanPlayerRank()) +
                        (match->gameHasEnded() ? ", ended" : ", not yet ended"));
    }
};

// Builds the scene by hand instead of through StartMatch, because the recording HUD has to be in
// place before the first frame runs.
TEST_F(WinRulesTest, TheMatchCallsItsHudAtSetUpAndAtTheEndInThatOrder) {
    // Filled in before the first frame, as the sides come from these entries; the set-up call then
    // reports 3 of them.
    MatchInfo::instance().playersInfos = {Participant(0), Participant(1), Participant(2)};
    GameManager* match = GameplayScene::Build([] { return BuildBoxArena(); });
    auto* hud = engine::GameObject::Create("Recording HUD")->AddComponent<RecordingHUD>();
    match->SetHUD(hud);
    Frame();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"setup: 3 sides, started"})) << "once the sides exist";
    FinishIntroduction(match);
    for (PlayerManager* p : match->PlayerManagers()) p->reproductionActive = false;
    // Side 2 now has 2 units against 1 for each of the others. The human and side 1 tie, the
    // earlier side goes first, and so the human's rank is 1.
    Side(2)->SpawnNewQuog({15, 3});
    match->LowerVictoryAmount(2);
    // More frames than the end needs, so a winner sequence started again on a later frame would
    // add another entry to `calls`.
    Frame(3);
    ASSERT_TRUE(match->gameHasEnded());
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"setup: 3 sides, started", "winner: first 2, human rank 1, not yet ended"}))
        << "the winner sequence starts once, with the result ranked and registered, before the end is set";
    EXPECT_FALSE(GUIManager::instance()->winnerSequenceRunning()) << "only the HUD handed to the match is called";
}

} // namespace
} // namespace Tarvik::BattleTests
