/*
 * Checks how opponents are generated for a human player, from the Elo range down to finished
 * enemies. The tests follow the path of the data: the human's range, the fit of one creature type
 * to it, the tuning of a type to a target Elo, the pool of candidate types, and CreateEnemies,
 * which puts these together. Later tests cover the nightmare offer and the list of nicknames. Each
 * matchmaking test first calls Catalogue, which builds the settings store the code under test
 * reads from. The override settings and the timed offer are static state, so a test that depends
 * on them sets them itself. Where draws matter, the random generator is seeded first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/matchmaking/MMRManager.h"
#include "battle/matchmaking/MatchMakingFixture.h"
#include "battle/matchmaking/PlayerNames.h"
#include "core/catalogues/QuogLoadingInfo.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using namespace BattleTests;
using Q = QuogRaceID;

// Drops the fit data and keeps the order of the candidates, so comparisons check the sequence as
// well as the contents.
std::vector<QuogRaceID> Races(const MMRManager::Candidates& candidates) {
    std::vector<QuogRaceID> out;
    for (const auto& [race, info] : candidates) out.push_back(race);
    return out;
}

// The Elo is skill plus upgrades, 1000 + 100. Three victories put the bounds 300 below and 600
// above it; without victories, as in the tests below, the range runs from 600 below the Elo up to
// the Elo itself.
TEST_F(MatchMakingTest, OpponentRangeFollowsSkillUpgradesAndVictories) {
    Catalogue({{"Origin"}}, {{"LevelOne", 100, {"Origin"}}});
    const EloInfo human = Human(1000, 100, 3);
    EXPECT_FLOAT_EQ(human.elo(), 1100);
    EXPECT_FLOAT_EQ(human.opponentLowRange(), 800);
    EXPECT_FLOAT_EQ(human.opponentHighRange(), 1700);
}

// `intersection` is the length of the overlap between the human's range and the type's reach, and
// turns negative when there is a gap. In the last row Human(1000, 0, 0) has the range 400 to 1000,
// which meets 800 to 1700 between 800 and 1000, an overlap of 200.
TEST_F(MatchMakingTest, FittingATypeToTheRangeCoversEveryCase) {
    // Base 1000 and top 1500 reach, with the offset of 200, from 800 to 1700.
    Catalogue({{"Origin"}}, {{"LevelOne", 100, {"Origin"}}});
    const struct {
        const char* name;
        EloInfo human;
        bool adjustable;
        float intersection, low, high;
    } cases[] = {
        {"the type covers the range", Human(1500, 0, 0), true, 600, 900, 1500},
        {"the type lies above", Human(700, 0, 0), false, -100, 800, 800},
        {"the type lies below", Human(2400, 0, 0), false, -100, 1700, 1700},
        {"the type lies inside", Human(300, 0, 10), true, 900, 800, 1700},
        {"overlap at the low end", Human(1800, 0, 0), true, 500, 1200, 1700},
        {"overlap at the high end", Human(1000, 0, 0), true, 200, 800, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = MMRManager::CanAdjustQuogToMMR(Q::Origin, c.human);
        // A type that misses the range still gets bounds: both collapse onto its nearest end. For
        // a human at 700 the type's low end of 800 lies 100 away, giving -100 and 800 to 800.
        EXPECT_EQ(info.adjustable, c.adjustable);
        EXPECT_FLOAT_EQ(info.intersection, c.intersection);
        EXPECT_FLOAT_EQ(info.lowBound, c.low);
        EXPECT_FLOAT_EQ(info.highBound, c.high);
    }
}

TEST_F(MatchMakingTest, TuningReachesTheTargetThroughLevelSkillAndReproduction) {
    Catalogue({{"Origin"}, {"Blob", 900, 100, 0, 0}}, {{"LevelOne", 100, {"Origin"}}});
    const struct {
        QuogRaceID race;
        float target;
        bool nightmare;
        int level;
        float skill, upgrades, elo, multiplier;
    } cases[] = {
        {Q::Origin, 900, false, 0, 700, 200, 900, -0.01f},
        {Q::Origin, 1600, false, 10, 900, 700, 1600, 0.25f},
        {Q::Origin, 1170, false, 3, 820, 350, 1170, 0.05f},
        {Q::Origin, 1180, false, 4, 780, 400, 1180, -0.002f},
        {Q::Origin, 900, true, 0, 800, 200, 1000, 0},
        {Q::Origin, 1180, true, 4, 820, 400, 1220, 0.05f},
        // The shift is capped at the offset.
        {Q::Origin, 2000, false, 10, 1000, 700, 1700, 0.5f},
        {Q::Origin, 0, false, 0, 600, 200, 800, -0.02f},
        // A type without growth or levels: below its base a nightmare stays at level 0, unshifted.
        {Q::Blob, 700, true, 0, 900, 100, 1000, 0},
        {Q::Blob, 1100, false, 0, 1000, 100, 1100, 0.25f},
    };
    // In the nightmare row for 1180 the remaining 20 points are added instead of taken away: level
    // 4 gives 1200, and the result is 1220 with the upward multiplier 0.05. A nightmare may thus
    // end above its target.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << engine::EnumName(c.race) << " " << c.target << (c.nightmare ? " nightmare" : ""));
        const auto adjusted = MMRManager::AdjustQuogToElo(c.race, c.target, c.nightmare);
        EXPECT_EQ(adjusted.level, c.level);
        EXPECT_FLOAT_EQ(adjusted.eloInfo->skill, c.skill);
        EXPECT_FLOAT_EQ(adjusted.eloInfo->upgrades, c.upgrades);
        EXPECT_FLOAT_EQ(adjusted.eloInfo->elo(), c.elo);
        EXPECT_NEAR(adjusted.reproductionRateMultiplier, c.multiplier, 1e-6f);
        // A tuned opponent starts without victories, whatever its target.
        EXPECT_EQ(adjusted.eloInfo->victories, 0);
    }
    LogCapture log;
    // A NaN target is logged as an error and must not spread into the result, which lands on the
    // type's base Elo, 800 + 200.
    const auto guarded = MMRManager::AdjustQuogToElo(Q::Origin, std::nanf(""), false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "non-finite target Elo"));
    EXPECT_TRUE(std::isfinite(guarded.eloInfo->skill));
    EXPECT_FLOAT_EQ(guarded.eloInfo->elo(), 1000);
}

// Past the threshold a world also draws on the pool of the world after it. The world specs are
// laid out so that neighbouring pools overlap, one world has no trophy count and the last has no
// successor.
TEST_F(MatchMakingTest, PoolWidensOnlyPastTheThreshold) {
    Catalogue({{"Origin"}, {"Blob"}, {"Turtle"}},
              {{"LevelOne", 100, {"Turtle"}}, {"LevelTwo", 100, {"Blob", "Turtle"}}, {"LevelThree", 0, {"Origin"}},
               {"LevelFour", 100, {"Blob"}}});
    // The range is 700 to 1300 and each type reaches from 800 to 1700, so none drops out for its
    // fit and the results depend on the pools alone.
    const EloInfo human = Human(1300, 0, 0); // every type is adjustable
    MMRManager::s_overrideMatchSettings = nullptr;
    const struct {
        WorldID world;
        int progress;
        std::vector<QuogRaceID> expected;
    } cases[] = {
        {WorldID::LevelOne, 80, {Q::Turtle}},
        {WorldID::LevelOne, 81, {Q::Blob, Q::Turtle}}, // catalogue order, each once
        {WorldID::LevelTwo, 100, {Q::Origin, Q::Blob, Q::Turtle}},
        {WorldID::LevelThree, 50, {Q::Origin}}, // no complete-trophies count: no widening
        {WorldID::LevelFour, 100, {Q::Blob}}, // the last world has no next pool
    };
    for (const auto& c : cases) {
        // Progress is measured against the world's 100 trophies: 80 is still within the threshold
        // and 81 is past it.
        SCOPED_TRACE(::testing::Message() << engine::EnumName(c.world) << " " << c.progress);
        EXPECT_EQ(Races(MMRManager::GetPotentialEnemies(human, c.world, c.progress)), c.expected);
    }
}

// The world's pool holds only Blob, which tops out at 800 + 10 * 50 + 200 = 1500 and so misses the
// range. The search then turns to the whole catalogue, where the other two top out at 1700.
TEST_F(MatchMakingTest, WithoutCandidatesTheClosestTypesOfTheCatalogueAreTaken) {
    // Far below a strong human: Origin and Turtle miss the range by 100, Blob by 300.
    Catalogue({{"Origin"}, {"Blob", 800, 0, 50, 10}, {"Turtle"}}, {{"LevelOne", 100, {"Blob"}}});
    const EloInfo human = Human(2400, 0, 0); // range [1800, 2400]
    MMRManager::s_overrideMatchSettings = nullptr;
    LogCapture log;
    const auto candidates = MMRManager::GetPotentialEnemies(human, WorldID::LevelOne, 0);
    // Only the types with the smallest gap are kept, so Blob is left out. The two equal ones come
    // out in the reverse of catalogue order.
    EXPECT_EQ(Races(candidates), (std::vector<QuogRaceID>{Q::Turtle, Q::Origin}));
    EXPECT_TRUE(log.Contains("[matchmaking]: Enemies will be grabbed from a falloff list"));
    EXPECT_TRUE(log.Contains("[matchmaking]: choosing from Turtle, Origin"));
    for (const auto& [race, info] : candidates) EXPECT_FLOAT_EQ(info.intersection, -100);
}

// Blob's base of 3000 reaches down to 2800 at most, far above the human's 1300, and neither forced
// type is in the world's pool. Both are fielded all the same, and the log marks them as forced.
TEST_F(MatchMakingTest, AnOverridePoolFieldsItsTypesWhateverTheyFit) {
    Catalogue({{"Origin"}, {"Blob", 2000, 1000, 0, 0}, {"Turtle"}}, {{"LevelOne", 100, {"Origin"}}});
    const EloInfo human = Human(1300, 0, 0);
    MatchSettings forced;
    forced.enemiesPool = {Q::Blob, Q::Turtle};
    MMRManager::s_overrideMatchSettings = std::make_shared<const MatchSettings>(forced);
    LogCapture log;
    EXPECT_EQ(Races(MMRManager::GetPotentialEnemies(human, WorldID::LevelOne, 0)), (std::vector<QuogRaceID>{Q::Blob, Q::Turtle}));
    EXPECT_TRUE(log.Contains("choosing from Blob(forced), Turtle(forced)"));

    // An empty override pool falls back to the closest types of the whole catalogue.
    MMRManager::s_overrideMatchSettings = std::make_shared<const MatchSettings>();
    // Blob is far out of range and is dropped, while Origin and Turtle overlap the range equally
    // and both stay.
    EXPECT_EQ(Races(MMRManager::GetPotentialEnemies(human, WorldID::LevelOne, 0)),
              (std::vector<QuogRaceID>{Q::Turtle, Q::Origin}));
    // The override is static and would otherwise carry over into the tests that run after this
    // one.
    MMRManager::s_overrideMatchSettings = nullptr;
}

// Which types and targets come up depends on the draws, so the checks are bounds that hold for any
// draw, and the seed is used only to compare two runs.
TEST_F(MatchMakingTest, EnemiesAreTunedToATargetInsideTheirCandidateSpan) {
    Catalogue({{"Origin"}, {"Blob", 850, 250, 40, 8}, {"Turtle", 700, 150, 60, 9}},
              {{"LevelOne", 100, {"Origin", "Blob", "Turtle"}}});
    MMRInfo human;
    *human.eloInfo = Human(1000, 100, 3);
    engine::Random::Seed(42);
    // A request for no enemies is valid and gives an empty list.
    EXPECT_TRUE(MMRManager::CreateEnemies(human, 0, WorldID::LevelOne, 0, nullptr).empty());
    LogCapture log;
    const auto enemies = MMRManager::CreateEnemies(human, 3, WorldID::LevelOne, 0, nullptr);
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(log.Count("[matchmaking]: chose enemy "), 3);
    for (const auto& enemy : enemies) {
        SCOPED_TRACE(engine::EnumName(enemy->quogRaceId));
        EXPECT_FALSE(enemy->isNightmare);
        const auto span = MMRManager::CanAdjustQuogToMMR(enemy->quogRaceId, *human.eloInfo);
        // The target is drawn within the type's overlap with the human's range, here 800 to 1700.
        // The small margin allows for float rounding when level and skill are added up again.
        EXPECT_GE(enemy->eloInfo->elo(), span.lowBound - 1e-3f);
        EXPECT_LE(enemy->eloInfo->elo(), span.highBound + 1e-3f);
        EXPECT_GE(enemy->quogLevel, 0);
        EXPECT_LE(enemy->quogLevel, QuogLoadingInfo::GetMaxLevel(enemy->quogRaceId));
        // The shift is capped at 200 points either way, which bounds the multiplier: -200 * 0.0001
        // = -0.02 and 200 * 0.0025 = 0.5.
        EXPECT_GE(enemy->reproductionRateMultiplier, -0.02f);
        EXPECT_LE(enemy->reproductionRateMultiplier, 0.5f);
    }
    // The same seed gives the same opponents.
    engine::Random::Seed(42);
    // Repeats the empty request of the first run, so both runs make the same calls after seeding
    // and can be compared draw for draw.
    MMRManager::CreateEnemies(human, 0, WorldID::LevelOne, 0, nullptr);
    const auto again = MMRManager::CreateEnemies(human, 3, WorldID::LevelOne, 0, nullptr);
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(again[i]->quogRaceId, enemies[i]->quogRaceId);
        EXPECT_FLOAT_EQ(again[i]->eloInfo->elo(), enemies[i]->eloInfo->elo());
    }
}

// Blob isn't in the world's pool, so it can only come from the offer. The probability of 1 turns
// every slot that isn't forced into a nightmare.
TEST_F(MatchMakingTest, ARunningOfferReplacesOpponentsWithNightmaresButNotForcedSlots) {
    Catalogue({{"Origin"}, {"Blob"}, {"Turtle"}}, {{"LevelOne", 100, {"Origin", "Turtle"}}},
              [](GameSettings& game, DebugSettings& debug, MatchMakingSettings&) {
                  game.nightmareQuogProbability = 1;
                  // The number in the key counts from 1, so this forces slot 1, the middle one of
                  // three.
                  debug.forcedEnemy2Race = "Origin";
              });
    NightmareMode::SetTimedOfferQuog([] { return std::optional<QuogRaceID>(Q::Blob); });
    MMRInfo human;
    *human.eloInfo = Human(1300, 0, 0);
    LogCapture log;
    const auto enemies = MMRManager::CreateEnemies(human, 3, WorldID::LevelOne, 0, nullptr);
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_TRUE(log.Contains("[matchmaking]: nightmare mode quog Blob, chance to get 1"));
    // Created from the highest slot down: slot 2 reads "debug.forcedEnemy3Race" (empty), slot 1
    // the forced Origin, slot 0 again the offer's type.
    EXPECT_EQ(enemies[0]->quogRaceId, Q::Blob);
    EXPECT_TRUE(enemies[0]->isNightmare);
    EXPECT_EQ(enemies[1]->quogRaceId, Q::Origin);
    EXPECT_FALSE(enemies[1]->isNightmare);
    EXPECT_EQ(enemies[2]->quogRaceId, Q::Blob);
    EXPECT_TRUE(enemies[2]->isNightmare);
    EXPECT_EQ(log.Count("(nightmare), elo"), 2);
    // A nightmare is never tuned below its base Elo.
    for (const auto& enemy : enemies) {
        if (enemy->isNightmare) {
            // Blob's base is 800 + 200 = 1000, a floor that holds even when the drawn target lies
            // lower.
            EXPECT_GE(enemy->eloInfo->elo(), QuogLoadingInfo::GetAIBaseMMR(Q::Blob));
        }
    }
}

// Compares the generator's next value with and without the call in between, then measures how
// often the draws succeed over a long seeded run.
TEST_F(MatchMakingTest, NightmareDrawsFollowTheProbabilityAndTheSeed) {
    Catalogue({{"Origin"}, {"Blob"}}, {{"LevelOne", 100, {"Origin"}}},
              [](GameSettings& game, DebugSettings&, MatchMakingSettings&) { game.nightmareQuogProbability = 0.4f; });
    // No running offer: never, and no draw is spent.
    engine::Random::Seed(7);
    const float first = engine::Random::Value();
    engine::Random::Seed(7);
    EXPECT_FALSE(NightmareMode::ShouldUseNightmareQuog());
    EXPECT_FALSE(NightmareMode::IsNightmareModeEnabledFor(Q::Blob));
    // The same value as right after seeding, so the call returned before it reached the generator.
    // A draw spent here would change every later random choice of a match without an offer.
    EXPECT_FLOAT_EQ(engine::Random::Value(), first);

    NightmareMode::SetTimedOfferQuog([] { return std::optional<QuogRaceID>(Q::Blob); });
    EXPECT_TRUE(NightmareMode::IsNightmareModeEnabledFor(Q::Blob));
    EXPECT_FALSE(NightmareMode::IsNightmareModeEnabledFor(Q::Origin));
    EXPECT_EQ(NightmareMode::GetCurrentNightmareQuog(), Q::Blob);
    // Seeds inside the lambda, so each call replays the same 2000 draws and the two results can be
    // compared element by element.
    auto draws = [] {
        engine::Random::Seed(1234);
        std::vector<bool> out;
        for (int i = 0; i < 2000; ++i) out.push_back(NightmareMode::ShouldUseNightmareQuog());
        return out;
    };
    const auto a = draws();
    EXPECT_EQ(draws(), a);
    const double share = static_cast<double>(std::count(a.begin(), a.end(), true)) / static_cast<double>(a.size());
    // Allows between 720 and 880 successes in 2000, where 800 are expected.
    EXPECT_NEAR(share, 0.4, 0.04);
}

// Everything else speaks for a nightmare: a running offer, a probability of 1 and the debug force.
// The switch must outweigh all three, and even the log line about the offer has to stay away.
TEST_F(MatchMakingTest, NightmaresNeedTheModeSwitchedOn) {
    Catalogue({{"Origin"}, {"Blob"}}, {{"LevelOne", 100, {"Origin"}}},
              [](GameSettings& game, DebugSettings& debug, MatchMakingSettings&) {
                  game.nightmareQuogsActive = false;
                  game.nightmareQuogProbability = 1;
                  debug.forceNightmareQuogs = true;
              });
    NightmareMode::SetTimedOfferQuog([] { return std::optional<QuogRaceID>(Q::Blob); });
    LogCapture log;
    EXPECT_FALSE(NightmareMode::IsNightmareModeEnabled());
    EXPECT_FALSE(NightmareMode::ShouldUseNightmareQuog());
    EXPECT_FALSE(NightmareMode::IsNightmareModeEnabledFor(Q::Blob));
    NightmareMode::OutputNightmareValues();
    EXPECT_FALSE(log.Contains("nightmare mode quog"));
}

// Checks the form of each nickname, then draws one after another while passing along those already
// taken, until the list is used up.
TEST(PlayerNamesTest, TheListIsDistinctUpperCaseAndNamesAreNotRepeatedInAMatch) {
    std::set<std::string_view> distinct(PlayerNames::s_names.begin(), PlayerNames::s_names.end());
    EXPECT_EQ(distinct.size(), 125u);
    for (std::string_view name : PlayerNames::s_names) {
        EXPECT_GE(name.size(), 4u) << name;
        EXPECT_LE(name.size(), 10u) << name;
        for (char c : name) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ') << name;
        EXPECT_NE(name.front(), ' ') << name;
        EXPECT_NE(name.back(), ' ') << name;
    }
    engine::Random::Seed(3);
    std::vector<std::string> taken;
    // Each round leaves fewer free names. The last one has a single choice left and must still
    // find it rather than repeat a taken name.
    for (size_t i = 0; i < PlayerNames::kCount; ++i) {
        const std::string name = PlayerNames::GetRandomName(taken);
        ASSERT_EQ(std::count(taken.begin(), taken.end(), name), 0) << name;
        taken.push_back(name);
    }
    EXPECT_TRUE(distinct.count(PlayerNames::GetRandomName(taken)) == 1) << "a full list still answers a nickname";
}

} // namespace
} // namespace Tarvik
