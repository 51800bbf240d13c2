#pragma once
// Ties input, UI, game code and drawing into the frame the game loop runs:
//   Update:  Input::Poll -> the UI pointer pass (ui::InputBridge) -> World::Frame
//   then RenderSystem::RenderFrame (background, world and particles, UI canvases) and Present.
// UI handlers thus see a press before any component's Update in the same frame.
namespace engine {

class Presentation {
public:
    // Start-up: the UI measures with the real fonts and sprite sizes (UiRenderMetrics).
    static void Install();
    // Shutdown: the estimate comes back, the painter's text and the UI pointers are forgotten.
    static void Uninstall();
    // One frame up to drawing.
    static void Update(float unscaledDelta);
};

} // namespace engine
