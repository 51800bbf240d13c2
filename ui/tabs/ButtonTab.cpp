/*
 * Switches a tab between two colour sets and keeps the selected flag in step with them. Parts that
 * are missing are skipped.
 */
#include "ui/tabs/ButtonTab.h"

namespace Tarvik {

void ButtonTab::SetParts(engine::ui::Text* text, engine::ui::Image* topEdge, engine::ui::Image* back,
                         engine::ui::Image* bottomEdge, engine::ui::Button* button) {
    m_text = text;
    m_topEdge = topEdge;
    m_back = back;
    m_bottomEdge = bottomEdge;
    m_button = button;
}

void ButtonTab::Select() {
    m_selected = true;
    Paint(m_selectedColors);
}

void ButtonTab::Unselect() {
    m_selected = false;
    Paint(m_idleColors);
}

void ButtonTab::SetText(const std::string& text) {
    if (engine::ui::Text* label = m_text.Get()) label->SetText(text);
}

// Runs only from Select and Unselect, so colours given to SetColors show at the next of those
// calls.
void ButtonTab::Paint(const Colors& colors) {
    if (engine::ui::Image* image = m_topEdge.Get()) image->SetColor(colors.topEdge);
    if (engine::ui::Image* image = m_bottomEdge.Get()) image->SetColor(colors.bottomEdge);
    if (engine::ui::Image* image = m_back.Get()) image->SetColor(colors.back);
}

} // namespace Tarvik
