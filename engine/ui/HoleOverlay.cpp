/*
 * Paints a colour over its rectangle except where its targets are, and takes hits outside them.
 * HoleRects reads the targets afresh for both Draw and Raycast; Draw then hands rounded rectangles
 * to CoverAround, which splits what is left into plain rectangles. Because these do not overlap, a
 * translucent colour is not blended twice.
 */
#include "engine/ui/HoleOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

void HoleOverlay::Awake() {
    Graphic::Awake();
    SetColor({0, 0, 0, 0.7f});
}

void HoleOverlay::AddTarget(RectTransform* target) {
    // Null entries are dropped here, for SetTargets too; a repeated target is kept and only yields
    // an overlapping hole.
    if (target) m_targets.emplace_back(target);
}

void HoleOverlay::SetTargets(const std::vector<RectTransform*>& targets) {
    m_targets.clear();
    for (RectTransform* t : targets) AddTarget(t);
}

std::vector<Rect> HoleOverlay::HoleRects() const {
    std::vector<Rect> holes;
    for (const auto& t : m_targets)
        if (t && t->gameObject()->activeInHierarchy()) holes.push_back(t->screenRect());
    return holes;
}

std::vector<Rect> HoleOverlay::CoverAround(const Rect& area, const std::vector<Rect>& holes) {
    if (area.IsEmpty()) return {};
    std::vector<Rect> clipped;
    for (const Rect& h : holes) {
        const Rect c = Rect::Intersect(area, h);
        if (!c.IsEmpty()) clipped.push_back(c);
    }
    if (clipped.empty()) return {area};

    // Vertical slabs between every hole edge; in each, the cover is the slab's span minus the
    // holes crossing it. Neighbouring slabs with the same spans merge into one rectangle.
    std::vector<float> xs{area.xMin(), area.xMax()};
    for (const Rect& h : clipped) {
        xs.push_back(h.xMin());
        xs.push_back(h.xMax());
    }
    std::sort(xs.begin(), xs.end());
    // Drops repeated edges, which would otherwise make slabs of zero width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    struct Span {
        float y0, y1;
        bool operator==(const Span&) const = default;
    };
    std::vector<Rect> out;
    std::vector<Span> open;       // spans of the slab run being merged
    std::vector<size_t> openRect; // their rectangles in `out`
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const float x0 = xs[i], x1 = xs[i + 1];
        std::vector<Span> covered;
        // Each hole edge is a slab border, so a hole that reaches into the slab spans its whole
        // width and only its y range matters.
        for (const Rect& h : clipped)
            if (h.xMin() < x1 && h.xMax() > x0) covered.push_back({h.yMin(), h.yMax()});
        std::sort(covered.begin(), covered.end(), [](const Span& a, const Span& b) { return a.y0 < b.y0; });
        std::vector<Span> spans;
        float y = area.yMin();
        for (const Span& c : covered) {
            if (c.y0 > y) spans.push_back({y, c.y0});
            // The max keeps a hole nested in an earlier one from pulling y back: after 10..50, a
            // hole at 20..30 leaves y at 50.
            y = std::max(y, c.y1);
        }
        if (y < area.yMax()) spans.push_back({y, area.yMax()});

        // An area of 0..100 on both axes with a hole at x 20..40, y 30..60 gives three slabs and
        // four rectangles. Split that hole at x = 30 and the result is the same four, as the slab
        // 30..40 only widens the rectangles of 20..30.
        if (spans == open) {
            for (size_t k : openRect) out[k].width = x1 - out[k].x;
            continue;
        }
        open = spans;
        openRect.clear();
        for (const Span& s : spans) {
            openRect.push_back(out.size());
            out.push_back({x0, s.y0, x1 - x0, s.y1 - s.y0});
        }
    }
    return out;
}

bool HoleOverlay::Raycast(Vector2 screenPoint) const {
    if (!Graphic::Raycast(screenPoint)) return false;
    for (const Rect& h : HoleRects())
        if (h.Contains(screenPoint)) return false;
    return true;
}

namespace {
// On whole pixels: neighbouring cover rectangles that meet on a fractional edge leave a
// visible seam between them.
Rect Snapped(const Rect& r) {
    return Rect::MinMax({std::round(r.xMin()), std::round(r.yMin())}, {std::round(r.xMax()), std::round(r.yMax())});
}
} // namespace

void HoleOverlay::Draw(Painter& painter, float groupAlpha) const {
    const Color c = FinalColor(groupAlpha);
    if (c.a <= 0) return;
    std::vector<Rect> holes = HoleRects();
    // Holes and area are rounded before the split, so all pieces are cut along the same
    // whole-pixel edges. Raycast keeps the unrounded ones.
    for (Rect& h : holes) h = Snapped(h);
    for (const Rect& r : CoverAround(Snapped(Placement().rect), holes)) painter.FillRect(r, c);
}

} // namespace engine::ui
