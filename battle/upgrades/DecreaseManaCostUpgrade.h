#pragma once
// Lowers a held spell's mana cost, never below 0.
#include <cstdint>

#include "battle/upgrades/Upgrade.h"

namespace Tarvik {

class DecreaseManaCostUpgrade : public Upgrade {
public:
    SpellID m_spellId = SpellID::Offspring;
    int32_t m_decreasing = 0;

    std::string_view ClassName() const override { return "DecreaseManaCostUpgrade"; }
    void ApplyToLocalSettings() const override;

    static KeyInfo GetSpellIdKey(UpgradeID id);
    static KeyInfo GetDecreasingKey(UpgradeID id);
    // No effect on a spell that is not held yet.
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);

protected:
    void ReadFields(const AssetJson::Json& json, std::string_view asset) override;
};

} // namespace Tarvik
