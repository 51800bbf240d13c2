#pragma once
// Draws one frame of the scene: the main camera's background, then every active and enabled
// Renderer in draw order, then the debug interface. Call it after World::Frame and before
// Display::Present (or Display::SaveScreenshot). Does nothing while no display is open.
#include <vector>

namespace engine {

class Renderer;

class RenderSystem {
public:
    static void RenderFrame();
    // The renderers of the next frame in the order they will be drawn.
    static std::vector<Renderer*> DrawOrder();
};

} // namespace engine
