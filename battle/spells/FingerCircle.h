#pragma once
// The spell circle a side drags over the arena: the units of that side that touch it are
// selected for the spell being placed. Its templates "FingerCircle" (the human's) and
// "FingerCircleAI" carry the tag "Finger" and a trigger circle of radius 1, scaled by the
// spell's cast radius.
#include <string>

#include "engine/core/Component.h"

namespace Tarvik {

class FingerCircle : public engine::Component {
public:
    static inline const std::string kTag = "Finger";
    static constexpr float kBaseRadius = 1.0f;

    int PlayerIndex = 0;

    // Registers "FingerCircle" and "FingerCircleAI".
    static void RegisterTemplates();
};

} // namespace Tarvik
