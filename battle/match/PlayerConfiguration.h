#pragma once
// What one side's creature type can do in a match at its level: its spells with their
// mana cost and cast radius, the mana maximum and the start bonuses. Built by the creature
// catalogue through the upgrades; the side that asked for it owns it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "battle/spells/SpellData.h"
#include "battle/spells/SpellID.h"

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

    // Spell strength multipliers. Nothing sets them yet, so they keep their start value.
    float GetGrowSpellMultipler() const { return m_growSpellMultiplier; }
    float GetShrinkSpellMultipler() const { return m_shrinkSpellMultiplier; }
    float GetJumpSpellMultipler() const { return m_jumpSpellMultiplier; }
    int32_t GetSubdivideSpellMultipler() const { return m_subdivideSpellMultiplier; }

private:
    SpellData* Find(SpellID spell);
    const SpellData* Find(SpellID spell) const;

    std::vector<std::pair<SpellID, SpellData>> m_spells; // insertion order
    bool m_fullManaStart = false;
    int32_t m_maxManaPoints = 10;
    int32_t m_additionalSizesStart = 0;
    float m_growSpellMultiplier = 1;
    float m_shrinkSpellMultiplier = 1;
    float m_jumpSpellMultiplier = 1;
    int32_t m_subdivideSpellMultiplier = 1;
};

} // namespace Tarvik
