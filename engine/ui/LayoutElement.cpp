/*
 * The setters here store a value and ask for a rebuild only when it really differs, so repeating
 * the same hint every frame costs no layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (m_ignoreLayout == ignore) return;
    m_ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (m_priority == priority) return;
    m_priority = priority;
    SetDirty();
}

} // namespace engine::ui
