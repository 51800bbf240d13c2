/*
 * Builds curves from keyframes or JSON and evaluates them as piecewise cubics. FromJson reads each
 * key through ReadFinite and ReadTangent, and the first bad field abandons the whole curve through
 * Malformed. Accepted keys go through the constructor, whose sort is what lets Evaluate find a
 * segment by binary search.
 */
#include "engine/core/Curve.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// Strict, so keys of equal time count as in order: the stable sort leaves them alone and FromJson
// gives no warning.
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// A finite JSON number; nullopt for anything else.
// Read as double first: narrowing an out-of-range double to float is undefined.
std::optional<float> ReadFinite(const nlohmann::json& field) {
    if (!field.is_number()) return std::nullopt;
    const double value = field.get<double>();
    // A value such as 1e39 is finite as a double but above the float limit of about 3.4e38, so it
    // is refused.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// A tangent may be any number or the text "Infinity" / "-Infinity".
std::optional<float> ReadTangent(const nlohmann::json& key, const char* name) {
    const auto it = key.find(name);
    if (it == key.end()) return 0.0f;
    if (it->is_number()) return ReadFinite(*it);
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    // Other texts, null, booleans, arrays and objects end here and reject the whole curve; only an
    // absent tangent falls back to 0.
    return std::nullopt;
}

Curve Malformed(std::string_view context, const std::string& why) {
    Log::Error("Malformed curve in " + std::string(context) + ": " + why);
    return Curve();
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), ByTime);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times make a jump from v0 to v1 there.
    const float slope = t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}}); }

Curve Curve::FromJson(const nlohmann::json& json, std::string_view context) {
    if (!json.is_object()) return Malformed(context, "expected an object");
    const auto keysIt = json.find("keys");
    if (keysIt == json.end() || !keysIt->is_array()) return Malformed(context, "\"keys\" must be an array");

    std::vector<Keyframe> keys;
    keys.reserve(keysIt->size());
    for (size_t i = 0; i < keysIt->size(); ++i) {
        const auto& key = (*keysIt)[i];
        const std::string where = "key " + std::to_string(i);
        if (!key.is_object()) return Malformed(context, where + " is not an object");
        const auto time = key.contains("time") ? ReadFinite(key.at("time")) : std::nullopt;
        if (!time) return Malformed(context, where + " needs a finite number \"time\"");
        const auto value = key.contains("value") ? ReadFinite(key.at("value")) : std::nullopt;
        if (!value) return Malformed(context, where + " needs a finite number \"value\"");
        const auto inTangent = ReadTangent(key, "inTangent");
        if (!inTangent) return Malformed(context, where + " has a bad \"inTangent\"");
        const auto outTangent = ReadTangent(key, "outTangent");
        if (!outTangent) return Malformed(context, where + " has a bad \"outTangent\"");
        keys.push_back({*time, *value, *inTangent, *outTangent});
    }
    if (!std::is_sorted(keys.begin(), keys.end(), ByTime))
        Log::Warning("Curve keys out of time order in " + std::string(context) + "; sorted by time");
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    // NaN compares false with every key time, so the search below would return the end iterator,
    // which must not be dereferenced.
    if (std::isnan(time) || time < m_keys.front().time) return m_keys.front().value;
    // With >=, a jump at the last time gives the later key's value, and the search below has a key
    // to find.
    if (time >= m_keys.back().time) return m_keys.back().value;

    // First key strictly after `time`; the segment starts at the key before it.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // Tested before the weights are used: an infinite tangent times a zero weight, as h10 is at s
    // = 0, would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time; // > 0: k0.time <= time < k1.time
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights of the two values and two tangents. At s = 0.5 they are 0.5, 0.125, 0.5 and
    // -0.125, so values 0 and 10 set 2 time units apart with slopes of 5 give 0 + 1.25 + 5 - 1.25
    // = 5.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per time unit; the basis works on s in [0, 1], so scale by the segment length.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

} // namespace engine
