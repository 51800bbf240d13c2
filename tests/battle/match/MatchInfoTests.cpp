// The match record: ranking, the saved history and the rating change.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "battle/BattleTestSupport.h"
#include "engine/core/Log.h"

namespace Tarvik::BattleTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class MatchInfoTest : public BattleTest {
protected:
    // RegisterMatchResult sorts playersInfos in place, so the side indexes read in list order are
    // the ranking, best first.
    static std::vector<int> Order() {
        std::vector<int> order;
        for (const auto& info : MatchInfo::instance().playersInfos) order.push_back(info->index);
        return order;
    }
    // Side 0 is the human and the rest share one rival skill. The list is built anew for each
    // result, because registering one reorders it.
    static void Participants(int count, float humanSkill = 1000, float rivalSkill = 1000) {
        auto& list = MatchInfo::instance().playersInfos;
        list.clear();
        for (int i = 0; i < count; ++i) {
            list.push_back(Participant(i));
            list.back()->mmrInfo->eloInfo->skill = i == 0 ? humanSkill : rivalSkill;
        }
    }
};

TEST_F(MatchInfoTest, ResultsSortByUnitsWithTiesKeepingTheEarlierSide) {
    const struct {
        std::vector<std::pair<int, int>> counts;
        bool forfeited;
        // Expected side indexes, best first. In the fourth case 12, 8 and 1 units sort to 0, 1, 2,
        // and the forfeit then exchanges side 0 with the last side, which gives 2, 1, 0.
        std::vector<int> order;
        // The history entry for the human: 'V' when side 0 ends up first, a tie included, and 'D'
        // for any lower place.
        char marker;
    } cases[] = {
        {{{0, 5}, {1, 9}, {2, 7}}, false, {1, 2, 0}, 'D'},
        {{{0, 9}, {1, 9}, {2, 9}}, false, {0, 1, 2}, 'V'},       // all tied: earlier first
        {{{0, 3}, {1, 8}, {2, 8}, {3, 3}}, false, {1, 2, 0, 3}, 'D'},
        {{{0, 12}, {1, 8}, {2, 1}}, true, {2, 1, 0}, 'D'},       // a forfeit ranks the human last
        {{{0, 4}, {1, 8}, {2, 1}}, true, {1, 2, 0}, 'D'},
    };
    for (const auto& c : cases) {
        Participants(static_cast<int>(c.counts.size()));
        // The history is appended to, so without this the string would also hold the markers of
        // earlier cases.
        engine::Prefs::DeleteAll();
        MatchInfo::instance().RegisterMatchResult(c.counts, c.forfeited);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(MatchInfo::instance().forfeitedGame, c.forfeited);
        EXPECT_EQ(engine::Prefs::GetString(MatchInfo::playerMatchesHistoryKey), std::string(1, c.marker));
        EXPECT_EQ(MatchInfo::instance().GetHumanPlayerRank(), static_cast<int>(
                      std::find(c.order.begin(), c.order.end(), 0) - c.order.begin()));
    }
}

// The figures follow the Elo expectation with a scale of 200, multiplied by the rating gap itself.
// For 1000 against 1100 the expected score is 1 / (1 + 10^(100/200)) = 0.2403, so a win gives 100
// * 0.7597 = 75.97 and a loss -24.03. Equal ratings have no gap and change nothing.
TEST_F(MatchInfoTest, SkillDeltaScalesWithTheRatingGap) {
    const struct {
        float player, enemies;
        bool victory;
        float delta;
    } cases[] = {
        {1000, 1100, true, 75.97f}, {1000, 1100, false, -24.03f}, {1200, 1000, true, 18.18f},
        {1200, 1000, false, -181.82f}, {1000, 1000, true, 0}, {1000, 1000, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MatchInfo::CalculateSkillDelta(c.victory, c.player, c.enemies, 200), c.delta, 0.01f)
            << c.player << " vs " << c.enemies << (c.victory ? " won" : " lost");
}

TEST_F(MatchInfoTest, NoNonFiniteSkillIsEverStored) {
    LogCapture log;
    EXPECT_EQ(MatchInfo::CalculateSkillDelta(true, std::nanf(""), 1000, 200), 0);
    EXPECT_EQ(MatchInfo::CalculateSkillDelta(false, 1000, 1000, 0), 0) << "0 / 0 is no rating change";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a number"));

    // A known value is saved first, so that a kept skill can be told from one that was overwritten
    // or never written.
    engine::Prefs::SetFloat(MatchInfo::playerSkillKey, 1234);
    Participants(2, std::numeric_limits<float>::infinity());
    MatchInfo::instance().RegisterMatchResult({{0, 3}, {1, 1}}, false);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(MatchInfo::playerSkillKey), 1234) << "the saved skill is kept";
    EXPECT_EQ(engine::Prefs::GetString(MatchInfo::playerMatchesHistoryKey), "V") << "the history still counts it";
}

