/*
 * Keeps a blob's cached centre and validity, and finds its end units by x. The lookups rely on
 * Quogs being in ascending x and do not sort it themselves.
 */
#include "battle/ai/Blob.h"

#include <cmath>
#include <limits>

#include "battle/match/Helpers.h"
#include "battle/units/Quog.h"

namespace Tarvik {

Blob::Blob(std::vector<engine::Ref<Quog>> quogs, engine::Ref<Quog> biggest)
    : Quogs(std::move(quogs)), BiggestQuog(std::move(biggest)) {
    Refresh();
}

void Blob::Refresh() {
    m_center = Helpers::MedianQuogsPosition(Quogs);
    m_valid = true;
    // One missing unit makes the whole blob invalid, while an empty blob counts as valid.
    for (const engine::Ref<Quog>& unit : Quogs)
        if (!unit) {
            m_valid = false;
            break;
        }
}

Quog* Blob::LeftmostQuog() const { return Quogs.empty() ? nullptr : Quogs.back().Get(); }

Quog* Blob::RightmostQuog() const { return Quogs.empty() ? nullptr : Quogs.front().Get(); }

namespace {
float DistanceTo(const Quog* unit, float x) {
    return unit ? std::fabs(unit->XCoord() - x) : std::numeric_limits<float>::infinity();
}
} // namespace

Quog* Blob::NearestQuogToOrdinate(float x, bool checkOnlyOneSide, CastingSide castingSide, float& distance) const {
    if (checkOnlyOneSide) {
        Quog* unit = QuogOfSide(castingSide);
        distance = DistanceTo(unit, x);
        return unit;
    }
    Quog* left = LeftmostQuog();
    Quog* right = RightmostQuog();
    const float leftDistance = DistanceTo(left, x);
    const float rightDistance = DistanceTo(right, x);
    // Just the two end units compete. For units at x 2, 5 and 9 and a query at 4, the distances
    // are 2 and 5, so the unit at 2 wins although the one at 5 is nearer. If both ends are gone,
    // the result is null with an infinite distance.
    if (leftDistance < rightDistance) {
        distance = leftDistance;
        return left;
    }
    distance = rightDistance;
    return right;
}

} // namespace Tarvik
