/*
 * Keeps colour and alpha keys as two separately sorted lists and samples each by blending the
 * neighbours around a time. Keys are clamped and sorted once when set, and the binary search in
 * sampling relies on that order.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// NaN is caught first because std::clamp would pass it through, and a NaN time would break the
// sort's ordering.
float Clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

template <class Key>
void Normalize(std::vector<Key>& keys) {
    for (auto& k : keys) k.time = Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around t and the blend factor between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, const Key*& a, const Key*& b, float& f) {
    // `keys` must not be empty. A single key always returns from one of these two end checks.
    if (t <= keys.front().time) {
        a = b = &keys.front();
        f = 0;
        return;
    }
    if (t >= keys.back().time) {
        a = b = &keys.back();
        f = 0;
        return;
    }
    // upper_bound skips keys equal to t, so at a jump the later key wins. For keys at 0.2 and 0.6,
    // t = 0.3 gives f = 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    b = &*next;
    a = &*(next - 1);
    const float span = b->time - a->time; // > 0: a->time <= t < b->time
    f = (t - a->time) / span;
}
} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
    Normalize(m_colorKeys);
    Normalize(m_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const float t = Clamp01(time);
    // A list without keys leaves its channels at 1.
    Color out{1, 1, 1, 1};
    if (!m_colorKeys.empty()) {
        const GradientColorKey *a = nullptr, *b = nullptr;
        float f = 0;
        Bracket(m_colorKeys, t, a, b, f);
        out.r = a->color.r + (b->color.r - a->color.r) * f;
        out.g = a->color.g + (b->color.g - a->color.g) * f;
        out.b = a->color.b + (b->color.b - a->color.b) * f;
    }
    if (!m_alphaKeys.empty()) {
        const GradientAlphaKey *a = nullptr, *b = nullptr;
        float f = 0;
        Bracket(m_alphaKeys, t, a, b, f);
        out.a = a->alpha + (b->alpha - a->alpha) * f;
    }
    return out;
}

} // namespace engine