TEST_F(MatchInfoTest, HistoryKeepsTheNewestMatches) {
    const int keep = LocalSettings::GetInt(Keys::MatchMaking::winstreakMatches);
    // The loop below trims to a literal 10, so a changed setting fails here first.
    ASSERT_EQ(keep, 10);
    std::string expected;
    for (int match = 0; match < 13; ++match) {
        Participants(2);
        // Matches 0, 3, 6, 9 and 12 are won. The eleventh result is the first to push one out:
        // VDDVDDVDDVD becomes DDVDDVDDVD, so the oldest marker leaves from the front.
        const bool win = match % 3 == 0;
        MatchInfo::instance().RegisterMatchResult({{0, win ? 5 : 1}, {1, 3}}, false);
        expected += win ? 'V' : 'D';
        if (expected.size() > 10) expected.erase(0, 1);
        EXPECT_EQ(engine::Prefs::GetString(MatchInfo::playerMatchesHistoryKey), expected) << match;
    }
    EXPECT_EQ(expected.size(), 10u);
}

TEST_F(MatchInfoTest, EqualRatingsLeaveTheSkillAlone) {
    // Win and loss are both tried, since a zero gap has to cancel either outcome.
    for (bool win : {true, false}) {
        Participants(3, 1100, 1100);
        MatchInfo::instance().RegisterMatchResult({{0, win ? 9 : 1}, {1, 5}, {2, 4}}, false);
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(MatchInfo::playerSkillKey), 1100) << win;
    }
}

TEST_F(MatchInfoTest, QueriesOverTheParticipants) {
    Participants(3);
    auto& list = MatchInfo::instance().playersInfos;
    list[1]->mmrInfo->eloInfo->skill = 900;
    list[1]->mmrInfo->eloInfo->upgrades = 100;
    list[2]->mmrInfo->eloInfo->skill = 1200;
    list[2]->mmrInfo->eloInfo->upgrades = 300;
    // A rival's rating is skill plus upgrades: 900 + 100 and 1200 + 300 average to 1250. The human
    // in list[0] is left out.
    EXPECT_FLOAT_EQ(MatchInfo::instance().GetEnemiesAverageElo(), 1250);
    EXPECT_EQ(MatchInfo::instance().GetHumanPlayerInfo(), list[0]);
    EXPECT_EQ(MatchInfo::instance().GetPlayerInfo(2), list[2]);
    {
        LogCapture log;
        EXPECT_EQ(MatchInfo::instance().GetPlayerInfo(3), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "position 3"));
    }
    // Nothing has sorted the list yet, so its first entry is still the human. With that entry gone
    // the rank is INT_MAX, which compares as worse than any real place.
    list.erase(list.begin());
    LogCapture log;
    EXPECT_EQ(MatchInfo::instance().GetHumanPlayerRank(), INT_MAX);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "An attempt to get a human player's rank when a human player's info is absent"));
    EXPECT_EQ(MatchInfo::instance().GetHumanPlayerInfo(), nullptr);
}

} // namespace
} // namespace Tarvik::BattleTests
