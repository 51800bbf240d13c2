#pragma once
// The information card of a creature type (the information popup, the shop): the menu model
// in the human's colours, the description and the summed power, attack and defence up to a
// level. Each text is optional.
#include "core/catalogues/QuogRaceID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class InfoQuogCard : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::ui::Text> m_descriptionText;
    engine::Ref<engine::GameObject> m_quogContainer;
    engine::Ref<engine::ui::Text> m_powerText;
    engine::Ref<engine::ui::Text> m_attackText;
    engine::Ref<engine::ui::Text> m_defenceText;

    void Setup(QuogRaceID quogRaceId, int quogLevel);
    void SetBattleParams(QuogRaceID quogRaceId, int currentLevel);
};

} // namespace Tarvik
