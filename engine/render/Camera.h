#pragma once
// The orthographic camera: it looks at its transform's position, turned by its z rotation,
// and shows orthographicSize world units above and below the centre. Its viewport is the
// whole display.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Vector2.h"

namespace engine {

// The numbers behind one camera's projection, usable without a scene.
struct CameraView {
    Vector2 position;
    float rotation = 0; // degrees
    float orthographicSize = 5;
    Vector2 pixelSize{540, 960};

    float PixelsPerUnit() const { return pixelSize.y / (2 * orthographicSize); }
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
};

class Camera : public Component, public Instances<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();

    float orthographicSize() const { return m_orthographicSize; }
    // Sizes at or below zero are refused with a log line.
    void SetOrthographicSize(float size);
    bool orthographic() const { return true; }
    // Bit n set: objects on layer n are drawn by this camera. Every layer by default.
    unsigned cullingMask() const { return m_cullingMask; }
    void SetCullingMask(unsigned mask) { m_cullingMask = mask; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }

    // The display's drawable size in pixels.
    Vector2 pixelSize() const;
    float aspect() const;

    // Screen points: pixels from the bottom-left, y up.
    Vector2 ScreenToWorldPoint(Vector2 screen) const { return View().ScreenToWorld(screen); }
    Vector2 WorldToScreenPoint(Vector2 world) const { return View().WorldToScreen(world); }
    CameraView View() const;

private:
    float m_orthographicSize = 5;
    unsigned m_cullingMask = ~0u;
    Color m_background{0.19f, 0.3f, 0.47f, 1};
};

} // namespace engine
