#pragma once
// Sizes its own rectangle from its layout hints (typically a layout group's or a text's).
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_horizontal; }
    FitMode verticalFit() const { return m_vertical; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void Awake() override { RectTransform::Require(gameObject()); }
    void OnEnable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

} // namespace engine::ui
