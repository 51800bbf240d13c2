#pragma once
// What one side's creature type can do in a match at its level: its spells with their
// mana cost and cast radius, the mana maximum and the start bonuses. Built by the creature
// catalogue through the upgrades; the side that asked for it owns it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/catalogues/SpellData.h"
#include "core/catalogues/SpellID.h"

namespace Tarvik {

class PlayerConfiguration {
public:
    PlayerConfiguration() = default;
    // The builder's callback points back at this object, so it stays where it was made.
    PlayerConfiguration(const PlayerConfiguration&) = delete;
    PlayerConfiguration& operator=(const PlayerConfiguration&) = delete;

    // Raised by a spell-unlocking upgrade right after it added the spell; may be empty.
    std::function<void(SpellID)> onSpellUnlocked;

    // Adds a spell at the end of the held list. A spell already held keeps its data and
    // the answer is false (logged): unlocking it twice must not undo later upgrades.
    bool AddSpellData(SpellID spell, SpellData data);
    // The held spells in the order they were added.
    std::vector<SpellID> GetSpellIds() const;
    bool HasSpell(SpellID spell) const;

    // 0 when the spell is not held.
    int32_t GetSpellManaCost(SpellID spell) const;
    float GetSpellCastRadius(SpellID spell) const;
    // Ignored when the spell is not held.
    void SetSpellManaCost(SpellID spell, int32_t cost);
    void SetSpellCastRadius(SpellID spell, float radius);

    void FullManaStart() { m_fullManaStart = true; }
    bool IsFullManaStart() const { return m_fullManaStart; }
    int32_t GetMaxManaPoints() const { return m_maxManaPoints; }
    int32_t GetAdditionalSizesStart() const { return m_additionalSizesStart; }
    void SetAdditionalSizesStart(int32_t sizes) { m_additionalSizesStart = sizes; }

    // The multiplier of the held spell's data; 1 when the spell is not held.
    float GetGrowSpellMultipler() const;
    float GetShrinkSpellMultipler() const;
    float GetJumpSpellMultipler() const;
    int32_t GetSubdivideSpellMultipler() const;
    // Set on the held spell's data; ignored when the spell is not held. The Shrink
    // multiplier has no setter: it keeps its spell data's start value.
    void SetGrowSpellMultipler(float multiplier);
    void SetJumpSpellMultipler(float multiplier);
    void SetSubdivideSpellMultipler(int32_t multiplier);

private:
    SpellData* Find(SpellID spell);
    const SpellData* Find(SpellID spell) const;
    float MultiplierOf(SpellID spell) const;
    void SetMultiplierOf(SpellID spell, float multiplier);

    std::vector<std::pair<SpellID, SpellData>> m_spells; // insertion order
    bool m_fullManaStart = false;
    int32_t m_maxManaPoints = 10;
    int32_t m_additionalSizesStart = 0;
};

} // namespace Tarvik
