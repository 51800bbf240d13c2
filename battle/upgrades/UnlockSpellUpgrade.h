#pragma once
// Adds a spell to the side, with fresh spell data; the catalogue's callback then gives it
// its cost and cast radius.
#include "battle/upgrades/Upgrade.h"

namespace Tarvik {

class UnlockSpellUpgrade : public Upgrade {
public:
    SpellID m_spellId = SpellID::Offspring;

    std::string_view ClassName() const override { return "UnlockSpellUpgrade"; }
    void ApplyToLocalSettings() const override;

    static KeyInfo GetSpellIdKey(UpgradeID id);
    // A spell already held keeps its data and the callback is not raised again.
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);

protected:
    void ReadFields(const AssetJson::Json& json, std::string_view asset) override;
};

} // namespace Tarvik
