#pragma once
// The saved progress record: per world the trophies and matches, per creature type its level.
// Stored under "PlayerProgressData" as compact JSON of the fields below, in declaration
// order, with enums as integers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/WorldID.h"

namespace Tarvik {

struct WorldProgressEntry {
    // Catalogue position of the world when the entry was made.
    int32_t worldIndex = 0;
    // Capped at the world's complete trophies; losses may take it below zero.
    int32_t trophiesWon = 0;
    WorldID worldId = WorldID::Undefined;
    // Matches credited to this world, tutorial matches included.
    int32_t matchesPlayed = 0;
    // The previous world's matchesPlayed when it was completed; 0 until then.
    int32_t matchesUntilUnlocking = 0;

    friend bool operator==(const WorldProgressEntry&, const WorldProgressEntry&) = default;
};

struct QuogProgressEntry {
    QuogRaceID quogRaceId = QuogRaceID::Origin;
    // -1 locked, 0 unlocked, 1 and above upgraded.
    int32_t quogLevel = 0;

    bool IsUnlocked() const { return quogLevel >= 0; }
    friend bool operator==(const QuogProgressEntry&, const QuogProgressEntry&) = default;
};

struct PlayerProgressData {
    // One per world, in catalogue order.
    std::vector<WorldProgressEntry> worldProgressEntries;
    // One per creature type.
    std::vector<QuogProgressEntry> quogProgressEntries;

    std::string ToJson() const;
    // Unknown fields are ignored and missing ones keep their defaults. Anything else that
    // does not fit (not JSON, another shape, a field of the wrong type, an enum number that
    // names no member) answers none and says why in `error`.
    static std::optional<PlayerProgressData> FromJson(std::string_view text, std::string* error = nullptr);
};

} // namespace Tarvik
