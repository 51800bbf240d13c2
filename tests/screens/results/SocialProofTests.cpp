// The social-proof figure: the share of all trophies through the players curve, as a whole
// percentage rounded half to even, and the controller made once per scene.
#include <gtest/gtest.h>

#include "ResultTestSupport.h"
#include "core/catalogues/WorldsDatabase.h"
#include "screens/results/SocialValidationController.h"

namespace Tarvik::ResultTests {
namespace {

class SocialProofTest : public ResultTest {};

TEST_F(SocialProofTest, TheShareOfTrophiesGoesThroughTheCurve) {
    engine::GameObject* go = engine::GameObject::Create("Curve");
    auto* controller = go->AddComponent<SocialValidationController>();
    controller->m_playersCurve = engine::Curve::Linear(0, 0, 1, 1);
    const struct {
        int player, total, percentage;
    } cases[] = {
        {0, 100, 0},   {50, 100, 50}, {100, 100, 100},
        {1, 8, 12},    // 12.5 goes down to the even 12
        {3, 8, 38},    // 37.5 goes up to the even 38
        {7, 0, 0},     // no trophies in any world: a share of 0, not a division by zero
        {0, 0, 0},     {-20, 100, 0}, // trophies lost below zero stay at the curve's start
        {250, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " of " << c.total);
        EXPECT_EQ(controller->PercentageFor(c.player, c.total), c.percentage);
    }
    controller->m_playersCurve = engine::Curve::Linear(0, 0.2f, 1, 3);
    EXPECT_EQ(controller->PercentageFor(0, 0), 20) << "a total of 0 reads the curve at 0";
    EXPECT_EQ(controller->PercentageFor(1, 1), 100) << "a curve above 1 still gives a share of players";
}

TEST_F(SocialProofTest, TheAuthoredCurveRisesFromFewToNearlyAllPlayers) {
    engine::GameObject* go = engine::Resources::Instantiate(SocialValidationController::kTemplate);
    ASSERT_NE(go, nullptr);
    const auto* controller = go->GetComponent<SocialValidationController>();
    ASSERT_FALSE(controller->m_playersCurve.Empty());
    int last = -1;
    for (int i = 0; i <= 100; ++i) {
        const int percentage = controller->PercentageFor(i, 100);
        EXPECT_GE(percentage, last) << "at " << i << "% of the trophies";
        last = percentage;
    }
    EXPECT_LT(controller->PercentageFor(0, 100), 25);
    EXPECT_GE(controller->PercentageFor(100, 100), 99);
}

TEST_F(SocialProofTest, EvaluateReadsThePlayersTotalAndMakesOneControllerPerScene) {
    Meta().PlayerProgress().OnMatchCompleted(0, false);
    const int total = Trophies();
    ASSERT_GT(total, 0);
    const int expected = engine::Resources::Instantiate(SocialValidationController::kTemplate)
                             ->GetComponent<SocialValidationController>()
                             ->PercentageFor(total, WorldsDatabase::GetTotalTrophies());
    EXPECT_EQ(SocialValidationController::Evaluate(), expected);
    EXPECT_EQ(SocialValidationController::Evaluate(), expected);
    EXPECT_EQ(engine::FindObjectsOfType<SocialValidationController>().size(), 2u) << "the probe and one of its own";
    NextScene();
    EXPECT_EQ(SocialValidationController::Evaluate(), expected);
    EXPECT_EQ(engine::FindObjectsOfType<SocialValidationController>().size(), 1u) << "made again in the new scene";
}

} // namespace
} // namespace Tarvik::ResultTests
