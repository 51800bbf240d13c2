#pragma once
// Wraps a panel and insets its content ("Content", a child made on first use) by the safe-area
// margins of chosen sides, never less than each side's minimum margin. A side that is not
// stretched grows by the margins, so the inner area keeps its designed size; a stretched
// side keeps its size and only insets the content. It updates when enabled and on every
// layout pass of its canvas (a change of screen size or safe area starts one).
//
//   auto* top = UIBuilder::Place("TopBar", canvasRect, {0.5f, 1}, {0, 0}, {1080, 180})->gameObject()
//                   ->AddComponent<KSafeAreaHelper::SafeAreaContainer>();
//   top->SetSides(false, false, false, true);
//   UIBuilder::Stretch("Plate", top->content());
#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/safearea/SafeAreaOffsets.h"

namespace Tarvik::KSafeAreaHelper {

class SafeAreaContainer : public engine::Component,
                          public engine::ui::ILayoutSelfController,
                          public engine::Instances<SafeAreaContainer> {
public:
    void SetSides(bool left, bool right, bool bottom, bool top);
    void SetMinMargins(float left, float right, float bottom, float top);

    // The content rectangle, made when absent.
    engine::ui::RectTransform* content();
    // The margins this container applies now, in its own units.
    SafeAreaOffsets offsets() const;
    // The margins the last update applied.
    SafeAreaOffsets previousArea() const { return m_previousArea; }

    // Updates now and asks for a layout pass when active.
    void SetDirty();
    void UpdateAnchors();

    void SetLayoutHorizontal() override { UpdateAnchors(); }
    void SetLayoutVertical() override { UpdateAnchors(); }

protected:
    void OnEnable() override { SetDirty(); }

private:
    engine::Ref<engine::ui::RectTransform> m_content;
    bool m_hasLeftSafeArea = true;
    bool m_hasRightSafeArea = true;
    bool m_hasBottomSafeArea = true;
    bool m_hasTopSafeArea = true;
    float m_minLeftMargin = 0;
    float m_minRightMargin = 0;
    float m_minBottomMargin = 0;
    float m_minTopMargin = 0;
    SafeAreaOffsets m_previousArea;
};

} // namespace Tarvik::KSafeAreaHelper
