#pragma once
// An arena of the sandbox's arena list: pressing it builds that arena.
#include <vector>

#include "core/catalogues/WorldID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine::ui {
class Text;
}

namespace Tarvik {

class SandboxArenaUIContainer : public engine::Component {
public:
    void Bind(engine::ui::Text* worldLabel, engine::ui::Text* arenaLabel);
    // Labels the item and makes it build that arena when pressed.
    void Setup(WorldID world, int arenaIndex);
    WorldID worldId() const { return m_worldId; }
    int arenaIndex() const { return m_arenaIndex; }

private:
    engine::Ref<engine::ui::Text> m_worldLabel;
    engine::Ref<engine::ui::Text> m_arenaLabel;
    WorldID m_worldId = WorldID::Undefined;
    int m_arenaIndex = 0;
    engine::Subscription m_click;
};

} // namespace Tarvik
