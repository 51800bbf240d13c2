/*
 * Walks each canvas's tree depth first, carrying the accumulated alpha and clip rectangle down by
 * value, so siblings do not affect each other. Canvases are updated before the walk, so drawing
 * sees the refreshed layout.
 */
#include "engine/ui/UiRenderer.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {
namespace {

void DrawNode(Painter& painter, GameObject* go, float alpha, const std::optional<Rect>& clip) {
    if (!go->activeInHierarchy() || go->IsBeingDestroyed()) return;
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    for (const CanvasGroup* g : ActiveComponentsOf<CanvasGroup>(go)) alpha *= g->alpha();
    if (alpha <= 0) return;
    // Drawn before the object's own mask is pushed, so a mask clips the children but not its own
    // object's graphics.
    for (const Graphic* g : ActiveComponentsOf<Graphic>(go)) g->Draw(painter, alpha);

    std::optional<Rect> childClip = clip;
    bool pushed = false;
    if (FirstActiveComponentOf<RectMask>(go)) {
        const RectTransform* rt = go->GetComponent<RectTransform>();
        const Rect own = rt ? rt->screenRect() : Rect{};
        childClip = clip ? Rect::Intersect(*clip, own) : own;
        // Returning before PushClip leaves no PopClip owed.
        if (childClip->IsEmpty()) return; // nothing below can show
        painter.PushClip(*childClip);
        pushed = true;
    }
    const auto children = go->transform().children();
    for (Transform* child : children) DrawNode(painter, child->gameObject(), alpha, childClip);
    if (pushed) painter.PopClip();
}

} // namespace

void UiRenderer::Draw(Painter& painter) {
    Canvas::UpdateCanvases();
    for (Canvas* canvas : Canvas::SortedCanvases()) DrawNode(painter, canvas->gameObject(), 1.0f, std::nullopt);
}

} // namespace engine::ui
