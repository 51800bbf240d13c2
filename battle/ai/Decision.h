#pragma once
// One thing the agent could do: cast a spell at one end of one of its blobs.
#include <functional>
#include <memory>

#include "battle/ai/Blob.h"
#include "battle/ai/CastingSide.h"
#include "core/catalogues/SpellID.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class Quog;

class Decision {
public:
    Decision() = default;
    Decision(std::shared_ptr<Blob> b, CastingSide side, SpellID spell)
        : blob(std::move(b)), castingSide(side), spellId(spell) {}

    // Shared with the grouping pass's list, so every decision on a blob sees the same one.
    std::shared_ptr<Blob> blob;
    CastingSide castingSide = CastingSide::Left;
    SpellID spellId = SpellID::Offspring;
    float score = 0;

    // score = max(0, score + x); a NaN sum counts as 0.
    void AddScore(float x);
    // blob.RightmostQuog for Right, blob.LeftmostQuog for Left; none without a blob.
    Quog* GetQuogFromCastingSide() const;
    // That unit's x (0 without one).
    float GetCastingX() const;
    // Where the spell circle goes: the unit nearest the casting side that `actsOn` accepts
    // (a blob's end unit may be one the spell turns away, while a bigger one sits inside),
    // the casting side's unit when none does, the origin without a blob.
    engine::Vector2 GetCastingPoint(const std::function<bool(const Quog&)>& actsOn = {}) const;
};

} // namespace Tarvik
