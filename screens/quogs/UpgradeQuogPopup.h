#pragma once
// Shown right after an upgrade: what the new level brought, a power card, an upgrade card or
// both, under a title that says which.
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/LevelUpgradeEntry.h"
#include "core/catalogues/QuogRaceID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {

class UpgradeQuogPopup : public SimplePopup {
public:
    static constexpr const char* kOneUpgradeWarning = "Currently we should be supporting just one upgrade for each level";

    // Editor values.
    std::string m_onlyPowerTitle;
    std::string m_onlySkillTitle;
    std::string m_powerSkillTitle;
    std::string m_powerUpradeDescription;
    engine::Ref<engine::ui::Text> m_popupTitle;
    engine::Ref<engine::GameObject> m_powerUnlockCard;
    engine::Ref<engine::ui::Text> m_newPowerAmount;
    engine::Ref<engine::ui::Text> m_newPowerDescription;
    engine::Ref<engine::GameObject> m_spellUnlockCard;
    engine::Ref<engine::ui::Text> m_title;
    engine::Ref<engine::ui::Text> m_description;
    engine::Ref<engine::ui::Image> m_spellIcon;
    engine::Ref<engine::GameObject> m_arrow;

    // `upgrades` is the new level's entry, or none; the type is not used.
    void Setup(const std::optional<LevelUpgradeEntry>& upgrades, QuogRaceID quogRaceID);
    bool SetupPowerIncrease(const std::optional<LevelUpgradeEntry>& upgrades);
    bool SetupSpell(const std::vector<UpgradeID>& upgradesIds);
    // Horizontally centred; the vertical place stays.
    static void Center(engine::GameObject* card);
};

} // namespace Tarvik
