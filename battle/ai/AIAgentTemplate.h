#pragma once
// The object template "AI/DefaultAIAgent": an agent object with one child per evaluator and,
// under each, one child per sensor, built from the data asset "AI/DefaultAIAgent".
//
// Asset layout:
//   "sensorConfigs": { name: config, ... }            configs shared by name
//   "evaluators": [ { "spell": SpellID name,
//                     "aggressiveBaseValue", "passiveBaseValue", "mixedBaseValue": numbers,
//                     "sensors": [ { "type": sensor class name,
//                                    "aggressive", "passive", "mixed": config name or config } ] } ]
// A config holds "MinPoints", "MaxPoints", "BasePoints", "Curve" ({"keys":[...]}) and the two
// reference values of its sensor (and "CheckOnlyDecisionDirection" where the sensor has it).
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

namespace Tarvik {

class AIAgentTemplate {
public:
    static constexpr std::string_view kPath = "AI/DefaultAIAgent";

    // Registers the template under kPath, read from the data asset of the same path.
    static void RegisterTemplate();
    // A new agent object from asset JSON. Malformed parts are logged and skipped (an unknown
    // spell or sensor type) or replaced by defaults (a missing config); never null.
    static engine::GameObject* Build(const nlohmann::json& asset, std::string_view context);
};

} // namespace Tarvik
