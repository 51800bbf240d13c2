// Grouping units into blobs, the blob queries and the enemy queries over the cache.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AITestSupport.h"

namespace Tarvik::BattleTests {
namespace {

class BlobTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        StartQuietMatch();
        BlobCalculator::Initialize();
    }
};

TEST_F(BlobTest, UnitsSplitWhereTheGapExceedsTheMinimumDistance) {
    ASSERT_EQ(BlobCalculator::MinimumBlobDistance, 4.0f);
    struct Case {
        std::vector<float> xs;
        std::vector<std::vector<float>> blobs; // by x, in the order of the units
    };
    const std::vector<Case> cases = {
        {{0, 1, 2, 10, 11}, {{0, 1, 2}, {10, 11}}},
        {{0, 4}, {{0, 4}}},                     // a gap of exactly the minimum stays one blob
        {{0, 4.01f}, {{0}, {4.01f}}},
        {{0, 4, 8, 12}, {{0, 4, 8, 12}}},       // chained exact gaps
        {{11, 0, 10, 2, 1}, {{0, 1, 2}, {10, 11}}}, // unsorted input
        {{3}, {{3}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Place(1, c.xs);
        const BlobCalculator::BlobList blobs = BlobCalculator::Compute(Side(1));
        // Every blob sits on the ground, so the y sort keeps them apart only by x: order by x.
        std::vector<std::vector<float>> got;
        for (const auto& blob : blobs) got.push_back(XsOf(*blob));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.blobs) << c.xs.size() << " units starting at " << (c.xs.empty() ? 0 : c.xs[0]);
        // The side's own list is now in x order.
        std::vector<float> alive;
        for (const auto& unit : Side(1)->AliveQuogs) alive.push_back(unit->XCoord());
        EXPECT_TRUE(std::is_sorted(alive.begin(), alive.end()));
        EXPECT_EQ(alive.size(), c.xs.size());
    }
}

TEST_F(BlobTest, TheBiggestIsTheFirstOfTheLargestAndTheSidesAreNamedBackwards) {
    const std::vector<Quog*> units = Place(1, {0, 1, 2, 3});
    units[1]->SetSizeFactor(2);
    units[2]->SetSizeFactor(2);
    const BlobCalculator::BlobList blobs = BlobCalculator::Compute(Side(1));
    ASSERT_EQ(blobs.size(), 1u);
    const Blob& blob = *blobs[0];
    EXPECT_EQ(blob.NumQuogs(), 4);
    EXPECT_EQ(blob.BiggestQuog.Get(), units[1]);
    EXPECT_EQ(blob.LeftmostQuog(), units[3]) << "the largest x";
    EXPECT_EQ(blob.RightmostQuog(), units[0]) << "the smallest x";
    EXPECT_FLOAT_EQ(blob.Center().x, 1.5f);
    EXPECT_TRUE(blob.IsValid());

    float distance = 0;
    EXPECT_EQ(blob.NearestQuogToOrdinate(2.6f, false, CastingSide::Left, distance), units[3]);
    EXPECT_FLOAT_EQ(distance, 0.4f);
    EXPECT_EQ(blob.NearestQuogToOrdinate(1.5f, false, CastingSide::Left, distance), units[0]) << "a tie: RightmostQuog";
    EXPECT_FLOAT_EQ(distance, 1.5f);
    EXPECT_EQ(blob.NearestQuogToOrdinate(2.6f, true, CastingSide::Right, distance), units[0]) << "only the asked side";
    EXPECT_FLOAT_EQ(distance, 2.6f);
}

TEST_F(BlobTest, EveryCachedListIsSortedByCentreHeight) {
    Place(0, {-10, 0}, 0.5f);
    Quog* high = UnitAt(1, {-15, 6});
    Quog* low = UnitAt(1, {10, 0.5f});
    Side(1)->AliveQuogs = {high, low};
    const BlobCalculator::BlobList blobs = BlobCalculator::Compute(Side(1));
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(blobs[0]->Quogs[0].Get(), low) << "the lower blob first, though it lies further right";
    EXPECT_EQ(blobs[1]->Quogs[0].Get(), high);
    EXPECT_EQ(Side(1)->AliveQuogs[0].Get(), high) << "the side's own list stays in x order";
    ASSERT_EQ(BlobCalculator::AllBlobs().count(0), 1u) << "a computer side regroups the human";
    EXPECT_EQ(BlobCalculator::AllBlobs()[0].size(), 2u);
}

TEST_F(BlobTest, EnemyQueriesReadOtherSidesAndSkipInvalidBlobs) {
    Place(0, {-18, 10}, 0.5f); // human: two blobs
    Place(1, {0}, 0.5f);
    BlobCalculator::Compute(Side(1));
    const BlobCalculator::BlobList enemies = BlobCalculator::GetAllEnemyBlobs(1);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_TRUE(BlobCalculator::GetAllEnemyBlobs(0).size() == 1u) << "the human's enemies are side 1's blobs";

    // A destroyed unit makes its blob invalid from the next refresh on.
    Quog* doomed = BlobCalculator::AllBlobs()[0].front()->Quogs[0].Get();
    engine::Destroy(doomed->gameObject());
    engine::World::Get().Frame(0.0f);
    for (const auto& blob : BlobCalculator::AllBlobs()[0]) blob->Refresh();
    EXPECT_EQ(BlobCalculator::GetAllEnemyBlobs(1).size(), 1u);

    BlobCalculator::Initialize();
    EXPECT_TRUE(BlobCalculator::AllBlobs().empty());
    EXPECT_TRUE(BlobCalculator::GetAllEnemyBlobs(1).empty());
}

TEST_F(BlobTest, NearestEnemyBlobLooksBelowForLeftAndAboveOtherwise) {
    // Human blobs at heights 1, 5 and 9 (x far apart); side 1's blob at height 6.
    std::vector<Quog*> human;
    for (auto [x, y] : {std::pair{-18.0f, 1.0f}, {-6.0f, 5.0f}, {6.0f, 9.0f}}) human.push_back(UnitAt(0, {x, y}));
    Side(0)->AliveQuogs.clear();
    for (Quog* unit : human) Side(0)->AliveQuogs.emplace_back(unit);
    Place(1, {18}, 6.0f);
    const BlobCalculator::BlobList own = BlobCalculator::Compute(Side(1));
    ASSERT_EQ(own.size(), 1u);

    const auto below = BlobCalculator::GetNearestEnemyBlob(1, *own[0], true);
    ASSERT_TRUE(below);
    EXPECT_FLOAT_EQ(below->Center().y, 5.0f);
    const auto above = BlobCalculator::GetNearestEnemyBlob(1, *own[0], false);
    ASSERT_TRUE(above);
    // The start blob (the human's lowest, offset −5) is never beaten by a positive offset:
    // the search keeps it, as the rule is written.
    EXPECT_FLOAT_EQ(above->Center().y, 1.0f);

    BlobCalculator::AllBlobs()[0].clear();
    EXPECT_FALSE(BlobCalculator::GetNearestEnemyBlob(1, *own[0], true)) << "no starting blob: none";
    BlobCalculator::AllBlobs().erase(0);
    EXPECT_FALSE(BlobCalculator::GetNearestEnemyBlob(1, *own[0], false));
}

} // namespace
} // namespace Tarvik::BattleTests
