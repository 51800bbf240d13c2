#pragma once
// One tab of a NavigationTab bar: a caption over three images (top edge, back, bottom edge)
// that take the selected or the idle colours, and a button the bar's owner listens to.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class ButtonTab : public engine::Component {
public:
    struct Colors {
        engine::Color back;
        engine::Color topEdge;
        engine::Color bottomEdge;
    };

    // Template set-up.
    void SetParts(engine::ui::Text* text, engine::ui::Image* topEdge, engine::ui::Image* back,
                  engine::ui::Image* bottomEdge, engine::ui::Button* button);
    void SetColors(const Colors& selected, const Colors& idle) {
        m_selectedColors = selected;
        m_idleColors = idle;
    }

    void Select();
    void Unselect();
    void SetText(const std::string& text);

    bool selected() const { return m_selected; }
    engine::ui::Button* button() const { return m_button.Get(); }
    engine::ui::Text* text() const { return m_text.Get(); }
    engine::ui::Image* back() const { return m_back.Get(); }
    engine::ui::Image* topEdge() const { return m_topEdge.Get(); }
    engine::ui::Image* bottomEdge() const { return m_bottomEdge.Get(); }
    const Colors& selectedColors() const { return m_selectedColors; }
    const Colors& idleColors() const { return m_idleColors; }

private:
    void Paint(const Colors& colors);

    engine::Ref<engine::ui::Text> m_text;
    engine::Ref<engine::ui::Image> m_topEdge;
    engine::Ref<engine::ui::Image> m_back;
    engine::Ref<engine::ui::Image> m_bottomEdge;
    engine::Ref<engine::ui::Button> m_button;
    Colors m_selectedColors{{1, 0.84f, 0.36f, 1}, {1, 0.95f, 0.7f, 1}, {0.78f, 0.55f, 0.12f, 1}};
    Colors m_idleColors{{0.45f, 0.36f, 0.62f, 1}, {0.6f, 0.52f, 0.76f, 1}, {0.27f, 0.2f, 0.4f, 1}};
    bool m_selected = false;
};

} // namespace Tarvik
