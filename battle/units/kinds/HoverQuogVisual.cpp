/*
 * Tracks which clips are on and swaps the flying clip for the stop clip according to the body's
 * vertical speed. Setup runs once, from Start or from the first update, whichever comes first.
 * Play keeps a clip from being listed twice, so the list can be read as a set.
 */
#include "battle/units/kinds/HoverQuogVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik {

void HoverQuogVisual::EnsureStarted() {
    if (m_started) return;
    m_started = true;
    m_idleAnimating = true;
    m_layers.emplace_back(FlyAnimationName, kFlyAnimationLayer);
    m_body = gameObject()->GetComponentInChildren<engine::Rigidbody2D>(true);
}

bool HoverQuogVisual::IsPlaying(const std::string& clip) const {
    return std::find(m_playing.begin(), m_playing.end(), clip) != m_playing.end();
}

int HoverQuogVisual::LayerOf(const std::string& clip) const {
    for (const auto& [name, layer] : m_layers)
        if (name == clip) return layer;
    return 0;
}

void HoverQuogVisual::Play(const std::string& clip) {
    if (!IsPlaying(clip)) m_playing.push_back(clip);
}

void HoverQuogVisual::Stop(const std::string& clip) { std::erase(m_playing, clip); }

void HoverQuogVisual::VisualUpdate() {
    EnsureStarted();
    QuogVisual::VisualUpdate();
    if (!m_body) return;
    const float speed = std::abs(m_body->velocity().y);
    // Testing whether the clip is on makes each swap happen only when the speed crosses the limit.
    // Exactly 0.25 counts as settled. A unit that has not flown yet plays neither clip, since the
    // stop clip only follows a flying one.
    if (speed > kFlySpeed && !IsPlaying(FlyAnimationName)) {
        Stop(StopFlyAnimationName);
        Play(FlyAnimationName);
    } else if (speed <= kFlySpeed && IsPlaying(FlyAnimationName)) {
        Stop(FlyAnimationName);
        Play(StopFlyAnimationName);
    }
}

} // namespace Tarvik
