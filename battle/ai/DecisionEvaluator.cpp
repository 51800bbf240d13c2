/*
 * Turns one decision into a number: each listed sensor whose reference is still set adds its
 * points, and the agent's behaviour adds a constant, so a spell without sensors still scores its
 * base value.
 */
#include "battle/ai/DecisionEvaluator.h"

#include "battle/ai/AIAgent.h"
#include "battle/ai/BaseValuedSensor.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

float DecisionEvaluator::GetBaseValue(AIBehaviour behaviour) const {
    switch (behaviour) {
    case AIBehaviour::Aggressive: return m_aggressiveBaseValue;
    case AIBehaviour::Passive: return m_passiveBaseValue;
    case AIBehaviour::Mixed: return m_mixedBaseValue;
    }
    U::LogError("Unknown behaviour");
    return 0.0f;
}

float DecisionEvaluator::Evaluate(const AIAgent& agent, const Decision& decision) const {
    float sum = 0;
    for (const engine::Ref<BaseValuedSensor>& listed : m_valuedSensors) {
        if (!listed) continue;
        // An object without a sensor adds nothing; two entries on one object read the same sensor.
        if (const BaseValuedSensor* sensor = listed->gameObject()->GetComponent<BaseValuedSensor>())
            sum += sensor->ComputePoints(agent, decision);
    }
    return sum + GetBaseValue(agent.behaviour);
}

} // namespace Tarvik
