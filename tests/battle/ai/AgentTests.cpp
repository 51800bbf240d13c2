// The agent's thinking rhythm, decision list, weighted draw, pending casts and its template.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AITestSupport.h"
#include "battle/ai/AIAgentTemplate.h"
#include "battle/ai/QuogsCountSensor.h"

namespace Tarvik::BattleTests {
namespace {

// Drives an agent through its whole cycle: mana starts a think, a think lists decisions and draws
// one by score, and the applied decision places a circle and waits about a second for its cast.
// Most tests start from a quiet match, build an agent for side 1 by hand and read its fields
// directly after single frames or direct calls. The last tests check instead the agents built from
// the template data. A match has to exist before units are placed or sides are looked up, because
// the helpers reach them through the GameManager.
class AgentTest : public AITest {
protected:
    // A quiet match whose side 1 gets a hand-built agent; mana only changes when a test sets it.
    AIAgent* QuietAgent(AIBehaviour behaviour = AIBehaviour::Aggressive) {
        SetFloat(Keys::Game::manaGenerationTime, 0);
        // This takes the match's own agents away, so the hand-built one is the only agent acting
        // for side 1. Side 0 is the human.
        StartQuietMatch();
        return MakeAgent(1, behaviour);
    }
};

TEST_F(AgentTest, ThinksWhenManaCrossesAWholePointAndEveryFrameWhileFull) {
    AIAgent* agent = QuietAgent(); // knows no spell: it thinks but never decides
    Side(1)->SetManaPoints(2.9f);
    Frame(); // first think (2 > 0), after which it remembers 2.9
    ASSERT_EQ(agent->m_blobs.size(), 1u);
    // Each think replaces m_blobs, which frees the old Blob, so an expired pointer shows that a
    // think took place. The pointer has to be weak: a shared one would keep the Blob alive and
    // hide it.
    const auto thoughtSince = [&](const std::weak_ptr<Blob>& before) { return before.expired(); };

    struct Step {
        float mana;
        bool thinks;
    };
    // Whole points are compared with those of the frame before. From 2.9 to 3.1 is 2 to 3, a
    // think; 3.1 to 3.9 stays at 3, none. The fall from 4.0 to 2.5 is no think but is remembered,
    // so 2.9 still counts as 2 against 2. At 10 the mana is full, and the agent thinks even
    // without a new point.
    const std::vector<Step> steps = {
        {2.9f, false}, {3.1f, true}, {3.1f, false}, {3.9f, false}, {4.0f, true},
        {2.5f, false}, {2.9f, false}, {10.0f, true}, {10.0f, true}, {10.0f, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Taken before the mana changes and the frame runs, or it would already point at the new
        // think's blob.
        std::weak_ptr<Blob> before = agent->m_blobs.front();
        Side(1)->SetManaPoints(steps[i].mana);
        Frame();
        EXPECT_EQ(thoughtSince(before), steps[i].thinks) << "step " << i << " at mana " << steps[i].mana;
        EXPECT_FALSE(agent->m_shouldPendingDecision);
    }
}

TEST_F(AgentTest, DoesNothingWhilePausedOrAfterTheEnd) {
    AIAgent* agent = QuietAgent();
    // Full mana makes an unhindered agent think every frame, so a blob that survives the frames
    // below shows that something held the agent back.
    Side(1)->SetManaPoints(10);
    Frame();
    ASSERT_FALSE(agent->m_blobs.empty());
    GameManager* match = GameManager::Instance();
    match->PauseGame(true);
    std::weak_ptr<Blob> before = agent->m_blobs.front();
    Frame(3);
    EXPECT_FALSE(before.expired()) << "paused";
    match->PauseGame(false);
    // The pause is lifted first, so that the index alone can stop the agent. The match has just
    // sides 0 and 1.
    agent->playerIndex = 2; // no such side
    Frame();
    EXPECT_FALSE(before.expired()) << "index past the player list";

    agent->playerIndex = 1;
    match->ForfeitGame();
    Frame();
    ASSERT_TRUE(match->gameHasEnded());
    // The end pauses the match too: lift that, so only the end holds the agent back.
    match->PauseGame(false);
    ASSERT_FALSE(agent->m_blobs.empty());
    // Taken anew, since the agent was free to think again once its index was put back.
    before = agent->m_blobs.front();
    Frame(3);
    EXPECT_FALSE(before.expired()) << "ended";
}

TEST_F(AgentTest, DecisionsComeEvaluatorByEvaluatorBlobByBlobLeftBeforeRight) {
    AIAgent* agent = QuietAgent();
    Place(1, {-10, 10});
    // These three checks pin down which spells the side holds; the count of decisions below rests
    // on them.
    ASSERT_TRUE(Side(1)->HasSpell(SpellID::Grow));
    ASSERT_TRUE(Side(1)->HasSpell(SpellID::Offspring));
    ASSERT_FALSE(Side(1)->HasSpell(SpellID::Tower));
    AddEvaluator(agent, SpellID::Grow, 1);
    AddEvaluator(agent, SpellID::Tower, 1); // not held: no decisions
    AddEvaluator(agent, SpellID::Offspring, 1);
    const std::vector<Decision> decisions = agent->ComputePossibleDecisions();
    // Two held spells times two blobs times two casting sides; the Tower evaluator adds nothing.
    ASSERT_EQ(decisions.size(), 8u);
    ASSERT_EQ(agent->m_blobs.size(), 2u);
    for (size_t i = 0; i < decisions.size(); ++i) {
        EXPECT_EQ(decisions[i].spellId, i < 4 ? SpellID::Grow : SpellID::Offspring) << i;
        // The casting side changes fastest, then the blob, then the evaluator. For i = 5: past 4,
        // so Offspring; (5 / 2) % 2 = 0, so the first blob; odd, so Right.
        EXPECT_EQ(decisions[i].blob, agent->m_blobs[(i / 2) % 2]) << i;
        EXPECT_EQ(decisions[i].castingSide, i % 2 == 0 ? CastingSide::Left : CastingSide::Right) << i;
        // Listing does not score: the evaluators' base value of 1 has no effect until Think weighs
        // the decisions.
        EXPECT_EQ(decisions[i].score, 0.0f);
    }
    EXPECT_EQ(decisions[0].GetQuogFromCastingSide(), decisions[0].blob->LeftmostQuog());
    EXPECT_EQ(decisions[1].GetQuogFromCastingSide(), decisions[1].blob->RightmostQuog());

    Place(1, {});
    EXPECT_TRUE(agent->ComputePossibleDecisions().empty());
    EXPECT_FALSE(agent->Think()) << "no units: no decision";
}

TEST_F(AgentTest, TheDrawWeighsByScoreAndFallsOnTheFirstWhenAllAreZero) {
    AIAgent* agent = QuietAgent();
    Place(1, {-10, 10});
    // Added first on purpose, so that its decision for the first blob and the left side heads the
    // list the draw falls back on.
    AddEvaluator(agent, SpellID::Offspring, -3); // clamps to 0
    DecisionEvaluator* grow = AddEvaluator(agent, SpellID::Grow, 0);
    for (int i = 0; i < 5; ++i) {
        const std::optional<Decision> chosen = agent->Think();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->spellId, SpellID::Offspring);
        EXPECT_EQ(chosen->castingSide, CastingSide::Left);
        EXPECT_EQ(chosen->blob, agent->m_blobs.front());
        EXPECT_EQ(chosen->score, 0.0f);
    }
    // The agent is aggressive, so this is the base value that counts. Grow's four decisions now
    // weigh 2 each, 8 in total, while the four Offspring ones ahead of them weigh 0.
    grow->m_aggressiveBaseValue = 2;
    int grows = 0;
    for (int i = 0; i < 20; ++i) {
        const std::optional<Decision> chosen = agent->Think();
        ASSERT_TRUE(chosen);
        if (chosen->spellId == SpellID::Grow) {
            ++grows;
            EXPECT_EQ(chosen->score, 2.0f);
        }
    }
    EXPECT_EQ(grows, 20) << "a zero score is drawn only by a draw of exactly 0";
}

TEST_F(AgentTest, ALaterEvaluatorOfTheSameSpellScoresIt) {
    AIAgent* agent = QuietAgent();
    Place(1, {0});
    AddEvaluator(agent, SpellID::Offspring, 1);
    DecisionEvaluator* later = AddEvaluator(agent, SpellID::Offspring, 4);
    // The map holds one evaluator per spell and the later entry replaces the earlier, while the
    // list keeps both. With one blob that gives four decisions, all scored 4; scored by their own
    // evaluators, two of them would have 1.
    EXPECT_EQ(agent->m_decisionEvaluatorsBySpell.at(SpellID::Offspring).Get(), later);
    const std::optional<Decision> chosen = agent->Think();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->score, 4.0f) << "both lists' decisions are scored by the later evaluator";
}

TEST_F(AgentTest, DuringATutorialStepGrowKeepsScoreZero) {
    // Takes the place of the link that SetUp installed; TearDown's Install(nullptr) ends whichever
    // is in place.
    MatchMetagame::Install(std::make_unique<TutorialStepMetagame>());
    AIAgent* agent = QuietAgent();
    Place(1, {0});
    AddEvaluator(agent, SpellID::Grow, 5);
    std::optional<Decision> chosen = agent->Think();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->spellId, SpellID::Grow) << "all scores 0: the first decision, Grow or not";
    EXPECT_EQ(chosen->score, 0.0f);
    // Grow heads the list and has the higher base value, 5 against 1, yet it weighs 0 here, so the
    // draw has only Offspring's weight to land on.
    AddEvaluator(agent, SpellID::Offspring, 1);
    for (int i = 0; i < 5; ++i) {
        chosen = agent->Think();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->spellId, SpellID::Offspring);
    }
}

