#pragma once
// A popup with a title and a message, from the template "Popups/SimpleTextPopup":
//
//   SimpleTextPopup::Create("Not enough quog points", "Upgrade your quogs to gain more", canvas);
//
// Its close and ok buttons and a press outside its panel close it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {

class SimpleTextPopup : public SimplePopup {
public:
    static constexpr const char* kTemplate = "Popups/SimpleTextPopup";

    // The template created under `parent` with the two texts; null (logged) without a parent.
    static engine::GameObject* Create(const std::string& title, const std::string& description,
                                      engine::GameObject* parent);

    void SetLabels(engine::ui::Text* title, engine::ui::Text* description) {
        m_title = title;
        m_description = description;
    }
    engine::ui::Text* title() const { return m_title.Get(); }
    engine::ui::Text* description() const { return m_description.Get(); }

    void Setup(const std::string& title, const std::string& description);

protected:
    // Creates `path` under `parent` and sets its texts up.
    static engine::GameObject* CreateFrom(const char* path, const std::string& title, const std::string& description,
                                          engine::GameObject* parent);

private:
    engine::Ref<engine::ui::Text> m_title;
    engine::Ref<engine::ui::Text> m_description;
};

} // namespace Tarvik
