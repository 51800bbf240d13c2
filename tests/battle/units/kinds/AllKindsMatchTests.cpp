// Whole matches with every unit kind on the field at once, five sides each, nobody at the
// controls: they breed, fight and end by the win rules without a fault, each kind shows its
// behaviour along the way, and the same seed plays the same match.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "KindsTestSupport.h"
#include "TableCases.h"
#include "battle/units/kinds/GhostQuogPhysics.h"
#include "battle/units/kinds/SmogQuogPhysics.h"
#include "battle/units/kinds/SpikeQuogCollision.h"
#include "battle/visuals/HaltParticleSystemAfter.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/particles/ParticleSystem.h"

namespace Tarvik::BattleTests {
namespace {

// Runs five-sided matches from a seed to their end or a frame limit and boils each down to an
// Outcome that can be compared. After each frame Play looks at the living units and the fog clouds
// and marks what it finds in the caller's Seen, where a mark once set stays set. The test spreads
// ten kinds over two matches that share one Seen, checks endings and marks, then replays the first
// match and expects an equal Outcome.
struct Seen {
    bool ghostInVoid = false;
    bool spikeStuck = false;
    bool smogCloud = false;
    std::set<QuogRaceID> races;
};

// The defaulted comparison covers all four fields, so two runs are equal only if the transform
// hash, the length, the reason and each side's count agree.
struct Outcome {
    uint64_t hash = 0;
    int frames = 0;
    std::string reason;
    std::vector<int> counts;
    bool operator==(const Outcome&) const = default;
};

class AllKindsMatchTest : public Tests::FreshRuns<BattleTest> {
protected:
    Outcome Play(const std::vector<QuogRaceID>& races, uint64_t seed, Seen& seen) {
        // Held until Play returns. One test calls Play three times, and state left over from one
        // match could change the next and spoil the replay.
        const auto run = FreshRun(engine::EnumName(races.front()) + " and others, seed " + std::to_string(seed));
        // These overrides and the seed come before the scene is built, so whatever the build reads
        // or draws already uses them.
        SetFloat(Keys::Game::Quog::maximumHealthPoints, 4);
        SetInt(Keys::Game::quogsVictoryAmount, 80);
        SetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID::Balloon), "Grow");
        engine::Random::Seed(seed);
        std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> sides;
        for (size_t i = 0; i < races.size(); ++i) sides.push_back(Participant(static_cast<int>(i), races[i]));
        MatchInfo::instance().playersInfos = sides;
        BoxArenaShape arena;
        arena.spots = static_cast<int>(races.size());
        arena.width = 50;
        GameManager* match = GameplayScene::Build([arena] { return BuildBoxArena(arena); });
        Outcome outcome;
        // A constant frame length instead of measured time feeds the replay the same steps however
        // fast the machine runs.
        constexpr float kHeadlessFrame = 1.0f / 60.0f;
        // 60 * 90 is 5400 frames, or 90 seconds of game time. A match cut off here has not ended
        // by the win rules, which the check on the reason is there to catch.
        while (!match->gameHasEnded() && outcome.frames < 60 * 90) {
            engine::World::Get().Frame(kHeadlessFrame);
            ++outcome.frames;
            for (PlayerManager* side : match->PlayerManagers())
                for (const engine::Ref<Quog>& unit : side->AliveQuogs) {
                    // A Ref turns empty when its unit is destroyed, so an entry may no longer lead
                    // to a unit.
                    if (!unit) continue;
                    seen.races.insert(side->QuogRaceID());
                    // The cast gives null for kinds with another physics class, so only ghosts can
                    // set this mark; the spike's cast below works the same way.
                    if (auto* ghost = dynamic_cast<GhostQuogPhysics*>(unit->GetPhysics()))
                        seen.ghostInVoid |= ghost->isInTheVoid();
                    if (auto* spike = dynamic_cast<SpikeQuogCollision*>(unit->GetCollision()))
                        seen.spikeStuck |= spike->isStickedToTerrain();
                }
            // Clouds are found through their stop timer, because they are not in a side's unit
            // list. The timer alone is not taken as proof: the start colour's alpha must also
            // equal the smog constant.
            for (const HaltParticleSystemAfter* cloud : engine::FindObjectsOfType<HaltParticleSystemAfter>())
                if (auto* particles = cloud->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true))
                    seen.smogCloud |= particles->startColor.a.a == SmogQuogPhysics::kFogPlayerAlpha;
        }
        outcome.hash = match->TransformHash();
        outcome.reason = match->resultReason();
        outcome.counts = match->finalQuogCounts();
        return outcome;
    }
};

TEST_F(AllKindsMatchTest, EveryKindPlaysInAFullMatch) {
    using Q = QuogRaceID;
    const std::vector<Q> first = {Q::Balloon, Q::Carnivorous, Q::Virus, Q::Ghost, Q::Hover};
    const std::vector<Q> second = {Q::Smog, Q::Glutton, Q::Spike, Q::Turtle, Q::Poisonous};
    Seen seen;
    const Outcome a = Play(first, 42, seen);
    const Outcome b = Play(second, 42, seen);
    for (const Outcome* o : {&a, &b}) {
        EXPECT_TRUE(o->reason == "points" || o->reason == "battle") << "ended by the win rules, not " << o->reason;
        EXPECT_EQ(o->counts.size(), 5u);
        EXPECT_GT(o->frames, 60 * 5) << "long enough for the sides to meet";
    }
    for (Q race : first) EXPECT_TRUE(seen.races.count(race)) << engine::EnumName(race);
    for (Q race : second) EXPECT_TRUE(seen.races.count(race)) << engine::EnumName(race);
    EXPECT_TRUE(seen.ghostInVoid);
    EXPECT_TRUE(seen.spikeStuck);
    EXPECT_TRUE(seen.smogCloud);

    // A separate Seen keeps the replay from adding to marks already checked. It is not compared
    // itself; only the Outcome is.
    Seen again;
    EXPECT_EQ(Play(first, 42, again), a) << "the same seed plays the same match";
}

} // namespace
} // namespace Tarvik::BattleTests
