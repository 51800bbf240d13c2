#pragma once
// Sensors: each reads one thing about a decision and turns it into points through a curve.
// A ValuedSensor holds one config per AI behaviour; its points are the config's BasePoints
// plus what Compute measures.
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "battle/ai/Blob.h"
#include "battle/match/AIBehaviour.h"
#include "core/util/U.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"

namespace Tarvik {

class AIAgent;
class Decision;
class Quog;

// The shared part of every sensor config (a data asset).
struct BaseSensorConfig {
    float MinPoints = 0;
    float MaxPoints = 0;
    float BasePoints = 0;
    engine::Curve Curve;

    // Reads the shared fields; a field of the wrong type is logged and keeps its default.
    void ReadBase(const nlohmann::json& json, std::string_view context);
};

class BaseValuedSensor : public engine::Component {
public:
    virtual float Compute(const AIAgent& agent, const Decision& decision) const = 0;
    // Without configs there are no base points: just what Compute measures.
    virtual float ComputePoints(const AIAgent& agent, const Decision& decision) const { return Compute(agent, decision); }

    // (maxPoints − minPoints) × curve((value − refMin) / (refMax − refMin)) + minPoints. An
    // infinite ratio reads the curve's end; a NaN one (equal references, NaN input) is logged
    // and gives 0 points, as does a non-finite result.
    static float ValueLerp(float refMin, float refMax, float value, float minPoints, float maxPoints,
                           const engine::Curve& curve);
    // Over the agent's enemy blobs of this think: the unit nearest to the decision's casting x
    // (first on ties) and its distance; none with an infinite distance without enemies.
    static Quog* GetNearestEnemyQuog(const AIAgent& agent, const Decision& decision, bool checkOnlyWithDecisionSide,
                                     float& distance);
    // Despite the name, the enemy BLOB whose BiggestQuog has the greatest size factor (first
    // on ties); none without enemies.
    static std::shared_ptr<Blob> GetBiggestEnemyQuog(const AIAgent& agent);
};

template <class TConfig>
class ValuedSensor : public BaseValuedSensor {
public:
    using Config = TConfig;

    std::shared_ptr<const TConfig> m_aggressiveConfig = std::make_shared<TConfig>();
    std::shared_ptr<const TConfig> m_passiveConfig = std::make_shared<TConfig>();
    std::shared_ptr<const TConfig> m_mixedConfig = std::make_shared<TConfig>();

    // The config of the agent's behaviour; none (logged "Unknown AI behaviour") for a value
    // outside the three.
    const TConfig* GetConfigForAgent(const AIAgent& agent) const;

    float ComputePoints(const AIAgent& agent, const Decision& decision) const override {
        const TConfig* config = GetConfigForAgent(agent);
        return config ? config->BasePoints + Compute(agent, decision) : 0.0f;
    }

protected:
    // ValueLerp with this config's references, points and curve.
    float Lerp(const TConfig& config, float value) const {
        return ValueLerp(config.RefMin(), config.RefMax(), value, config.MinPoints, config.MaxPoints, config.Curve);
    }
};

// Needs AIAgent complete: defined after it.
AIBehaviour AgentBehaviour(const AIAgent& agent);

template <class TConfig>
const TConfig* ValuedSensor<TConfig>::GetConfigForAgent(const AIAgent& agent) const {
    switch (AgentBehaviour(agent)) {
    case AIBehaviour::Aggressive: return m_aggressiveConfig.get();
    case AIBehaviour::Passive: return m_passiveConfig.get();
    case AIBehaviour::Mixed: return m_mixedConfig.get();
    }
    U::LogError("Unknown AI behaviour");
    return nullptr;
}

// Reads a number field; absent keeps `fallback`, a non-number is logged and keeps it too.
float ReadSensorNumber(const nlohmann::json& json, std::string_view key, float fallback, std::string_view context);
bool ReadSensorFlag(const nlohmann::json& json, std::string_view key, bool fallback, std::string_view context);
// Reads a config's two reference values. Equal ones would put every reading at the same
// undefined spot of the curve: logged, and the maximum is moved one unit above the minimum.
void ReadSensorReferences(const nlohmann::json& json, std::string_view minKey, std::string_view maxKey, float& refMin,
                          float& refMax, std::string_view context);

} // namespace Tarvik
