/*
 * Hands the painter a view made of the object's world position, size, layer mask and placed
 * rectangle, built afresh at each draw so that it follows the object.
 */
#include "engine/ui/WorldLayerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::ui {

void WorldLayerView::Awake() {
    Graphic::Awake();
    // A window, not a panel: presses go to what is under it.
    SetRaycastTarget(false);
}

void WorldLayerView::SetOrthographicSize(float size) {
    if (!(size > 0)) {
        Log::Warning("A world view's size must be positive, not " + std::to_string(size));
        return;
    }
    m_orthographicSize = size;
}

WorldView WorldLayerView::View() const {
    return {transform().position(), m_orthographicSize, m_layerMask, Placement().rect};
}

void WorldLayerView::Draw(Painter& painter, float groupAlpha) const {
    const WorldView view = View();
    // Group alpha only decides whether to draw; it is not passed on, so a half-faded group does
    // not fade the view.
    if (groupAlpha <= 0 || view.layerMask == 0 || view.screenRect.IsEmpty()) return;
    painter.DrawWorldView(view);
}

} // namespace engine::ui
