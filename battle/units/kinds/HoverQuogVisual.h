#pragma once
// The hover unit's look: its idle loop runs from the start, and a flying clip on its own
// animation layer plays while it moves up or down faster than a quarter unit per second;
// when it settles the stop clip plays instead. The clip player of the presentation layer
// reads which clips are on (IsPlaying) and on which layer.
#include <string>
#include <vector>

#include "battle/units/QuogVisual.h"

namespace engine {
class Rigidbody2D;
} // namespace engine

namespace Tarvik {

class HoverQuogVisual : public QuogVisual {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline const std::string FlyAnimationName = "unit_hover_fly";
    static inline const std::string StopFlyAnimationName = "unit_hover_fly_stop";
    // NOLINTEND(readability-identifier-naming)
    static constexpr int kFlyAnimationLayer = 2;
    static constexpr float kFlySpeed = 0.25f;

    void VisualUpdate() override;

    bool isIdleAnimating() const { return m_idleAnimating; }
    bool IsPlaying(const std::string& clip) const;
    // The animation layer a clip was put on; 0 when it was not placed.
    int LayerOf(const std::string& clip) const;

protected:
    void Start() override {
        QuogVisual::Start();
        EnsureStarted();
    }
    bool ShowsFlightFlame() const override { return IsPlaying(FlyAnimationName); }

private:
    void EnsureStarted();
    void Play(const std::string& clip);
    void Stop(const std::string& clip);

    engine::Rigidbody2D* m_body = nullptr;
    bool m_started = false;
    bool m_idleAnimating = false;
    std::vector<std::string> m_playing;
    std::vector<std::pair<std::string, int>> m_layers;
};

} // namespace Tarvik
