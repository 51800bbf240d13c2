#pragma once
// Draws one frame of the scene: the main camera's background, then every active and enabled
// Renderer in draw order (particle effects among them, see ParticleRenderer), then every UI
// canvas through the shared UiPainter, then the debug interface. Call it after World::Frame
// and before Display::Present (or Display::SaveScreenshot). Does nothing while no display is
// open.
#include <vector>

namespace engine {

class Renderer;
struct CameraView;

class RenderSystem {
public:
    static void RenderFrame();
    // The renderers of the next frame on the masked layers, in the order they will be drawn.
    static std::vector<Renderer*> DrawOrder(unsigned layerMask = ~0u);
    // Draws those renderers through the view, now.
    static void DrawRenderers(const CameraView& view, unsigned layerMask);
    // Tells the UI's Screen the display's size and pixel density when they differ from what it
    // has (a change re-lays every canvas, so unchanged values are left alone). The UI input
    // pass and RenderFrame both call it; without a display it reports the default size.
    static void SyncUiScreen();
};

} // namespace engine
