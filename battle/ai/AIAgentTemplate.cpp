/*
 * Builds the AI agent's object tree from a JSON asset: the agent on top, one child per evaluator,
 * and one grandchild per sensor holding an aggressive, a passive and a mixed config. Build walks
 * the evaluator list, AddEvaluator reads one entry and its sensors, and a table maps each sensor's
 * type name to the AddSensor instance that creates it. Damaged input is logged with its place in
 * the asset and then skipped or replaced by defaults, so one bad entry doesn't cost the rest of
 * the agent. The template registered at the end runs all this on instantiation.
 */
#include "battle/ai/AIAgentTemplate.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/ai/AIAgent.h"
#include "battle/ai/AveragePosEnemyBlobSensor.h"
#include "battle/ai/BiggestEnemyDistanceSensor.h"
#include "battle/ai/BiggestQuogSensor.h"
#include "battle/ai/ClosestEnemyDistanceSensor.h"
#include "battle/ai/ClosestEnemySizeSensor.h"
#include "battle/ai/DecisionEvaluator.h"
#include "battle/ai/GroundNormalBlobSensor.h"
#include "battle/ai/LeafNearbySensor.h"
#include "battle/ai/QuogsCountSensor.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Tarvik {
namespace {

using Json = nlohmann::json;

// Far past any real agent (one evaluator per spell, a few sensors each): a damaged asset with
// thousands would make every decision crawl, so the rest are refused.
constexpr size_t kMaxEvaluators = 64;
constexpr size_t kMaxSensorsPerEvaluator = 32;

// Passed down through one Build call. namedConfigs points into the asset being read, so it must
// not outlive that call; null means the asset has no usable "sensorConfigs" object.
struct BuildContext {
    const Json* namedConfigs = nullptr;
    std::string asset;
};

// A config given inline or by name in "sensorConfigs"; defaults (logged) otherwise.
template <class TConfig>
std::shared_ptr<const TConfig> LoadConfig(const Json& sensor, const char* behaviourKey, const BuildContext& build,
                                          const std::string& where) {
    // A fresh object per call: sensors naming the same shared config each get their own copy, read
    // anew from the JSON.
    auto config = std::make_shared<TConfig>();
    const std::string context = where + "." + behaviourKey;
    const auto it = sensor.find(behaviourKey);
    // Stays null on each path that logs an error; the config then keeps the values it was
    // constructed with.
    const Json* body = nullptr;
    if (it == sensor.end()) {
        U::LogError(build.asset + ": " + context + " is missing; a config of defaults is used");
    } else if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (build.namedConfigs && build.namedConfigs->contains(name) && (*build.namedConfigs)[name].is_object())
            body = &(*build.namedConfigs)[name];
        else
            U::LogError(build.asset + ": " + context + " names the unknown config \"" + name +
                               "\"; a config of defaults is used");
    } else if (it->is_object()) {
        body = &*it;
    } else {
        U::LogError(build.asset + ": " + context + " is neither a config name nor a config; defaults are used");
    }
    if (body) config->Read(*body, build.asset + ": " + context);
    return config;
}

// The sensor class brings its own Config type, so one template serves all sensors. Returning the
// base pointer gives each instance the same signature, which lets them share one table. All three
// configs are filled here, whatever behaviour the agent has.
template <class TSensor>
BaseValuedSensor* AddSensor(engine::GameObject* go, const Json& sensor, const BuildContext& build,
                            const std::string& where) {
    using Config = typename TSensor::Config;
    auto* added = go->AddComponent<TSensor>();
    added->m_aggressiveConfig = LoadConfig<Config>(sensor, "aggressive", build, where);
    added->m_passiveConfig = LoadConfig<Config>(sensor, "passive", build, where);
    added->m_mixedConfig = LoadConfig<Config>(sensor, "mixed", build, where);
    return added;
}

using SensorAdder = std::function<BaseValuedSensor*(engine::GameObject*, const Json&, const BuildContext&,
                                                    const std::string&)>;

// A new sensor class can be used in the asset only once it has a row here; the string is what the
// asset writes as "type". The table is built on first use and lives on, so pointers to its entries
// stay valid.
const std::vector<std::pair<std::string, SensorAdder>>& SensorTypes() {
    static const std::vector<std::pair<std::string, SensorAdder>> types = {
        {"AveragePosEnemyBlobSensor", AddSensor<AveragePosEnemyBlobSensor>},
        {"BiggestEnemyDistanceSensor", AddSensor<BiggestEnemyDistanceSensor>},
        {"BiggestQuogSensor", AddSensor<BiggestQuogSensor>},
        {"ClosestEnemyDistanceSensor", AddSensor<ClosestEnemyDistanceSensor>},
        {"ClosestEnemySizeSensor", AddSensor<ClosestEnemySizeSensor>},
        {"QuogsCountSensor", AddSensor<QuogsCountSensor>},
        {"GroundNormalBlobSensor", AddSensor<GroundNormalBlobSensor>},
        {"LeafNearbySensor", AddSensor<LeafNearbySensor>},
    };
    return types;
}

// Whole numbers and fractions are both taken, but a number written as text, such as "0.5", is not:
// it is logged and becomes 0.
float ReadBaseValue(const Json& evaluator, const char* key, const BuildContext& build, const std::string& where) {
    const auto it = evaluator.find(key);
    if (it != evaluator.end() && it->is_number()) return it->get<float>();
    U::LogError(build.asset + ": " + where + "." + key + " is not a number; 0 is used");
    return 0.0f;
}