TEST_F(AgentTest, NaNScoresCountAsZero) {
    AIAgent* agent = QuietAgent();
    Place(1, {0});
    // Placed first so that the two outcomes differ: a draw that fell back on the first decision
    // would give Offspring, not Grow.
    AddEvaluator(agent, SpellID::Offspring, std::numeric_limits<float>::quiet_NaN());
    AddEvaluator(agent, SpellID::Grow, 1);
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        const std::optional<Decision> chosen = agent->Think();
        ASSERT_TRUE(chosen) << "one NaN does not poison the draw";
        EXPECT_EQ(chosen->spellId, SpellID::Grow);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "as NaN"));

    Decision decision;
    decision.AddScore(2);
    decision.AddScore(std::numeric_limits<float>::quiet_NaN());
    // NaN wipes out the 2 gathered before it instead of being skipped. The sum is then clamped at
    // each step: the -1 leaves 0, so adding 1.5 gives 1.5 and not 0.5.
    EXPECT_EQ(decision.score, 0.0f);
    decision.AddScore(-1);
    EXPECT_EQ(decision.score, 0.0f);
    decision.AddScore(1.5f);
    EXPECT_EQ(decision.score, 1.5f);
}

TEST_F(AgentTest, AppliedDecisionShowsTheCircleAtTheChosenUnitAndCastsASecondLater) {
    AIAgent* agent = QuietAgent();
    const std::vector<Quog*> units = Place(1, {-2, -1});
    Side(1)->SetManaPoints(5);
    AddEvaluator(agent, SpellID::Offspring, 1);
    // Built by hand to bypass the draw, so that blob, side and spell are fixed.
    Decision decision(BlobCalculator::Compute(Side(1)).front(), CastingSide::Right, SpellID::Offspring);
    agent->ApplyDecision(decision);
    EXPECT_EQ(Side(1)->beingCastedSpell, SpellID::Offspring);
    ASSERT_TRUE(agent->m_pointerObject);
    EXPECT_EQ(agent->m_pointerObject->name(), "FingerCircleAI");
    EXPECT_EQ(agent->m_pointerObject->transform().position(), units[0]->transform().position())
        << "Right is the smallest x";
    // Despite its name this is a time in seconds, set to the delay before the cast;
    // m_shouldPendingDecision is the flag that a decision waits.
    EXPECT_FLOAT_EQ(agent->m_hasPendingDecision, 1.0f);
    ASSERT_TRUE(agent->m_shouldPendingDecision);

    const int usedBefore = Side(1)->SpellsUsed;
    int frames = 0;
    // The flag clears when the cast goes through. The limit of 200 frames keeps a cast that never
    // comes from hanging the test.
    while (agent->m_shouldPendingDecision && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(agent->m_shouldPendingDecision);
    EXPECT_EQ(Side(1)->SpellsUsed, usedBefore + 1);
    EXPECT_NEAR(frames * engine::Time::kFixedDeltaTime, 1.0f, 0.05f);
    Frame(); // the circle goes at the end of the cast's frame
    EXPECT_FALSE(agent->m_pointerObject);
}

TEST_F(AgentTest, TheCircleGoesOnTheUnitNearestTheCastingSideThatTheSpellActsOn) {
    AIAgent* agent = QuietAgent();
    SpellData data;
    data.castRadius = 1;
    // The side takes up the added spell in SetupSpells, so the data has to go in first; the check
    // below confirms that the side then holds it.
    Side(1)->playerConfiguration->AddSpellData(SpellID::Subdivide, data);
    Side(1)->SetupSpells();
    Side(1)->playerConfiguration->SetSpellCastRadius(SpellID::Offspring, 1);
    ASSERT_TRUE(Side(1)->HasSpell(SpellID::Subdivide));
    AddEvaluator(agent, SpellID::Subdivide, 1);

    // Three units 3 apart (one blob, each out of the others' circle); `grown` says which may split.
    struct Case {
        const char* name;
        SpellID spell;
        std::vector<bool> grown;
        CastingSide side;
        // The search starts at the casting side's end, index 2 for Left and 0 for Right, and moves
        // inwards to the first unit the spell can act on. With the first two grown, Left passes
        // over 2 and takes 1. If no unit qualifies, the end unit stays the aim.
        size_t expected; // index into the units, in ascending x
    };
    // Offspring first: a split unit's later offspring would stray into the next cases' circles.
    const std::vector<Case> cases = {
        {"Offspring acts on any unit: the end unit", SpellID::Offspring, {false, true, false}, CastingSide::Left,
         2},
        {"Subdivide, only the middle one grown, from the right", SpellID::Subdivide, {false, true, false},
         CastingSide::Right, 1},
        {"Subdivide, only the middle one grown, from the left", SpellID::Subdivide, {false, true, false},
         CastingSide::Left, 1},
        {"Subdivide, the first two grown, from the right", SpellID::Subdivide, {true, true, false},
         CastingSide::Right, 0},
        {"Subdivide, the first two grown, from the left", SpellID::Subdivide, {true, true, false},
         CastingSide::Left, 1},
        {"Subdivide, none grown: the end unit", SpellID::Subdivide, {false, false, false}, CastingSide::Left, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Quog*> units = Place(1, {-3, 0, 3});
        for (size_t i = 0; i < units.size(); ++i)
            if (c.grown[i]) units[i]->UpgradeSize(false);
        Side(1)->SetManaPoints(5);
        const std::vector<std::shared_ptr<Blob>> blobs = BlobCalculator::Compute(Side(1));
        // Units 3 apart still belong to one blob, so the choice among them is left to the aiming
        // and not to the choice of blob.
        ASSERT_EQ(blobs.size(), 1u);
        agent->ApplyDecision(Decision(blobs.front(), c.side, c.spell));
        ASSERT_TRUE(agent->m_pointerObject);
        EXPECT_EQ(agent->m_pointerObject->transform().position(), units[c.expected]->transform().position());

        // Where the spell can act on the aimed unit, the first attempt a second later casts it.
        if (c.spell != SpellID::Subdivide || c.grown[c.expected]) {
            // Just the last case, with no unit grown, skips this part and leaves its decision
            // pending.
            const int usedBefore = Side(1)->SpellsUsed;
            int frames = 0;
            while (agent->m_shouldPendingDecision && frames < 200) {
                Frame();
                ++frames;
            }
            EXPECT_EQ(Side(1)->SpellsUsed, usedBefore + 1);
            EXPECT_NEAR(frames * engine::Time::kFixedDeltaTime, 1.0f, 0.05f);
            // A radius of 1 reaches no neighbour 3 away, so the aimed unit has to be the sole
            // target.
            ASSERT_EQ(Side(1)->spellTargets().size(), 1u);
            EXPECT_EQ(Side(1)->spellTargets()[0].Get(), units[c.expected]);
        }
        // The next case starts clear, offspring included.
        for (const engine::Ref<Quog>& unit : Side(1)->AliveQuogs)
            if (unit) engine::Destroy(unit->gameObject());
        // Destruction is only pending until a frame has run; without it the old units would still
        // be there for the next case.
        Frame();
    }
}

TEST_F(AgentTest, AFailingCastWaitsOnlyWhileItsCircleHoldsAUnit) {
    // Rounded, because the float division may fall just short of the whole number and a plain cast
    // would then lose a frame.
    const int framesPerSecond = static_cast<int>(std::lround(1.0f / engine::Time::kFixedDeltaTime));
    struct Case {
        const char* name;
        bool circleOffTheUnits; // else the circle holds the unit and the spell costs more than the side can hold
        int expectedAttempts;   // when the decision is dropped
        bool logsGivingUp;
    };
    const Case cases[] = {
        {"an empty circle cannot cast by waiting: dropped at the first attempt", true, 1, false},
        {"a unit held but the mana never enough: one retry a second up to the cap", false,
         AIAgent::kMaxFailedCastAttempts, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so each pass clears the world and builds
        // its own match and agent.
        Reset();
        AIAgent* agent = QuietAgent();
        Place(1, {0});
        const int maxMana = Side(1)->playerConfiguration->GetMaxManaPoints();
        // A cost of 1 against 5 mana leaves the empty circle as the only reason to fail. One point
        // above the maximum can never be paid, however long the agent waits.
        Side(1)->playerConfiguration->SetSpellManaCost(SpellID::Offspring, c.circleOffTheUnits ? 1 : maxMana + 1);
        Side(1)->SetManaPoints(5);
        AddEvaluator(agent, SpellID::Offspring, 1);
        agent->ApplyDecision(Decision(BlobCalculator::Compute(Side(1)).front(), CastingSide::Left, SpellID::Offspring));
        // Moved only after ApplyDecision, which is what creates the circle, and far from the one
        // unit at x = 0.
        if (c.circleOffTheUnits) agent->m_pointerObject->transform().SetPosition({500, 500});
        engine::LogCapture log;
        // An attempt either counts a failure or drops the decision, which clears the count.
        int attempts = 0;
        int frames = 0;
        int lastAttemptFrame = 0;
        // Two seconds more than the cap needs at one attempt a second, so an agent that never
        // gives up ends the loop and fails the check after it.
        while (agent->m_shouldPendingDecision && frames < framesPerSecond * (AIAgent::kMaxFailedCastAttempts + 2)) {
            // Read before the frame, since an attempt shows only as a change of this count or as
            // the dropped decision.
            const int failedBefore = agent->failedCastAttempts();
            Frame();
            ++frames;
            if (agent->failedCastAttempts() != failedBefore || !agent->m_shouldPendingDecision) {
                ++attempts;
                EXPECT_NEAR((frames - lastAttemptFrame) * engine::Time::kFixedDeltaTime, 1.0f, 0.05f)
                    << "one attempt a second";
                lastAttemptFrame = frames;
            }
        }
        ASSERT_FALSE(agent->m_shouldPendingDecision) << "the agent is not stalled for good";
        EXPECT_EQ(attempts, c.expectedAttempts);
        EXPECT_EQ(Side(1)->SpellsUsed, 0);
        EXPECT_EQ(log.Contains("gives up casting Offspring after 20 failed attempts"), c.logsGivingUp);
        Frame();
        EXPECT_FALSE(agent->m_pointerObject) << "the circle is removed";

        // Idle again: the next whole point of mana makes it think and place a new circle.
        Side(1)->SetManaPoints(std::floor(Side(1)->manaPoints()) + 1);
        // With generation off the mana still stands at 5, so it goes to 6. In the second case the
        // spell still costs too much, yet a decision is made: the price does not keep the agent
        // from choosing it.
        Frame();
        EXPECT_TRUE(agent->m_shouldPendingDecision);
        EXPECT_EQ(agent->failedCastAttempts(), 0);
    }
}

TEST_F(AgentTest, ALostCircleDropsTheDecisionAtTheNextAttempt) {
    AIAgent* agent = QuietAgent();
    Place(1, {0});
    AddEvaluator(agent, SpellID::Offspring, 1);
    agent->ApplyDecision(Decision(BlobCalculator::Compute(Side(1)).front(), CastingSide::Left, SpellID::Offspring));
    ASSERT_TRUE(agent->m_shouldPendingDecision) << "the decision waits for its cast";
    // Only the circle goes. The decision's flag still stands, so the agent itself has to notice
    // the loss when its next attempt comes round.
    engine::Destroy(agent->m_pointerObject.Get());
    Frame(60);
    EXPECT_FALSE(agent->m_shouldPendingDecision);
}

TEST_F(AgentTest, TheDefaultTemplateGivesEverySpellAnEvaluatorWithSensors) {
    StartQuietMatch();
    // Opened after the match is built, so the demand for zero lines, of whatever level, covers
    // just the template.
    engine::LogCapture log;
    engine::GameObject* go = engine::Resources::Instantiate(AIAgentTemplate::kPath);
    ASSERT_NE(go, nullptr);
    AIAgent* agent = go->GetComponent<AIAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u) << "the shipped data loads cleanly";
    // A set, so two evaluators for one spell count once and cannot make up for a spell that has
    // none.
    std::set<SpellID> spells;
    for (const auto& evaluator : agent->m_decisionEvaluators) {
        ASSERT_TRUE(evaluator);
        spells.insert(evaluator->Spell());
        EXPECT_FALSE(evaluator->m_valuedSensors.empty()) << engine::EnumName(evaluator->Spell());
        EXPECT_TRUE(evaluator->gameObject()->transform().IsChildOf(&go->transform()));
        for (const auto& sensor : evaluator->m_valuedSensors) ASSERT_TRUE(sensor);
    }
    EXPECT_EQ(spells.size(), engine::EnumValues<SpellID>().size());
}

TEST_F(AgentTest, SidesGetTheirAgentWithIndexAndBehaviour) {
    // Not the quiet match, which removes the very agents looked at here.
    StartMatch({Participant(0), Participant(1), Participant(2), Participant(3)});
    EXPECT_EQ(Side(0)->AIAgent(), nullptr);
    const std::vector<AIBehaviour> expected = {AIBehaviour::Passive, AIBehaviour::Aggressive, AIBehaviour::Aggressive};
    for (int index = 1; index <= 3; ++index) {
        engine::GameObject* go = Side(index)->AIAgent();
        ASSERT_NE(go, nullptr) << index;
        const AIAgent* agent = go->GetComponent<AIAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->playerIndex, index);
        // The list starts at side 1, hence index - 1: side 1 is passive, sides 2 and 3 aggressive.
        EXPECT_EQ(agent->behaviour, expected[static_cast<size_t>(index - 1)]);
        EXPECT_TRUE(go->transform().IsChildOf(&Side(index)->transform()));
    }
    // Called on a side that already has an agent: AIAgent() must give the new one at once, with no
    // frame in between.
    Side(2)->CreateAI(AIBehaviour::Mixed);
    EXPECT_EQ(Side(2)->AIAgent()->GetComponent<AIAgent>()->behaviour, AIBehaviour::Mixed);
}

TEST_F(AgentTest, MalformedAgentDataIsLoggedAndSkipped) {
    StartQuietMatch();
    // Each entry breaks in its own way. "Fireball" costs the whole evaluator and "MoonPhaseSensor"
    // just that sensor, while a base value of "high" is read as 0 and its evaluator kept. The
    // remaining sensor has one usable config, one unknown name and no "mixed" key.
    const auto asset = nlohmann::json::parse(R"({
        "sensorConfigs": {"few": {"MinPoints": 0, "MaxPoints": 1, "BasePoints": 0, "Curve": {"keys": []},
                                  "MinQuogsCount": 3, "MaxQuogsCount": 3}},
        "evaluators": [
            {"spell": "Fireball", "aggressiveBaseValue": 1, "passiveBaseValue": 1, "mixedBaseValue": 1},
            {"spell": "Grow", "aggressiveBaseValue": "high", "passiveBaseValue": 1, "mixedBaseValue": 1,
             "sensors": [{"type": "MoonPhaseSensor"},
                         {"type": "QuogsCountSensor", "aggressive": "few", "passive": "missing"}]}
        ]})");
    engine::LogCapture log;
    engine::GameObject* go = AIAgentTemplate::Build(asset, "AI/Test");
    const AIAgent* agent = go->GetComponent<AIAgent>();
    ASSERT_EQ(agent->m_decisionEvaluators.size(), 1u) << "the unknown spell is skipped";
    const DecisionEvaluator* grow = agent->m_decisionEvaluators[0].Get();
    EXPECT_EQ(grow->m_aggressiveBaseValue, 0.0f);
    ASSERT_EQ(grow->m_valuedSensors.size(), 1u) << "the unknown sensor type is skipped";
    const auto* count = dynamic_cast<const QuogsCountSensor*>(grow->m_valuedSensors[0].Get());
    ASSERT_NE(count, nullptr);
    // Only the aggressive config is read, being the one reference that leads to an existing entry.
    EXPECT_EQ(count->m_aggressiveConfig->MinQuogsCount, 3.0f);
    // Points are scaled by (value - min) / (max - min), and 3 with 3 would divide by zero. Raising
    // the maximum to 4 makes the divisor 1.
    EXPECT_EQ(count->m_aggressiveConfig->MaxQuogsCount, 4.0f) << "equal references are pulled apart";
    for (const char* text : {"evaluators[0] names no known spell", "aggressiveBaseValue is not a number",
                             "unknown sensor type \"MoonPhaseSensor\"", "unknown config \"missing\"",
                             "mixed is missing", "are equal"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, text)) << text;
}

} // namespace
} // namespace Tarvik::BattleTests
