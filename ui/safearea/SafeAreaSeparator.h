#pragma once
// A spacer for layout groups as large as the safe-area margins of chosen sides (width from
// left and right, height from bottom and top), never below its minimum width and height.
#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/ui/Layout.h"
#include "engine/core/Vector2.h"

namespace Tarvik::KSafeAreaHelper {

class SafeAreaSeparator : public engine::Component,
                          public engine::ui::ILayoutElement,
                          public engine::Instances<SafeAreaSeparator> {
public:
    void SetSides(bool left, bool right, bool bottom, bool top);
    void SetMinMargins(float horizontal, float vertical);

    // The spacer's size now, in its own units.
    engine::Vector2 size() const;
    // Fixes the rectangle's size to size(); skipped outside a canvas.
    void SetSize();
    // Sets the size now and asks for a layout pass when active.
    void SetDirty();

    void CalculateLayoutInputHorizontal() override { SetSize(); }
    void CalculateLayoutInputVertical() override { SetSize(); }
    float minWidth() const override { return size().x; }
    float preferredWidth() const override { return size().x; }
    float flexibleWidth() const override { return 0; }
    float minHeight() const override { return size().y; }
    float preferredHeight() const override { return size().y; }
    float flexibleHeight() const override { return 0; }
    int layoutPriority() const override { return 0; }

protected:
    void OnEnable() override { SetDirty(); }

private:
    bool m_hasLeftSafeArea = false;
    bool m_hasRightSafeArea = false;
    bool m_hasBottomSafeArea = false;
    bool m_hasTopSafeArea = false;
    float m_minHorisontalMargin = 0;
    float m_minVerticalMargin = 0;
};

} // namespace Tarvik::KSafeAreaHelper
