/*
 * Cuts a side's units into blobs by the gaps between them in x, and answers enemy queries from a
 * cache shared by all sides. ComputeFor stores the new list under the player's index, then
 * refreshes and re-sorts every cached list. The queries do no grouping, so a side not grouped
 * since Initialize is absent from their answers. The cache is static: lists last until they are
 * regrouped or cleared.
 */
#include "battle/ai/BlobCalculator.h"

#include <algorithm>
#include <utility>

#include "battle/ai/AIAgent.h"
#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"

namespace Tarvik {

std::map<int, BlobCalculator::BlobList>& BlobCalculator::AllBlobs() {
    if (!s_allBlobs) s_allBlobs = std::make_unique<std::map<int, BlobList>>();
    return *s_allBlobs;
}

// Blobs still held through shared pointers elsewhere outlive the clearing.
void BlobCalculator::Initialize() { AllBlobs().clear(); }

BlobCalculator::BlobList BlobCalculator::Compute(PlayerManager* player) { return ComputeFor(player, true); }

void BlobCalculator::CalculateHumanBlobs() {
    const GameManager* match = GameManager::Instance();
    // The false stops ComputeFor from regrouping the human again, which would recurse. Without a
    // match or a player 0, the cached list stays as it was.
    if (PlayerManager* human = match ? match->GetPlayerManager(0) : nullptr) ComputeFor(human, false);
}

BlobCalculator::BlobList BlobCalculator::ComputeFor(PlayerManager* player, bool regroupHuman) {
    if (!player) return {};
    // With every side computer-driven, index 0 is no human: regrouping it must not recurse.
    if (regroupHuman && !player->human() && player->index() != 0 && !AIAgent::SandboxRunning()) CalculateHumanBlobs();

    // Sort once on the x read once per unit; units already gone sink to the end.
    std::vector<std::pair<float, engine::Ref<Quog>>> byX;
    byX.reserve(player->AliveQuogs.size());
    size_t missing = 0;
    for (const engine::Ref<Quog>& unit : player->AliveQuogs) {
        if (unit)
            byX.emplace_back(unit->XCoord(), unit);
        else
            ++missing;
    }
    std::stable_sort(byX.begin(), byX.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    player->AliveQuogs.clear();
    for (const auto& entry : byX) player->AliveQuogs.push_back(entry.second);
    // Puts back one empty reference for each missing unit, so AliveQuogs keeps its length.
    player->AliveQuogs.resize(player->AliveQuogs.size() + missing);

    BlobList blobs;
    size_t start = 0;
    while (start < byX.size()) {
        // Each gap is measured from the previous unit, not from the start of the run, so a blob
        // can be much wider than the limit. With a limit of 4, units at x 0, 4, 8 and 13 give one
        // blob of three and one of a single unit.
        size_t end = start + 1;
        while (end < byX.size() && !(byX[end].first - byX[end - 1].first > MinimumBlobDistance)) ++end;
        std::vector<engine::Ref<Quog>> run;
        run.reserve(end - start);
        size_t biggest = start;
        for (size_t i = start; i < end; ++i) {
            run.push_back(byX[i].second);
            // Strictly greater, so among equals the unit with the smallest x stays the biggest.
            if (byX[i].second->sizeFactor() > byX[biggest].second->sizeFactor()) biggest = i;
        }
        blobs.push_back(std::make_shared<Blob>(std::move(run), byX[biggest].second));
        start = end;
    }

    std::map<int, BlobList>& all = AllBlobs();
    // Stored even when empty, which replaces the list of a side that has lost its units.
    all[player->index()] = blobs;
    // The refresh must come before the sort, which compares the cached centres.
    for (auto& [index, list] : all) {
        // Units of stale lists may have moved or died since: one refresh per pass.
        for (const std::shared_ptr<Blob>& blob : list) blob->Refresh();
        std::stable_sort(list.begin(), list.end(),
                         [](const std::shared_ptr<Blob>& a, const std::shared_ptr<Blob>& b) {
                             return a->Center().y < b->Center().y;
                         });
    }
    // Read back from the cache because the local list is still in x order, while the stored one is
    // now sorted by centre y.
    return all[player->index()];
}

BlobCalculator::BlobList BlobCalculator::GetAllEnemyBlobs(int playerIndex) {
    BlobList enemies;
    for (const auto& [index, list] : AllBlobs()) {
        if (index == playerIndex) continue;
        for (const std::shared_ptr<Blob>& blob : list)
            if (blob->IsValid()) enemies.push_back(blob);
    }
    return enemies;
}

std::shared_ptr<Blob> BlobCalculator::GetNearestEnemyBlob(int playerIndex, const Blob& b, bool left) {
    std::map<int, BlobList>& all = AllBlobs();
    const auto first = all.find(playerIndex == 0 ? 1 : 0);
    if (first == all.end() || first->second.empty()) return nullptr;
    // The lists are sorted by centre y, so this is the starting side's lowest blob. It is also the
    // answer when no other blob passes the test below.
    std::shared_ptr<Blob> best = first->second.front();
    float bestOffset = best->Center().y - b.Center().y;
    for (const auto& [index, list] : all) {
        if (index == playerIndex) continue;
        for (const std::shared_ptr<Blob>& blob : list) {
            const float d = blob->Center().y - b.Center().y;
            // Offsets are signed. For left, with b at y 10 and blobs at 4, 7 and 12, the start is
            // -6, then -3 replaces it and 2 is refused, so the blob at 7 is returned. A blob level
            // with b has offset 0 and cannot replace the start.
            if (left ? (bestOffset < d && d < 0) : (0 < d && d < bestOffset)) {
                best = blob;
                bestOffset = d;
            }
        }
    }
    return best;
}

} // namespace Tarvik
