#pragma once
// The battlefield of a match. Arena objects are built from templates by the asset database;
// the battlefield itself (spawn spots, limits, leaves colour) is still to be written.
#include "engine/core/World.h"

namespace Tarvik {

class Arena : public engine::Component {};

} // namespace Tarvik
