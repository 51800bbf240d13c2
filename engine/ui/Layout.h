#pragma once
// The layout system: elements report sizes, controllers place rectangles.
//
// A rebuild of a subtree runs four passes: horizontal sizes bottom-up (children before
// parents), horizontal placement top-down, then the same for the vertical axis, so a
// vertical pass may depend on widths just set. On one object, self controllers (a
// ContentSizeFitter) run before the other controllers (a layout group).
//
// Rebuilds happen once per frame in Canvas::UpdateCanvases for the layouts marked dirty,
// or at once through LayoutRebuilder::ForceRebuildLayoutImmediate.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Size hints of an object. A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sizes its own rectangle; runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

// Places its children: a change of a child rebuilds from the group.
class ILayoutGroup : public ILayoutController {};

// An object that layout groups leave out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical. Preferred is never below min; no opinion reads 0.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IsIgnored(const RectTransform* rect);
};

class LayoutRebuilder {
public:
    // Marks the layout that rect takes part in (from the outermost layout group above it)
    // for the next per-frame rebuild. Ignored for rects that no layout reads, and during
    // a rebuild (the rebuild sets the sizes it computes).
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Marks the whole subtree, whatever takes part (the screen changed).
    static void MarkAllLayoutsForRebuild(RectTransform* root);
    // Rebuilds rect's subtree now; pending marks inside it are dropped.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void RebuildPending();
    static bool HasPending();
    // Marks layout groups whose set of active children changed since the last look.
    static void NoticeChildChanges();
    static void Reset(); // forgets pending marks; for tests
};

} // namespace engine::ui
