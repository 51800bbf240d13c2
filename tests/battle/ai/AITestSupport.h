#pragma once
// Fixtures of the AI tests: units placed at exact spots (no physics step runs unless a test
// asks), hand-built agents, evaluators and sensors with linear configs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/ai/AIAgent.h"
#include "battle/ai/BaseValuedSensor.h"
#include "battle/ai/BlobCalculator.h"
#include "battle/ai/DecisionEvaluator.h"

namespace Tarvik::BattleTests {

// A link that reports an active tutorial step.
class TutorialStepMetagame : public FakeMetagame {
public:
    bool IsTutorialStepActive() const override { return true; }
};

class AITest : public BattleTest {
protected:
    // Units of the side at the x positions (y given), which become its whole AliveQuogs.
    static std::vector<Quog*> Place(int side, const std::vector<float>& xs, float y = 0.5f) {
        std::vector<Quog*> units;
        Side(side)->AliveQuogs.clear();
        for (float x : xs) units.push_back(UnitAt(side, {x, y}));
        Side(side)->AliveQuogs.clear();
        for (Quog* unit : units) Side(side)->AliveQuogs.emplace_back(unit);
        return units;
    }

    static std::vector<float> XsOf(const Blob& blob) {
        std::vector<float> xs;
        for (const engine::Ref<Quog>& unit : blob.Quogs) xs.push_back(unit->XCoord());
        return xs;
    }

    // An agent of its own object, outside any side's hierarchy.
    static AIAgent* MakeAgent(int playerIndex, AIBehaviour behaviour = AIBehaviour::Aggressive) {
        auto* agent = engine::GameObject::Create("TestAgent")->AddComponent<AIAgent>();
        agent->playerIndex = playerIndex;
        agent->behaviour = behaviour;
        return agent;
    }

    static DecisionEvaluator* AddEvaluator(AIAgent* agent, SpellID spell, float baseValue,
                                           std::vector<BaseValuedSensor*> sensors = {}) {
        auto* evaluator = engine::GameObject::Create("TestEvaluator")->AddComponent<DecisionEvaluator>();
        evaluator->m_spell = spell;
        evaluator->m_aggressiveBaseValue = evaluator->m_passiveBaseValue = evaluator->m_mixedBaseValue = baseValue;
        for (BaseValuedSensor* sensor : sensors) evaluator->m_valuedSensors.emplace_back(sensor);
        agent->m_decisionEvaluators.emplace_back(evaluator);
        agent->BuildEvaluatorsBySpell();
        return evaluator;
    }

    // A sensor whose three configs read points = 10 × (value − refMin) / (refMax − refMin),
    // clamped to [0, 10], plus `basePoints`.
    template <class TSensor, class Setup>
    static TSensor* MakeSensor(Setup setup, float basePoints = 0) {
        auto* sensor = engine::GameObject::Create("TestSensor")->AddComponent<TSensor>();
        auto config = std::make_shared<typename TSensor::Config>();
        config->MinPoints = 0;
        config->MaxPoints = 10;
        config->BasePoints = basePoints;
        config->Curve = engine::Curve::Linear(0, 0, 1, 1);
        setup(*config);
        sensor->m_aggressiveConfig = sensor->m_passiveConfig = sensor->m_mixedConfig = config;
        return sensor;
    }
};

} // namespace Tarvik::BattleTests
