#pragma once
// The debug builds' battle overlay: the frame rate, the unit count and, once the match has
// its participants, each one's creature type and ratings. Inactive outside debug builds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tarvik {

class GameManager;
class MatchInfo;

class FPS : public engine::Component {
public:
    // The overlay's text for a smoothed frame rate: the participants' lines when `info` has
    // them, else the sampler's rate and the unit count, else nothing.
    static std::string Describe(const MatchInfo& info, const GameManager* match, float fps);
    // One frame of `unscaledDeltaTime`: the smoothed rate, then the text.
    void Tick(float unscaledDeltaTime);
    float smoothedDeltaTime() const { return m_deltaTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Text> m_fpsText;
    engine::Ref<GameManager> m_gameManager;
    float m_deltaTime = 0;
};

} // namespace Tarvik
