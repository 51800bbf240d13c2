#pragma once
// The turtle's collision: nothing of its own; carrying it gives the unit the shell that the
// eating decision tests (a touch only on the top does not let the toucher eat it).
#include "battle/units/QuogCollision.h"

namespace Tarvik {

class TurtleQuogCollision : public QuogCollision {
public:
    bool HasShell() const override { return true; }
};

} // namespace Tarvik
