#pragma once
// Clips the drawing of its children, and the pointer hits on them, to its rectangle
// (the screen bounds of it when rotated). Its own graphic is not clipped by it.
// Scroll viewports carry one.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class RectMask : public Component {
protected:
    void Awake() override { RectTransform::Require(gameObject()); }
};

} // namespace engine::ui
