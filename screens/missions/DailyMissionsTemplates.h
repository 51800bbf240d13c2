#pragma once
// The missions' templates: the missions popup, its plate, the multiplied-reward popup, and the
// look of the menus' missions button.
#include <string_view>

#include "engine/core/Vector2.h"
#include "screens/missions/DailyMissionsButton.h"

namespace Tarvik {

class DailyMissionsTemplates {
public:
    static constexpr std::string_view kPlateTemplate = "UI/DailyMissions/DailyMissionPlate";

    // Safe to call again.
    static void RegisterTemplates();
    // The button, its badge and its countdown line, placed under `parent`.
    static DailyMissionsButton::Elements BuildButton(engine::ui::RectTransform* parent, engine::Vector2 anchor,
                                                     engine::Vector2 position);
};

} // namespace Tarvik
