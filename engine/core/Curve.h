#pragma once
// Animation curve: keyframes joined by cubic Hermite segments. Transitions,
// tweens and the settings store share it; data assets describe it in JSON.
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace engine {

// Tangents are slopes in value units per time unit. An infinite tangent on
// either side of a segment makes it a step: the earlier key's value holds
// until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
public:
    // No keys: evaluates to 0 everywhere.
    Curve() = default;
    // Keys are sorted by time (stable, so equal times keep their order and make a jump).
    explicit Curve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1), clamped outside that range.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // One key: the same value at every time.
    static Curve Constant(float value);

    // {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0},...]}.
    // "time" and "value" are required numbers; a missing tangent is 0, and the
    // texts "Infinity" / "-Infinity" stand for infinite tangents (JSON has no
    // such number). Malformed input logs an error naming `context` and gives
    // the empty curve; keys out of time order are sorted with a warning.
    static Curve FromJson(const nlohmann::json& json, std::string_view context);

    // Clamped to the first key's value before it and the last key's value after it.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
