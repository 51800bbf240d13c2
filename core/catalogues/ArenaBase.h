#pragma once
// What the floor knows of an arena: the component on the root of an object built from a
// world's arena template. The world catalogue answers it and the meta-game keeps it; the
// battle's Arena derives from it and carries the battlefield itself.
#include "engine/core/World.h"

namespace Tarvik {

class ArenaBase : public engine::Component {};

} // namespace Tarvik
