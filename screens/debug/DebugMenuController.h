#pragma once
// The hidden way into the debug menu: a quick series of presses anywhere on the screen opens
// it. Lives in the additive "DebugMenuTestScene" that start-up loads in debug builds; the
// first controller stays for the run, the scene's later ones remove themselves, and outside
// debug builds none stays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class DebugMenuController : public engine::Component {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): an established name
    static constexpr float ClicksDelay = 0.5f; // seconds from one press to the next in a series
    // A series of this many presses after its first opens the menu (so the eleventh opens it).
    static constexpr int kClicksToOpen = 10;

    static DebugMenuController* Instance() { return s_instance.Get(); }

    // The object the series shows (the menu's canvas); hidden here until a series opens it.
    void SetDebugCanvas(engine::GameObject* canvas);
    engine::GameObject* debugCanvas() const { return m_debugCanvas.Get(); }
    void ShowDebugCanvas();
    void HideDebugCanvas();
    bool IsOpen() const;

    // One frame of the series: `deltaTime` has passed and the primary pointer was pressed
    // this frame or not. Update feeds it the engine's unscaled frame time and input.
    void Tick(float deltaTime, bool pressed);
    int numClicks() const { return m_numClicks; }
    float timer() const { return m_timer; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool PrimaryPointerPressed();

    static inline engine::Ref<DebugMenuController> s_instance;
    engine::Ref<engine::GameObject> m_debugCanvas;
    float m_timer = 0;
    int m_numClicks = 0;
};

} // namespace Tarvik
