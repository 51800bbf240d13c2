/*
 * Turns asset JSON into checked sensor settings, and sensor readings into points. A config's Read
 * calls ReadBase and ReadSensorReferences, which keep fallbacks in place of bad fields. A sensor's
 * Compute then measures something, in some sensors through the two enemy searches here, and hands
 * it to ValueLerp with its config's references. The searches walk the agent's EnemyBlobs and keep
 * no state between calls.
 */
#include "battle/ai/BaseValuedSensor.h"

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/ai/AIAgent.h"
#include "battle/ai/Decision.h"
#include "battle/units/Quog.h"
#include "core/settings/AssetJson.h"
#include "core/util/U.h"

namespace Tarvik {

AIBehaviour AgentBehaviour(const AIAgent& agent) { return agent.behaviour; }

float ReadSensorNumber(const nlohmann::json& json, std::string_view key, float fallback, std::string_view context) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    // The test is made after narrowing to float, so a number too large for one, such as 1e300, is
    // refused too.
    if (!it->is_number() || !std::isfinite(it->get<float>())) {
        U::LogError(std::string(context) + ": \"" + std::string(key) + "\" is not a finite number; " +
                           std::to_string(fallback) + " is used");
        return fallback;
    }
    return it->get<float>();
}

bool ReadSensorFlag(const nlohmann::json& json, std::string_view key, bool fallback, std::string_view context) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_boolean()) {
        U::LogError(std::string(context) + ": \"" + std::string(key) + "\" is not a boolean; " +
                           (fallback ? "true" : "false") + " is used");
        return fallback;
    }
    return it->get<bool>();
}

void ReadSensorReferences(const nlohmann::json& json, std::string_view minKey, std::string_view maxKey, float& refMin,
                          float& refMax, std::string_view context) {
    // Both references come in holding their defaults, which serve as the fallbacks.
    refMin = ReadSensorNumber(json, minKey, refMin, context);
    refMax = ReadSensorNumber(json, maxKey, refMax, context);
    // A default can collide with a read value: with defaults 0 and 1, an asset that sets just the
    // minimum, to 1, ends up with 1 and 2.
    if (refMin == refMax) {
        U::LogError(std::string(context) + ": \"" + std::string(minKey) + "\" and \"" + std::string(maxKey) +
                           "\" are equal; the maximum is taken as " + std::to_string(refMin + 1));
        refMax = refMin + 1;
    }
}

void BaseSensorConfig::ReadBase(const nlohmann::json& json, std::string_view context) {
    MinPoints = ReadSensorNumber(json, "MinPoints", MinPoints, context);
    MaxPoints = ReadSensorNumber(json, "MaxPoints", MaxPoints, context);
    BasePoints = ReadSensorNumber(json, "BasePoints", BasePoints, context);
    const auto curve = json.find("Curve");
    if (curve == json.end())
        U::LogWarning(std::string(context) + ": no \"Curve\"; the sensor reads 0 along it");
    else
        Curve = AssetJson::ParseCurve(*curve, context, "Curve");
}

float BaseValuedSensor::ValueLerp(float refMin, float refMax, float value, float minPoints, float maxPoints,
                                  const engine::Curve& curve) {
    // References 0 and 10 put a value of 4 at 0.4. Swapped to 10 and 0 they put it at 0.6, so a
    // minimum above the maximum just reverses the curve.
    const float t = (value - refMin) / (refMax - refMin);
    // This has to come before the curve is read. An infinite value against an infinite reference
    // ends here, as does 0/0.
    if (std::isnan(t)) {
        U::LogWarning("A sensor measured " + std::to_string(value) + " against the references " +
                             std::to_string(refMin) + " and " + std::to_string(refMax) +
                             ", which gives no position on its curve; it adds 0 points");
        return 0.0f;
    }
    // An infinite distance lies past the curve's far end, whichever way the references run.
    float along;
    // The sign picks the end: an infinite distance reads the last key with references 0 and 10,
    // but the first key with 10 and 0. Keys() has no front or back on an empty curve, hence the
    // check.
    if (std::isinf(t))
        along = curve.Empty() ? 0.0f : (t > 0 ? curve.Keys().back().value : curve.Keys().front().value);
    else
        along = curve.Evaluate(t);
    // A curve value of 0 gives minPoints and 1 gives maxPoints; with points 2 and 6, 0.5 gives 4.
    // Nothing is clamped, so a curve that leaves 0 to 1 also leaves the points range.
    const float points = (maxPoints - minPoints) * along + minPoints;
    if (!std::isfinite(points)) {
        U::LogWarning("A sensor's points are not finite; it adds 0 points");
        return 0.0f;
    }
    return points;
}

Quog* BaseValuedSensor::GetNearestEnemyQuog(const AIAgent& agent, const Decision& decision,
                                            bool checkOnlyWithDecisionSide, float& distance) {
    // Starting at infinity lets the first finite distance win, and is also what the caller gets
    // when no unit is found.
    distance = std::numeric_limits<float>::infinity();
    Quog* nearest = nullptr;
    const float x = decision.GetCastingX();
    for (const std::shared_ptr<Blob>& blob : agent.EnemyBlobs()) {
        float d = 0;
        Quog* unit = blob->NearestQuogToOrdinate(x, checkOnlyWithDecisionSide, decision.castingSide, d);
        // NaN positions never win against a real distance.
        if (unit && d < distance) {
            distance = d;
            nearest = unit;
        }
    }
    return nearest;
}

std::shared_ptr<Blob> BaseValuedSensor::GetBiggestEnemyQuog(const AIAgent& agent) {
    std::shared_ptr<Blob> biggest;
    float size = 0;
    for (const std::shared_ptr<Blob>& blob : agent.EnemyBlobs()) {
        const Quog* unit = blob->BiggestQuog.Get();
        // The biggest unit was chosen when the blob was grouped and may be gone by now; such a
        // blob is passed over even if others in it live.
        if (!unit) continue;
        // The first blob with a live biggest unit is taken whatever its size, so a factor of 0
        // still counts.
        if (!biggest || unit->sizeFactor() > size) {
            biggest = blob;
            size = unit->sizeFactor();
        }
    }
    return biggest;
}

} // namespace Tarvik
