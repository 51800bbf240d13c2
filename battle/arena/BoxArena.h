#pragma once
// A plain arena for headless matches and tests: a flat ground between two walls, with the
// start spots spread evenly above the ground.
#include "battle/arena/Arena.h"

namespace Tarvik {

struct BoxArenaShape {
    float width = 40;     // inner width between the walls
    float wallHeight = 30;
    int spots = 4;
    float spotHeight = 1; // above the ground
    float friction = 0.4f;
};

// The ground's top is at y = 0, centred on x = 0; ground and walls are on the terrain layer.
Arena* BuildBoxArena(const BoxArenaShape& shape = {});

} // namespace Tarvik
