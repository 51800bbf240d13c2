/*
 * Hands out opponent nicknames from a fixed table. The plain draw picks from the whole table; the
 * other first filters out the taken names and falls back to the plain draw when none remain. Both
 * consume one number from the shared generator.
 */
#include "battle/matchmaking/PlayerNames.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Tarvik {

// The size is fixed by kCount, so the two change together: surplus names fail to compile, while
// missing ones would leave empty entries that can be drawn. Reordering changes which name a given
// random number yields.
const std::array<std::string_view, PlayerNames::kCount> PlayerNames::s_names = {
    "QUOGZILLA", "BLOBINATOR", "GOOMASTER", "SLIMEBALL", "JELLYBEAN", "OOZEMAN", "SQUISHY", "WOBBLER",
    "BLOOPER", "SPLATTER", "GLOBULE", "MUSHROOM", "DRIPPY", "GUMDROP", "MOSSBACK", "FUZZBALL", "BOUNCER",
    "ZIPPER", "MEGABLOB", "TINYTOT", "PICKLE", "NOODLE", "DUMPLING", "PUDDING", "MUFFIN", "NUGGET", "PEBBLE",
    "PRETZEL", "WAFFLE", "BISCUIT", "TINY YAK", "TINY LORD", "FOGGY SEAL", "FUZZY KING", "SLIME BOLT",
    "OOZE BEAN", "TINY TOAD", "MEGA PAW", "BIG OWL", "OOZE SEAL", "OOZE STAR", "SPLAT NEWT", "FOGGY ORCA",
    "DUSTY YAK", "BLOB BOSS", "SNAPPY PAW", "SLIME CLAW", "BLOB CLAW", "SLY CLAW", "GUMMY WOLF", "MISTY FANG",
    "RUSTY FOX", "GLOB CRAB", "LUCKY ROCK", "SLIME NEWT", "TINY FROG", "RUSTY MOON", "OOZE FOX", "DUSTY DUKE",
    "JELLY OWL", "JELLY CLAW", "GLOB DUKE", "LUCKY TOAD", "GLOB TOAD", "DRIP BAT", "TURBO LORD", "GOO STAR",
    "DRIP BEAR", "SLIME LORD", "JELLY FOX", "DUSTY LORD", "DRIP OWL", "MISTY MOON", "ZIPPY OWL", "RUSTY CLAW",
    "ZIPPY WOLF", "ZIPPY YAK", "WILD FROG", "ZIPPY BOLT", "MUSH OWL", "DUSTY ROCK", "BIG QUEEN", "TURBO SEAL",
    "TINY CLAW", "SLY DUKE", "FUZZY BOSS", "GUMMY NEWT", "FUZZY ORCA", "MISTY ROCK", "GOO KING", "BOLD KING",
    "BIG NEWT", "PUDDLE YAK", "SPIKY FROG", "ZIPPY CLAW", "MUSH KING", "ZIPPY SEAL", "BLOOP BUG",
    "FOGGY BOSS", "MISTY BUG", "SLY HERO", "MEGA ORCA", "FOGGY KING", "TINY CHAMP", "BIG CHIEF", "BOLD YAK",
    "DRIP ROCK", "BOLD DUKE", "SPIKY ORCA", "TURBO BOSS", "SLY CHAMP", "SPIKY MOON", "GUMMY DUKE",
    "DUSTY TOAD", "GUMMY KING", "GLOB SUN", "BLOOP CLAW", "TINY CHIEF", "GOO CHAMP", "GLOOP PAW", "MUSH ORCA",
    "GLOOP BAT", "DRIP YAK", "OOZE TOAD", "SPIKY HERO",
};

std::string PlayerNames::GetRandomName() {
    // The index stays inside the table only because the integer Range leaves out its upper bound.
    return std::string(s_names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kCount)))]);
}

std::string PlayerNames::GetRandomName(const std::vector<std::string>& taken) {
    // Views suffice here, because they point at string literals that live as long as the program.
    std::vector<std::string_view> free;
    for (std::string_view name : s_names)
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) free.push_back(name);
    // Guards the draw below against an empty range, where there would be no element to index.
    if (free.empty()) return GetRandomName();
    return std::string(free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))]);
}

} // namespace Tarvik
