/*
 * Lets an object state its own size hints or drop out of layout groups. LayoutUtility reads the
 * getters while resolving hints, and the setters compare before they mark the layout dirty.
 * Enabling and disabling mark it too, since only active components are consulted.
 */
#pragma once
// Overrides the layout hints of its object. A negative value leaves a hint to the others.
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    float minWidth() const override { return m_minWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredWidth() const override { return m_preferredWidth; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    int layoutPriority() const override { return m_priority; }
    void SetMinWidth(float v) { Set(m_minWidth, v); }
    void SetMinHeight(float v) { Set(m_minHeight, v); }
    void SetPreferredWidth(float v) { Set(m_preferredWidth, v); }
    void SetPreferredHeight(float v) { Set(m_preferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(m_flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(m_flexibleHeight, v); }
    void SetLayoutPriority(int priority);

protected:
    // SetDirty looks up this RectTransform and does nothing without one.
    void Awake() override { RectTransform::Require(gameObject()); }
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(float& field, float v);
    void SetDirty();

    bool m_ignoreLayout = false;
    // At -1 a hint is skipped, so a fresh element changes no size until one is set.
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    // Above the interface's default of 0, so a hint set here beats elements that keep the default,
    // even with a smaller value.
    int m_priority = 1;
};

} // namespace engine::ui
