#pragma once
// A dark cover over its whole rectangle with holes cut where its targets are: the rest of
// the screen dims while the targets stay bright and can be pressed. The holes follow the
// targets' current rectangles each time it is drawn or hit, so moving targets need no
// updates; an inactive or destroyed target makes no hole. Opacity comes from the colour
// and from any CanvasGroup above, so a group's alpha fades it in and out.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class HoleOverlay : public Graphic {
public:
    void AddTarget(RectTransform* target);
    void SetTargets(const std::vector<RectTransform*>& targets);
    void ClearTargets() { m_targets.clear(); }
    size_t targetCount() const { return m_targets.size(); }

    // The screen rectangles of the live, active targets, in target order.
    std::vector<Rect> HoleRects() const;
    // Disjoint rectangles that cover `area` except the union of `holes` (holes may overlap
    // each other or reach past the area).
    static std::vector<Rect> CoverAround(const Rect& area, const std::vector<Rect>& holes);

    // Hit outside the holes only, so a press on a target goes through to it.
    bool Raycast(Vector2 screenPoint) const override;
    void Draw(Painter& painter, float groupAlpha) const override;

protected:
    void Awake() override;

private:
    std::vector<Ref<RectTransform>> m_targets;
};

} // namespace engine::ui
