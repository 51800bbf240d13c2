/*
 * Sizes root canvases to the screen and drives layout. UpdateCanvases fits each canvas, lets
 * LayoutRebuilder run what is pending, then syncs transforms; the setters refit at once. The
 * remembered screen version and scale decide when all layouts must run again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
    RectTransform* rt = RectTransform::Require(gameObject());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    FitToScreen();
}

void Canvas::OnEnable() { FitToScreen(); }

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(resolution.x > 0) || !(resolution.y > 0)) {
        Log::Warning("Canvas reference resolution must be positive; got " + std::to_string(resolution.x) + "x" +
                     std::to_string(resolution.y));
        return;
    }
    m_referenceResolution = resolution;
    FitToScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    FitToScreen();
}

// Blends the two ratios as logarithms, so doubling and halving cancel out. A 2000x500 screen with
// a 1000x1000 reference gives 1 and -1: match 0 scales by 2, 0.5 by 1, and 1 by 0.5.
float Canvas::scaleFactor() const {
    const float w = std::log2(static_cast<float>(Screen::width()) / m_referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / m_referenceResolution.y);
    return std::exp2(w + (h - w) * m_match);
}

Vector2 Canvas::size() const {
    // Canvas units, not pixels: at scale 2, a 2000 pixel width is 1000 units.
    return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scaleFactor();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const { return transform().parent() == nullptr; }

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const long version = Screen::version();
    const float scale = scaleFactor();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(size());
    if (version != m_fittedScreenVersion || scale != m_fittedScale) {
        m_fittedScreenVersion = version;
        m_fittedScale = scale;
        // The safe area or size changed: every layout of this canvas runs again.
        LayoutRebuilder::MarkAllLayoutsForRebuild(rt);
    }
}

// Lowest sort order first; nested and inactive canvases are left out.
std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : All())
        if (c->isActiveAndEnabled() && !c->IsBeingDestroyed() && c->isRootCanvas()) out.push_back(c);
    // All() gives creation order; the stable sort keeps it among equals.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->m_sortOrder < b->m_sortOrder; });
    return out;
}

void Canvas::UpdateCanvases() {
    const auto canvases = SortedCanvases();
    // Fitting comes before the rebuild because it can mark layouts, and syncing comes last to pick
    // up their results.
    for (Canvas* c : canvases) c->FitToScreen();
    LayoutRebuilder::NoticeChildChanges();
    LayoutRebuilder::RebuildPending();
    for (Canvas* c : canvases)
        if (RectTransform* rt = c->rectTransform()) rt->SyncTransforms();
}

} // namespace engine::ui
