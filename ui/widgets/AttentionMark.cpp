/*
 * Shows, hides and captions a badge through a container object and a label, skipping either one
 * when it is missing.
 */
#include "ui/widgets/AttentionMark.h"

#include "engine/core/GameObject.h"

namespace Tarvik {

void AttentionMark::SetParts(engine::GameObject* container, engine::ui::Text* markText) {
    m_container = container;
    m_markText = markText;
    Deactivate();
}

void AttentionMark::SetActive(bool active) {
    if (engine::GameObject* container = m_container.Get()) container->SetActive(active);
}

void AttentionMark::SetContent(const std::string& text) {
    if (engine::ui::Text* label = m_markText.Get()) label->SetText(text);
}

// Reads the container's own flag, not whether its parents are active too.
bool AttentionMark::isShown() const {
    const engine::GameObject* container = m_container.Get();
    return container && container->activeSelf();
}

} // namespace Tarvik
