/*
 * Creates a popup from a template and writes a title and a message into it. Create uses this
 * class's own template, while derived popups call CreateFrom with theirs and share the rest.
 */
#include "ui/popups/SimpleTextPopup.h"

#include "core/util/U.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

engine::GameObject* SimpleTextPopup::Create(const std::string& title, const std::string& description,
                                            engine::GameObject* parent) {
    return CreateFrom(kTemplate, title, description, parent);
}

engine::GameObject* SimpleTextPopup::CreateFrom(const char* path, const std::string& title,
                                                const std::string& description, engine::GameObject* parent) {
    engine::GameObject* popup = Instantiate(path, parent);
    if (!popup) return nullptr;
    // A template without this component is logged, yet its popup is still returned, open and
    // without the texts.
    if (auto* text = popup->GetComponent<SimpleTextPopup>())
        text->Setup(title, description);
    else
        U::LogError(std::string("The template ") + path + " has no text popup");
    return popup;
}

// A label that was not set or no longer exists is skipped; the other still gets its text.
void SimpleTextPopup::Setup(const std::string& title, const std::string& description) {
    if (engine::ui::Text* label = m_title.Get()) label->SetText(title);
    if (engine::ui::Text* label = m_description.Get()) label->SetText(description);
}

} // namespace Tarvik
