/*
 * Gives each creature type a fixed number and a matching text name, so code can pass between the
 * enum and its spelling in settings.
 */
#pragma once
// Creature types. Settings and saved keys spell them by member name.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class QuogRaceID : int32_t {
    Origin = 0,
    Virus = 1,
    Blob = 2,
    Carnivorous = 3,
    Turtle = 4,
    Splitter = 5,
    Balloon = 6,
    Hover = 7,
    Frozen = 8,
    Poisonous = 9,
    Smog = 10,
    Glutton = 11,
    Spike = 12,
    Ghost = 13,
};

} // namespace Tarvik

// Each member stands beside its text, so a member added above needs its own pair here.
ENGINE_ENUM_NAMES(Tarvik::QuogRaceID, {Origin, "Origin"}, {Virus, "Virus"}, {Blob, "Blob"},
                  {Carnivorous, "Carnivorous"}, {Turtle, "Turtle"}, {Splitter, "Splitter"},
                  {Balloon, "Balloon"}, {Hover, "Hover"}, {Frozen, "Frozen"}, {Poisonous, "Poisonous"},
                  {Smog, "Smog"}, {Glutton, "Glutton"}, {Spike, "Spike"}, {Ghost, "Ghost"})
