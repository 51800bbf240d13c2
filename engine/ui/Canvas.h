#pragma once
// A screen-space overlay: the root of a UI tree, covering the whole screen.
//
// The canvas is laid out in canvas units scaled from one reference resolution: the scale
// factor blends (in log space) between width / reference width and height / reference
// height by matchWidthOrHeight (0 follows the width, 1 the height). Canvas space has its
// origin at the screen's lower-left corner, y up; screen pixels = canvas units * scale.
//
// A Canvas belongs on a root object; one under another canvas is plain content of the
// outer one. Canvases draw in ascending sortOrder (ties: creation order), so the highest
// is on top and is hit first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component, public Instances<Canvas> {
public:
    int sortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    Vector2 referenceResolution() const { return m_referenceResolution; }
    // A non-positive axis is refused with a warning.
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match); // clamped to [0, 1]

    float scaleFactor() const;
    // The canvas size in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }
    RectTransform* rectTransform() const;
    // True when this canvas is the root of its hierarchy (the ones that draw).
    bool isRootCanvas() const;

    // Shorthand for the platform: Screen::SetSize.
    static void SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

    // Active root canvases from the bottom (drawn first) to the top.
    static std::vector<Canvas*> SortedCanvases();
    // The per-frame UI pass, run before events and before drawing (both call it): fits the
    // canvases to the screen, notices layout children added or removed, rebuilds the
    // layouts marked dirty, and writes the rectangles' positions into the Transforms.
    static void UpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void FitToScreen();

    int m_sortOrder = 0;
    Vector2 m_referenceResolution{1080, 1920};
    float m_match = 0.5f;
    long m_fittedScreenVersion = -1;
    float m_fittedScale = 0;
};

} // namespace engine::ui
