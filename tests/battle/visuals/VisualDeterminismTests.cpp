// The drawn parts never steer the match: the same seed plays the same match, frame for frame,
// with the visuals on and off, on an arena with plants.
#include <gtest/gtest.h>

#include <cstdint>

#include "VisualsTestSupport.h"
#include "TableCases.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/units/QuogVisual.h"

namespace Tarvik::BattleTests {
namespace {

// Plays whole matches from a fixed seed and compares how they end. Play sets up the rules, seed,
// sides and arena, runs frames until the match ends or the cap is reached, and packs the result
// into an Outcome. The test then compares a drawn run with a bare one by the defaulted equality,
// which is exact for every field, the float included.
struct Outcome {
    uint64_t hash = 0;
    int frames = 0;
    std::string reason;
    std::vector<int> counts;
    float leaves = 0;
    bool operator==(const Outcome&) const = default;
};

class VisualDeterminismTest : public Tests::FreshRuns<VisualsTest> {
protected:
    Outcome Play(uint64_t seed, bool visuals) {
        const auto run = FreshRun("seed " + std::to_string(seed) + (visuals ? ", drawn" : ", bare"));
        // Set before the scene is built, so the units and plants are created under the chosen
        // setting.
        BattleVisuals::SetEnabled(visuals);
        SetFloat(Keys::Game::Quog::maximumHealthPoints, 10);
        SetInt(Keys::Game::quogsVictoryAmount, 150);
        // Seeded just before the sides and arena are made, so both runs draw the same random
        // numbers from the same point.
        engine::Random::Seed(seed);
        MatchInfo::instance().playersInfos = {Participant(0, QuogRaceID::Origin), Participant(1, QuogRaceID::Spike),
                                              Participant(2, QuogRaceID::Turtle)};
        GameManager* match = GameplayScene::Build([] {
            engine::GameObject* arena = ArenaTemplates::Build("Battle/Arenas/LevelOne/0");
            return arena ? arena->GetComponent<Arena>() : nullptr;
        });
        Outcome outcome;
        // The cap is 3600 frames, one minute of game time, so a match that never ends can't hang
        // the test.
        while (!match->gameHasEnded() && outcome.frames < 60 * 60) {
            engine::World::Get().Frame(1.0f / 60.0f);
            // Every 90 frames is once per 1.5 seconds of play.
            ++outcome.frames;
            // Some visual work mid-match: selections and infections change looks only.
            if (outcome.frames % 90 == 0)
                if (Quog* unit = match->GetPlayerManager(0)->FirstQuog()) {
                    unit->GetVisual()->OnSelected();
                    unit->GetVisual()->OnInfected(1);
                }
        }
        outcome.hash = match->TransformHash();
        outcome.reason = match->resultReason();
        outcome.counts = match->finalQuogCounts();
        outcome.leaves = match->leafConsumed();
        return outcome;
    }
};

TEST_F(VisualDeterminismTest, TheMatchIsTheSameWithAndWithoutVisuals) {
    const Outcome drawn = Play(11, true);
    // A run cut off by the cap could still compare equal, so a reason is required first.
    ASSERT_FALSE(drawn.reason.empty()) << "the match ends by the win rules";
    EXPECT_GT(drawn.leaves, 0) << "the plants were fed on";
    const Outcome bare = Play(11, false);
    EXPECT_EQ(bare, drawn) << std::hex << drawn.hash << " vs " << bare.hash;
    // Without this, a hash that ignored the match would pass the comparison above.
    EXPECT_NE(Play(12, true).hash, drawn.hash) << "the hash sees the match";
}

} // namespace
} // namespace Tarvik::BattleTests
