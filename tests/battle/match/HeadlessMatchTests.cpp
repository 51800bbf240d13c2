// A whole match with nobody at the controls: three sides breed and fight on a box arena
// until the win rules end it, and the same seed plays the same match.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/BattleTestSupport.h"
#include "TableCases.h"
#include "core/catalogues/QuogLoadingInfo.h"

namespace Tarvik::BattleTests {
namespace {

struct Outcome {
    uint64_t hash = 0;
    int frames = 0;
    std::string reason;
    std::vector<int> ranking;
    std::vector<int> counts;
    bool operator==(const Outcome&) const = default;
};

class HeadlessMatchTest : public Tests::FreshRuns<BattleTest> {
protected:
    Outcome Play(uint64_t seed) {
        const auto run = FreshRun("seed " + std::to_string(seed));
        // A short match: quick births, a low target, and one side that grows instead.
        SetFloat(Keys::Game::Quog::maximumHealthPoints, 4);
        SetInt(Keys::Game::quogsVictoryAmount, 40);
        SetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID::Blob), "Grow");
        engine::Random::Seed(seed);
        MatchInfo::instance().playersInfos = {Participant(0, QuogRaceID::Origin), Participant(1, QuogRaceID::Blob),
                                              Participant(2, QuogRaceID::Carnivorous)};
        GameManager* match = GameplayScene::Build([] { return BuildBoxArena({}); });
        Outcome outcome;
        constexpr float kHeadlessFrame = 1.0f / 60.0f;
        while (!match->gameHasEnded() && outcome.frames < 60 * 120) {
            engine::World::Get().Frame(kHeadlessFrame);
            ++outcome.frames;
        }
        outcome.hash = match->TransformHash();
        outcome.reason = match->resultReason();
        outcome.ranking = match->ranking();
        outcome.counts = match->finalQuogCounts();
        return outcome;
    }
};

TEST_F(HeadlessMatchTest, TheSameSeedPlaysTheSameMatch) {
    const Outcome first = Play(42);
    ASSERT_FALSE(first.reason.empty()) << "the match ends by the win rules";
    EXPECT_TRUE(first.reason == "points" || first.reason == "battle") << first.reason;
    ASSERT_EQ(first.counts.size(), 3u);
    ASSERT_EQ(first.ranking.size(), 3u);
    if (first.reason == "points") {
        EXPECT_GE(first.counts[static_cast<size_t>(first.ranking[0])], 40);
    }
    EXPECT_EQ(Play(42), first) << "hash " << std::hex << first.hash;
    EXPECT_NE(Play(43).hash, first.hash) << "the hash sees the match";
}

} // namespace
} // namespace Tarvik::BattleTests
