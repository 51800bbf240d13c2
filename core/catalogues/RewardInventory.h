#pragma once
// The reward catalogue: the pack of each game item id. Read from the asset database.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/RewardPack.h"

namespace Tarvik {

struct RewardEntry {
    // The purchase module's game item id.
    std::string gameItemID;
    std::shared_ptr<const RewardPack> rewardPack;
};

struct RewardInventory {
    std::vector<RewardEntry> rewardPacks;

    // The pack of the first entry of exactly that id; none when there is none.
    std::shared_ptr<const RewardPack> FindItemWithID(std::string_view gameID) const;

    // Each entry names its pack by resource path. A missing inventory (logged) answers an
    // empty one; an entry whose pack is missing is logged and left out.
    static RewardInventory Load(std::string_view path);
};

} // namespace Tarvik
