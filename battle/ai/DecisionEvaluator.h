#pragma once
// Scores the decisions of one spell: the sum of its sensors' points plus a base value that
// depends on the agent's behaviour.
#include <vector>

#include "battle/match/AIBehaviour.h"
#include "core/catalogues/SpellID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class AIAgent;
class BaseValuedSensor;
class Decision;

class DecisionEvaluator : public engine::Component {
public:
    SpellID m_spell = SpellID::Offspring;
    // Each entry stands for its scene object: the first sensor found on that object is read.
    std::vector<engine::Ref<BaseValuedSensor>> m_valuedSensors;
    float m_aggressiveBaseValue = 0;
    float m_passiveBaseValue = 0;
    float m_mixedBaseValue = 0;

    SpellID Spell() const { return m_spell; }
    // The value of that behaviour; 0, logged "Unknown behaviour", for any other value.
    float GetBaseValue(AIBehaviour behaviour) const;
    float Evaluate(const AIAgent& agent, const Decision& decision) const;
};

} // namespace Tarvik
