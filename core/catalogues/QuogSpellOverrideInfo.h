#pragma once
// The nightmare variant of a creature type. Either list may be missing from an asset,
// which is reported when the type is flattened.
#include <optional>
#include <vector>

#include "core/catalogues/LevelUpgradeEntry.h"
#include "core/catalogues/SpellManaCost.h"

namespace Tarvik {

struct QuogSpellOverrideInfo {
    std::optional<std::vector<LevelUpgradeEntry>> levelUpgradeEntries;
    std::optional<std::vector<SpellManaCost>> manaCosts;
};

} // namespace Tarvik
