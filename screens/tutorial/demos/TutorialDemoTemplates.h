#pragma once
// The three demonstrations as object templates a tutorial popup holds:
//   "Tutorial/Demos/VictoryConditions"  (TutoriaVictoryConditionsScript)
//   "Tutorial/Demos/Eating"             (TutorialAnimationEatingScript)
//   "Tutorial/Demos/Inheritance"        (TutorialAnimationInheritanceScript)
// Each is a UI rectangle of kSize canvas units (anchored and pivoted on its centre) with a
// backdrop and ground, a world view of the demonstration layer, the ground's and walls'
// colliders, the spawn points in world units from its centre, and the script. To put one in
// a popup, instantiate it and parent it into the popup's panel:
//   engine::GameObject* demo = engine::Resources::Instantiate(TutorialDemoTemplates::kEating);
//   engine::ui::RectTransform::Require(demo)->SetParent(panel);   // then place it
// The units are drawn in the UI's order by the world view, so they show over the panel and
// under whatever the popup draws after the demonstration. When the popup is destroyed, the
// demonstration and every unit it made go with it.
#include "engine/core/Vector2.h"

namespace Tarvik {

class TutorialDemoTemplates {
public:
    static constexpr const char* kVictoryConditions = "Tutorial/Demos/VictoryConditions";
    static constexpr const char* kEating = "Tutorial/Demos/Eating";
    static constexpr const char* kInheritance = "Tutorial/Demos/Inheritance";

    static constexpr engine::Vector2 kSize{800, 520};
    // World units shown above and below the centre, and the ground's top below the centre.
    static constexpr float kViewSize = 3.25f;
    static constexpr float kGroundTop = -2.2f;

    // Registers the three templates and the units they use; safe to call again.
    static void RegisterAll();
};

} // namespace Tarvik
