#pragma once
// A run of one side's units along the ground, grouped by BlobCalculator.
//
// Beware the side names: `LeftmostQuog` is the unit with the LARGEST x (the last of the run)
// and `RightmostQuog` the one with the smallest x (the first). The agent relies on exactly
// this pairing.
#include <vector>

#include "battle/ai/CastingSide.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class Quog;

class Blob {
public:
    Blob() = default;
    // `quogs` in ascending x. The centre and validity are taken at once.
    Blob(std::vector<engine::Ref<Quog>> quogs, engine::Ref<Quog> biggest);

    std::vector<engine::Ref<Quog>> Quogs; // ascending x
    engine::Ref<Quog> BiggestQuog;

    int NumQuogs() const { return static_cast<int>(Quogs.size()); }
    // Mean position of the units (Helpers::MedianQuogsPosition) as of the last Refresh: the
    // grouping pass refreshes every cached blob once per think, so a think reads each centre
    // once instead of once per decision and sensor.
    engine::Vector2 Center() const { return m_center; }
    // No unit of the list has been destroyed, as of the last Refresh (destruction happens at
    // the end of a frame, never inside a think).
    bool IsValid() const { return m_valid; }
    // Recomputes the centre and validity from the units now.
    void Refresh();

    // The last unit (largest x); none for an empty blob.
    Quog* LeftmostQuog() const;
    // The first unit (smallest x); none for an empty blob.
    Quog* RightmostQuog() const;
    // RightmostQuog for Right, LeftmostQuog for Left.
    Quog* QuogOfSide(CastingSide side) const { return side == CastingSide::Right ? RightmostQuog() : LeftmostQuog(); }
    // With checkOnlyOneSide, the unit of `castingSide` and its |x distance|; otherwise the
    // nearer of LeftmostQuog and RightmostQuog (RightmostQuog on a tie). None, with an
    // infinite distance, when that unit is gone.
    Quog* NearestQuogToOrdinate(float x, bool checkOnlyOneSide, CastingSide castingSide, float& distance) const;

private:
    engine::Vector2 m_center;
    bool m_valid = true;
};

} // namespace Tarvik
