#pragma once
// Layout groups place their active children that take part in layout (not ignored).
// Children are anchored to the group's upper-left corner while a group drives them, and
// positions are measured from that corner: x to the right, y downwards.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public Instances<LayoutGroup> {
public:
    RectOffset padding() const { return m_padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // The children laid out by the last input pass.
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

    void CalculateLayoutInputHorizontal() override; // collects the children
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    // True once when the set or order of active children changed since the last call.
    bool ChildrenChanged();

protected:
    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    void SetDirty();
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0 at the start (left or top) of the axis, 1 at its end.
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    // pos is the inset of the child's edge from the group's left (axis 0) or top (axis 1).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    std::vector<RectTransform*> m_rectChildren;

private:
    std::vector<std::pair<const Transform*, bool>> Signature() const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    float m_totalMin[2] = {0, 0};
    float m_totalPreferred[2] = {0, 0};
    float m_totalFlexible[2] = {0, 0};
    std::vector<std::pair<const Transform*, bool>> m_signature;
};

// Shared by the horizontal and vertical groups: children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    // Controlling a child's size sets it from its layout hints; otherwise its size stays.
    bool childControlWidth() const { return m_controlWidth; }
    bool childControlHeight() const { return m_controlHeight; }
    void SetChildControlWidth(bool on);
    void SetChildControlHeight(bool on);
    // Force-expand counts every child as at least flexible 1, sharing out the free space.
    bool childForceExpandWidth() const { return m_expandWidth; }
    bool childForceExpandHeight() const { return m_expandHeight; }
    void SetChildForceExpandWidth(bool on);
    void SetChildForceExpandHeight(bool on);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform* child, int axis, bool control, bool expand, float& min, float& preferred,
                       float& flexible) const;

    float m_spacing = 0;
    bool m_controlWidth = true;
    bool m_controlHeight = true;
    bool m_expandWidth = true;
    bool m_expandHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine::ui
