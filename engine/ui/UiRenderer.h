#pragma once
// Draws every canvas through a Painter: canvases in ascending sort order, and within one
// canvas in hierarchy order (a parent before its children, siblings in order, so later
// ones are on top). Inactive objects, disabled graphics and subtrees whose canvas-group
// alpha is zero are left out. Runs Canvas::UpdateCanvases first.
#include "engine/ui/Painter.h"

namespace engine::ui {

class UiRenderer {
public:
    static void Draw(Painter& painter);
};

} // namespace engine::ui
