/*
 * Keeps one side's spells in a small insertion-ordered list and answers questions about their
 * cost, radius and multiplier. The spell accessors go through Find, so a spell that is not held
 * yields a neutral value on reading and is ignored on writing. Setters therefore work only after
 * AddSpellData has added the spell.
 */
#include "core/catalogues/PlayerConfiguration.h"

#include <cmath>

#include "core/util/U.h"

namespace Tarvik {

// The pointer leads into the vector's storage, so it must not be kept across AddSpellData, which
// may reallocate.
SpellData* PlayerConfiguration::Find(SpellID spell) {
    for (auto& [id, data] : m_spells)
        if (id == spell) return &data;
    return nullptr;
}

const SpellData* PlayerConfiguration::Find(SpellID spell) const {
    for (const auto& [id, data] : m_spells)
        if (id == spell) return &data;
    return nullptr;
}

bool PlayerConfiguration::AddSpellData(SpellID spell, SpellData data) {
    // This check keeps ids unique, which lets Find stop at the first match.
    if (HasSpell(spell)) {
        U::LogError("The spell " + U::Text(spell) + " is already held by this configuration; its data is kept");
        return false;
    }
    m_spells.emplace_back(spell, data);
    return true;
}

std::vector<SpellID> PlayerConfiguration::GetSpellIds() const {
    std::vector<SpellID> ids;
    ids.reserve(m_spells.size());
    for (const auto& entry : m_spells) ids.push_back(entry.first);
    return ids;
}

bool PlayerConfiguration::HasSpell(SpellID spell) const { return Find(spell) != nullptr; }

int32_t PlayerConfiguration::GetSpellManaCost(SpellID spell) const {
    const SpellData* data = Find(spell);
    // A held spell that costs 0 gives the same answer; HasSpell tells the two apart.
    return data ? data->manaCost : 0;
}

float PlayerConfiguration::GetSpellCastRadius(SpellID spell) const {
    const SpellData* data = Find(spell);
    return data ? data->castRadius : 0.0f;
}

void PlayerConfiguration::SetSpellManaCost(SpellID spell, int32_t cost) {
    if (SpellData* data = Find(spell)) data->manaCost = cost;
}

void PlayerConfiguration::SetSpellCastRadius(SpellID spell, float radius) {
    if (SpellData* data = Find(spell)) data->castRadius = radius;
}

float PlayerConfiguration::MultiplierOf(SpellID spell) const {
    const SpellData* data = Find(spell);
    // 1 leaves a product unchanged, so a caller can multiply without asking first whether the
    // spell is held.
    return data ? data->multiplier : 1.0f;
}

void PlayerConfiguration::SetMultiplierOf(SpellID spell, float multiplier) {
    if (SpellData* data = Find(spell)) data->multiplier = multiplier;
}

float PlayerConfiguration::GetGrowSpellMultipler() const { return MultiplierOf(SpellID::Grow); }
float PlayerConfiguration::GetShrinkSpellMultipler() const { return MultiplierOf(SpellID::Shrink); }
float PlayerConfiguration::GetJumpSpellMultipler() const { return MultiplierOf(SpellID::Jump); }
int32_t PlayerConfiguration::GetSubdivideSpellMultipler() const {
    // The data holds a float, so it is rounded and not cut off: 2.9999 gives 3, where a plain cast
    // would give 2.
    return static_cast<int32_t>(std::lround(MultiplierOf(SpellID::Subdivide)));
}

void PlayerConfiguration::SetGrowSpellMultipler(float multiplier) { SetMultiplierOf(SpellID::Grow, multiplier); }
void PlayerConfiguration::SetJumpSpellMultipler(float multiplier) { SetMultiplierOf(SpellID::Jump, multiplier); }
void PlayerConfiguration::SetSubdivideSpellMultipler(int32_t multiplier) {
    SetMultiplierOf(SpellID::Subdivide, static_cast<float>(multiplier));
}

} // namespace Tarvik
