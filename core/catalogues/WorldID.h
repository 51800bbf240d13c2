/*
 * Gives each world a fixed number and a text name, with Undefined standing for no world.
 */
#pragma once
// Worlds. Settings and saved keys spell them by member name.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class WorldID : int32_t {
    // WorldSettings refuses an asset with this id and returns it from lookups that find nothing.
    Undefined = 0,
    TutorialWorld = 1,
    // The number runs one ahead of the name: LevelOne is 2 and LevelThirteen is 14.
    LevelOne = 2,
    LevelTwo = 3,
    LevelThree = 4,
    LevelFour = 5,
    LevelFive = 6,
    LevelSix = 7,
    LevelSeven = 8,
    LevelEight = 9,
    LevelNine = 10,
    LevelTen = 11,
    LevelEleven = 12,
    LevelTwelve = 13,
    LevelThirteen = 14,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::WorldID, {Undefined, "Undefined"}, {TutorialWorld, "TutorialWorld"},
                  {LevelOne, "LevelOne"}, {LevelTwo, "LevelTwo"}, {LevelThree, "LevelThree"},
                  {LevelFour, "LevelFour"}, {LevelFive, "LevelFive"}, {LevelSix, "LevelSix"},
                  {LevelSeven, "LevelSeven"}, {LevelEight, "LevelEight"}, {LevelNine, "LevelNine"},
                  {LevelTen, "LevelTen"}, {LevelEleven, "LevelEleven"}, {LevelTwelve, "LevelTwelve"},
                  {LevelThirteen, "LevelThirteen"})
