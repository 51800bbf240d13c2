/*
 * Subscribes to the clicks of the button on its own object and keeps the subscription in m_click.
 */
#include "services/device/HapticsButton.h"

#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/device/HapticsManager.h"

namespace Tarvik {

void HapticsButton::Start() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        U::LogWarning("A haptic button was put on \"" + gameObject()->name() + "\", which has no button");
        return;
    }
    // The manager is looked up inside the handler, so this line doesn't create it.
    m_click = button->onClick().AddListener([] { HapticsManager::Instance().TriggerLightImpact(); });
}

} // namespace Tarvik
