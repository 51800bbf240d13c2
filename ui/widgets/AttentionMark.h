#pragma once
// A badge with a number or a short text ("3", "!"), hidden until activated.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class AttentionMark : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Generic/AttentionMark";

    // Template set-up; the badge starts hidden.
    void SetParts(engine::GameObject* container, engine::ui::Text* markText);

    void Activate() { SetActive(true); }
    void Deactivate() { SetActive(false); }
    void SetActive(bool active);
    void SetContent(const std::string& text);
    void SetContent(int value) { SetContent(std::to_string(value)); }

    bool isShown() const;
    engine::ui::Text* markText() const { return m_markText.Get(); }

private:
    engine::Ref<engine::GameObject> m_container;
    engine::Ref<engine::ui::Text> m_markText;
};

} // namespace Tarvik
