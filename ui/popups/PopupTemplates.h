#pragma once
// The simple popups' templates: "Popups/SimpleTextPopup" (title, message, ok and close)
// and "Popups/SimpleYesNoPopup" (title, message, yes, no and close). BuildPanel lays out the
// shared frame (dim layer, panel, title ribbon, close button) for other popups' templates.
#include <string>

#include "engine/core/Vector2.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class PopupTemplates {
public:
    struct Frame {
        engine::ui::RectTransform* root = nullptr;  // stretched over the parent; takes every press
        engine::ui::RectTransform* area = nullptr;  // the panel: presses outside it close
        engine::ui::Text* title = nullptr;          // on the ribbon over the panel's top edge
        engine::ui::Button* closeButton = nullptr;  // on the panel's upper-right corner
    };
    static constexpr engine::Vector2 kPanelSize{880, 640};

    // The frame with a panel of `panelSize` in the middle of the screen.
    static Frame BuildFrame(const std::string& name, engine::Vector2 panelSize = kPanelSize);

    // Safe to call again.
    static void Register();
};

} // namespace Tarvik
