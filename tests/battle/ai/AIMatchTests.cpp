// Whole headless matches driven by the agents: every computer side casts.
#include <gtest/gtest.h>

#include "AITestSupport.h"
#include "TableCases.h"

namespace Tarvik::BattleTests {
namespace {

// Plays a four-sided match on the box arena from its first frame, introduction included, and then
// checks from each side's spell counters that the computer sides cast and a human side did not.
// The one choice a case makes is whether side 0 is human.
struct AIMatchCase {
    const char* name;
    bool withHuman;
};
class AIMatchTest : public Tests::TableTest<AITest, AIMatchCase> {};

TEST_P(AIMatchTest, EveryComputerSideCastsSpells) {
    const bool withHuman = GetParam().withHuman;
    SetFloat(Keys::Game::Quog::maximumHealthPoints, 4);
    SetInt(Keys::Game::quogsVictoryAmount, 60);
    engine::Random::Seed(11);
    std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> participants;
    for (int index = 0; index < 4; ++index) {
        participants.push_back(Participant(index, index % 2 == 0 ? QuogRaceID::Origin : QuogRaceID::Blob));
        // Overrides what Participant set, which makes index 0 human: without a human, side 0 must
        // become a computer side too.
        participants.back()->human = withHuman && index == 0;
    }
    MatchInfo::instance().playersInfos = participants;
    GameManager* match = GameplayScene::Build([] { return BuildBoxArena({}); });
    int frames = 0;
    // At most 5400 frames of 1/60 s, so 90 simulated seconds. A match still undecided by then is
    // no failure, as only the casting is checked.
    while (!match->gameHasEnded() && frames < 60 * 90) {
        engine::World::Get().Frame(1.0f / 60.0f);
        ++frames;
    }
    int humans = 0;
    for (PlayerManager* side : match->PlayerManagers()) {
        if (side->human()) {
            ++humans;
            EXPECT_TRUE(side->SpellUsage().empty()) << "nobody casts for the human";
            continue;
        }
        EXPECT_FALSE(side->SpellUsage().empty()) << "side " << side->index();
        EXPECT_GT(side->SpellsUsed, 0) << "side " << side->index();
    }
    EXPECT_EQ(humans, withHuman ? 1 : 0);
    EXPECT_EQ(match->PlayerManagers().size(), 4u);
    EXPECT_FALSE(BlobCalculator::AllBlobs().empty());
}

const AIMatchCase kAIMatchCases[] = {{"a human and three computer sides", true}, {"four computer sides", false}};
INSTANTIATE_TEST_SUITE_P(, AIMatchTest, ::testing::ValuesIn(kAIMatchCases), Tests::CaseName{});

} // namespace
} // namespace Tarvik::BattleTests
