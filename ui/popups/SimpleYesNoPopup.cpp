/*
 * Creates the yes/no variant through the shared text popup path, then clears the ok and close
 * handlers, leaving those of yes and no alone.
 */
#include "ui/popups/SimpleYesNoPopup.h"

#include "engine/core/GameObject.h"

namespace Tarvik {

engine::GameObject* SimpleYesNoPopup::Create(const std::string& title, const std::string& description,
                                             engine::GameObject* parent) {
    engine::GameObject* popup = CreateFrom(kTemplate, title, description, parent);
    if (popup)
        if (auto* yesNo = popup->GetComponent<SimpleYesNoPopup>()) yesNo->RemoveAllListeners();
    return popup;
}

} // namespace Tarvik
