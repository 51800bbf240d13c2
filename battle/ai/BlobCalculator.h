#pragma once
// Groups a side's units into blobs along the ground and keeps every side's last grouping
// (the AI-wide cache the enemy queries read). Other sides' lists stay as they were grouped
// last; the human's list is regrouped whenever a computer side groups its own.
#include <map>
#include <memory>
#include <vector>

#include "battle/ai/Blob.h"

namespace Tarvik {

class PlayerManager;

class BlobCalculator {
public:
    using BlobList = std::vector<std::shared_ptr<Blob>>;

    // Neighbours further apart than this (in x) start a new blob; exactly this far stays one.
    static inline float MinimumBlobDistance = 4.0f;  // NOLINT(readability-identifier-naming): an established name

    // Sorts the side's AliveQuogs in place by x, cuts them into blobs, stores the list under
    // the side's index, then sorts every cached list by centre y (lowest first) and answers
    // the side's list. A computer side first regroups the human (outside the sandbox).
    static BlobList Compute(PlayerManager* player);
    // Regroups the side at index 0 under index 0.
    static void CalculateHumanBlobs();
    // Every valid blob of every other side's cached list, in cache order.
    static BlobList GetAllEnemyBlobs(int playerIndex);
    // Starts from the first blob of player 1's list (for index 0) or player 0's, then keeps
    // the nearest blob below `b` (left) or above it (not left) among every other side's list,
    // valid or not. None when that starting list is empty or absent.
    static std::shared_ptr<Blob> GetNearestEnemyBlob(int playerIndex, const Blob& b, bool left);
    // Forgets every cached list; the match controller calls it when a match starts.
    static void Initialize();
    // The cache, created on first use.
    static std::map<int, BlobList>& AllBlobs();

private:
    static BlobList ComputeFor(PlayerManager* player, bool regroupHuman);
    static inline std::unique_ptr<std::map<int, BlobList>> s_allBlobs;
};

} // namespace Tarvik
