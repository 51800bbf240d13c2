#pragma once
// The side's first unit starts this many size steps up (set, not added).
#include <cstdint>

#include "battle/upgrades/Upgrade.h"

namespace Tarvik {

class AdditionalSizesStartUpgrade : public Upgrade {
public:
    int32_t m_sizes = 0;

    std::string_view ClassName() const override { return "AdditionalSizesStartUpgrade"; }
    void ApplyToLocalSettings() const override;

    static KeyInfo GetSizesKey(UpgradeID id);
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);

protected:
    void ReadFields(const AssetJson::Json& json, std::string_view asset) override;
};

} // namespace Tarvik
