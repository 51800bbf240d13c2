/*
 * Checks the gacha over a small set of settings: the setting ids, the pool of types still locked,
 * the weighted draw, what a roll costs and what an upgrade grants. GachaTest replaces the settings
 * loader and resets LocalSettings so that the values come from LoadGachaGame. The tests then act
 * on the player's progress and bank, which the base fixture provides. Rolling connects these
 * parts: unlocking a type shrinks the pool that the next roll draws from.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TableCases.h"
#include "core/progress/ProgressFixture.h"
#include "core/util/Helper.h"
#include "engine/core/Random.h"
#include "meta/gacha/GachaSettings.h"

namespace Tarvik::ProgressTests {
namespace {

// The small game with Virus and Turtle as Rare types: the gacha offers Rare (Blob 1, Turtle 3,
// Virus 6) and Common (Origin, owned from the start); Epic has weights but no price.
void LoadGachaGame() {
    LoadSmallGame();
    Quog(QuogRaceID::Virus, QuogRarity::Rare, false, {0}).ApplyToLocalSettings();
    Quog(QuogRaceID::Turtle, QuogRarity::Rare, false, {0}).ApplyToLocalSettings();
    GachaSettings gacha;
    gacha.rarities = {{QuogRarity::Rare, 100, {{QuogRaceID::Blob, 1}, {QuogRaceID::Turtle, 3}, {QuogRaceID::Virus, 6}}},
                      {QuogRarity::Common, 30, {{QuogRaceID::Origin, 5}}}};
    gacha.ApplyToLocalSettings();
    // A weight key on its own is enough for GetRarities to list Epic, while its roll price stays
    // empty. The NoPrice row of the roll table relies on this.
    LocalSettings::Add(GachaSettings::GetRarityWeightKey(QuogRarity::Epic, QuogRaceID::Ghost), 1);
    QPRewardsSettings rewards;
    rewards.rewards = {{QuogRarity::Rare, {10, 20, 30}}};
    rewards.ApplyToLocalSettings();
}

class GachaTest : public ProgressTest {
protected:
    // The base set-up runs first; the loader is swapped after it and the reset then makes the new
    // values count.
    void SetUp() override {
        ProgressTest::SetUp();
        LocalSettings::SetLoader([](LocalSettings&) { LoadGachaGame(); });
        LocalSettings::ResetForTests();
    }
    int Points() { return Bank().GetStoredAmount(CurrencyType::QuogPoints); }
};

TEST_F(GachaTest, SettingsUseTheIdsRemoteOverridesName) {
    EXPECT_EQ(GachaSettings::GetRarityRollPriceKey(QuogRarity::Rare).id, "gacha.Rare.rollPrice");
    EXPECT_EQ(GachaSettings::GetRarityWeightKey(QuogRarity::Rare, QuogRaceID::Blob).id, "gacha.Rare.weights.Blob");
    EXPECT_EQ(QPRewardsSettings::GetKeyForReward(QuogRarity::Common, 2).id, "qprewards.Common.2");
    // Rare and Common come in the order of the settings list. Epic follows, known just from its
    // weight key.
    EXPECT_EQ(GachaSettings::GetRarities(), (std::vector<QuogRarity>{QuogRarity::Rare, QuogRarity::Common, QuogRarity::Epic}));
    EXPECT_EQ(GachaSettings::GetRollPrice(QuogRarity::Rare), 100);
    EXPECT_EQ(GachaSettings::GetRollPrice(QuogRarity::Epic), std::nullopt);
    EXPECT_EQ(GachaSettings::GetDistributionWeights(QuogRarity::Rare),
              (std::vector<std::pair<QuogRaceID, int>>{{QuogRaceID::Blob, 1}, {QuogRaceID::Turtle, 3}, {QuogRaceID::Virus, 6}}));
    EXPECT_TRUE(GachaSettings::GetDistributionWeights(QuogRarity::Legendary).empty());
}

TEST_F(GachaTest, TheGamesAssetsLoadUnderTheirIds) {
    LocalSettings::SetLoader([](LocalSettings&) {
        GachaSettings::Load("Settings/GachaSettings");
        QPRewardsSettings::Load("Settings/QPRewardsSettings");
    });
    LocalSettings::ResetForTests();
    EXPECT_EQ(GachaSettings::GetRollPrice(QuogRarity::Rare), 100);
    // LoadGachaGame sets neither a Legendary weight nor a Common upgrade reward, so these two
    // checks tell the assets' values from the hand-made ones. The Rare price is 100 in both.
    EXPECT_FALSE(GachaSettings::GetDistributionWeights(QuogRarity::Legendary).empty());
    EXPECT_EQ(LocalSettings::GetInt(QPRewardsSettings::GetKeyForReward(QuogRarity::Common, 2)), 15);
}

TEST_F(GachaTest, ThePoolLeavesOwnedTypesOut) {
    Progress().UnlockQuog(QuogRaceID::Turtle);
    // The remaining weights are not rescaled: Blob and Virus keep 1 and 6, so without Turtle their
    // chances are 1/7 and 6/7.
    EXPECT_EQ(GachaPool(QuogRarity::Rare, Progress()), (std::vector<std::pair<QuogRaceID, int>>{{QuogRaceID::Blob, 1}, {QuogRaceID::Virus, 6}}));
    EXPECT_TRUE(GachaPool(QuogRarity::Common, Progress()).empty()) << "Origin starts unlocked";
}

struct RollCase {
    const char* name;
    QuogRarity rarity;
    int points;
    GachaRollResult result;
    int pointsAfter;
};

class RollTest : public Tests::TableTest<GachaTest, RollCase> {};

TEST_P(RollTest, SpendsOnlyForARealRoll) {
    const RollCase& c = GetParam();
    Bank().SetBalance(CurrencyType::QuogPoints, c.points);
    const GachaRoll roll = RollGacha(c.rarity, Progress(), Bank());
    EXPECT_EQ(roll.result, c.result);
    EXPECT_EQ(Points(), c.pointsAfter);
    // The optional is filled exactly when the result is Unlocked, and the type in it must already
    // be unlocked in the progress.
    EXPECT_EQ(roll.unlocked.has_value(), c.result == GachaRollResult::Unlocked);
    if (roll.unlocked) {
        EXPECT_TRUE(Progress().IsQuogUnlocked(*roll.unlocked));
    }
}

// The price is 100, so a balance of 100 is enough and leaves 0, while 99 stays untouched. Every
// row that fails keeps its full balance. Common has a price and enough points but nothing left to
// win, so it fails on the pool.
const RollCase kRollCases[] = {
    {"exactly the price", QuogRarity::Rare, 100, GachaRollResult::Unlocked, 0},
    {"too few points", QuogRarity::Rare, 99, GachaRollResult::NotEnoughPoints, 99},
    {"an empty pool spends nothing", QuogRarity::Common, 500, GachaRollResult::EmptyPool, 500},
    {"a missing price is no free roll", QuogRarity::Epic, 500, GachaRollResult::NoPrice, 500},
    {"a rarity the gacha does not offer", QuogRarity::Legendary, 500, GachaRollResult::NoPrice, 500},
};
INSTANTIATE_TEST_SUITE_P(, RollTest, ::testing::ValuesIn(kRollCases), Tests::CaseName{});

// A fixed seed: the draws follow the weights of what is still locked.
TEST_F(GachaTest, DrawsFollowTheWeightsOfTheLockedTypes) {
    std::map<QuogRaceID, int> counts;
    engine::Random::Seed(7);
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[Helper::Distribution::GetRandomButWeight(GachaPool(QuogRarity::Rare, Progress()))];
    // The weights 1, 3 and 6 add up to 10, hence 0.1, 0.3 and 0.6. Drawing alone unlocks nothing,
    // so the pool is the same for each draw. At 4000 draws the tolerances are about four standard
    // deviations.
    EXPECT_NEAR(counts[QuogRaceID::Blob] / double(draws), 0.1, 0.02);
    EXPECT_NEAR(counts[QuogRaceID::Turtle] / double(draws), 0.3, 0.03);
    EXPECT_NEAR(counts[QuogRaceID::Virus] / double(draws), 0.6, 0.03);

    Progress().UnlockQuog(QuogRaceID::Virus);
    counts.clear();
    for (int i = 0; i < draws; ++i) ++counts[Helper::Distribution::GetRandomButWeight(GachaPool(QuogRarity::Rare, Progress()))];
    // Indexing the map adds a zero for a type that was not drawn. With Virus gone the total is 1 +
    // 3 = 4, which lifts Blob to 0.25.
    EXPECT_EQ(counts[QuogRaceID::Virus], 0);
    EXPECT_NEAR(counts[QuogRaceID::Blob] / double(draws), 0.25, 0.03);
}

TEST_F(GachaTest, RollsUnlockUntilTheRarityIsComplete) {
    Bank().SetBalance(CurrencyType::QuogPoints, 1000);
    engine::Random::Seed(3);
    std::vector<QuogRaceID> unlocked;
    for (int i = 0; i < 3; ++i)
        if (const auto roll = RollGacha(QuogRarity::Rare, Progress(), Bank()); roll.unlocked) unlocked.push_back(*roll.unlocked);
    EXPECT_EQ(unlocked.size(), 3u);
    EXPECT_EQ(RollGacha(QuogRarity::Rare, Progress(), Bank()).result, GachaRollResult::EmptyPool);
    // Three types at 100 each take 300 of the 1000 points. The fourth roll finds an empty pool and
    // costs nothing.
    EXPECT_EQ(Points(), 700);
}

TEST_F(GachaTest, UpgradesGrantTheirLevelsPoints) {
    // The level is a zero-based index into 10, 20, 30, so 2 grants 30 and 3 is past the end. A
    // missing value grants 0, which leaves the balance at 30 after all three calls.
    EXPECT_EQ(GrantUpgradeQuogPoints(QuogRarity::Rare, 2, Bank()), 30);
    EXPECT_EQ(GrantUpgradeQuogPoints(QuogRarity::Rare, 3, Bank()), 0) << "a level without a value";
    EXPECT_EQ(GrantUpgradeQuogPoints(QuogRarity::Epic, 0, Bank()), 0);
    EXPECT_EQ(Points(), 30);
}

} // namespace
} // namespace Tarvik::ProgressTests