void AddEvaluator(engine::GameObject* agentObject, AIAgent* agent, const Json& evaluator, size_t position,
                  const BuildContext& build) {
    const std::string where = "evaluators[" + std::to_string(position) + "]";
    if (!evaluator.is_object()) {
        U::LogError(build.asset + ": " + where + " is not an object; skipped");
        return;
    }
    const auto spellField = evaluator.find("spell");
    const std::optional<SpellID> spell =
        spellField != evaluator.end() && spellField->is_string()
            ? engine::EnumParse<SpellID>(spellField->get<std::string>())
            : std::nullopt;
    // Both refusals come before any object is created, so a skipped entry leaves no empty child
    // under the agent.
    if (!spell) {
        U::LogError(build.asset + ": " + where + " names no known spell; skipped");
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("DecisionEvaluator " + std::string(engine::EnumName(*spell)));
    // The child hangs below the agent's transform, as each sensor later hangs below the
    // evaluator's, so the parts form one hierarchy with the agent as its root.
    go->transform().SetParent(&agentObject->transform(), false);
    auto* added = go->AddComponent<DecisionEvaluator>();
    added->m_spell = *spell;
    added->m_aggressiveBaseValue = ReadBaseValue(evaluator, "aggressiveBaseValue", build, where);
    added->m_passiveBaseValue = ReadBaseValue(evaluator, "passiveBaseValue", build, where);
    added->m_mixedBaseValue = ReadBaseValue(evaluator, "mixedBaseValue", build, where);

    const auto sensors = evaluator.find("sensors");
    // Only a value of the wrong type is reported. An entry with no "sensors" key is accepted
    // silently and relies on its base values alone.
    if (sensors != evaluator.end() && !sensors->is_array())
        U::LogError(build.asset + ": " + where + ".sensors is not a list; the evaluator has no sensor");
    if (sensors != evaluator.end() && sensors->is_array()) {
        if (sensors->size() > kMaxSensorsPerEvaluator)
            U::LogError(build.asset + ": " + where + ".sensors holds " + std::to_string(sensors->size()) +
                        " sensors; only the first " + std::to_string(kMaxSensorsPerEvaluator) + " are used");
        // The limit cuts the tail: of 40 sensors, 0 to 31 are built and 32 to 39 ignored, with the
        // one message above instead of one for each.
        for (size_t i = 0; i < std::min(sensors->size(), kMaxSensorsPerEvaluator); ++i) {
            const Json& sensor = (*sensors)[i];
            const std::string sensorWhere = where + ".sensors[" + std::to_string(i) + "]";
            // The checks run left to right, so the key is looked up only in an object and read
            // only as a string. Anything else matches no row of the table and is reported below as
            // an unknown type.
            const std::string type = sensor.is_object() && sensor.contains("type") && sensor["type"].is_string()
                                         ? sensor["type"].get<std::string>()
                                         : std::string();
            const SensorAdder* adder = nullptr;
            for (const auto& [name, add] : SensorTypes())
                if (name == type) adder = &add;
            // Skipping doesn't renumber: i goes on counting asset positions, so later messages
            // still point at the right entry.
            if (!adder) {
                U::LogError(build.asset + ": " + sensorWhere + " has the unknown sensor type \"" + type +
                                   "\"; skipped");
                continue;
            }
            // Created only after the type is known, so an unknown sensor leaves no object behind.
            engine::GameObject* sensorObject = engine::GameObject::Create(type);
            sensorObject->transform().SetParent(&go->transform(), false);
            added->m_valuedSensors.emplace_back((*adder)(sensorObject, sensor, build, sensorWhere));
        }
    }
    // Appended in asset order, which matters twice: the agent lists its decisions in this order,
    // and when two entries name the same spell, the later one wins in the agent's map by spell.
    agent->m_decisionEvaluators.emplace_back(added);
}

} // namespace

// Returns an agent object on every path, so callers get a working component even from a useless
// asset. Without evaluators its list of decisions is empty and Think draws nothing.
engine::GameObject* AIAgentTemplate::Build(const Json& asset, std::string_view context) {
    engine::GameObject* go = engine::GameObject::Create("DefaultAIAgent");
    auto* agent = go->AddComponent<AIAgent>();
    BuildContext build;
    build.asset = std::string(context);
    if (!asset.is_object()) {
        U::LogError(build.asset + " is not an object; the agent knows no spell");
        return go;
    }
    const auto configs = asset.find("sensorConfigs");
    // A "sensorConfigs" that is missing or no object isn't reported here; the message comes from
    // each sensor that refers to a config by name.
    if (configs != asset.end() && configs->is_object()) build.namedConfigs = &*configs;
    const auto evaluators = asset.find("evaluators");
    if (evaluators == asset.end() || !evaluators->is_array()) {
        U::LogError(build.asset + " has no \"evaluators\" list; the agent knows no spell");
        return go;
    }
    if (evaluators->empty()) U::LogError(build.asset + ": the \"evaluators\" list is empty; the agent knows no spell");
    if (evaluators->size() > kMaxEvaluators)
        U::LogError(build.asset + ": the \"evaluators\" list holds " + std::to_string(evaluators->size()) +
                    " entries; only the first " + std::to_string(kMaxEvaluators) + " are used");
    for (size_t i = 0; i < std::min(evaluators->size(), kMaxEvaluators); ++i)
        AddEvaluator(go, agent, (*evaluators)[i], i, build);
    return go;
}

// The asset is loaded when the template is instantiated, not when it is registered. If it can't be
// loaded, an empty object takes its place, so Build reports the lack of evaluators and still
// returns an agent.
void AIAgentTemplate::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string(kPath), [] {
        static const Json kEmpty = Json::object();
        const Json* asset = engine::Resources::LoadJson(kPath);
        return Build(asset ? *asset : kEmpty, kPath);
    });
}

} // namespace Tarvik
