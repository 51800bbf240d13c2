/*
 * Labels one list item and ties its button to one arena of one world. Bind comes before Setup,
 * because Setup writes the texts once and skips labels that are not set.
 */
#include "battle/sandbox/SandboxArenaUIContainer.h"

#include "battle/sandbox/Sandbox.h"
#include "core/catalogues/WorldSettings.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarvik {
namespace {
// The template's own name: its path less the folder of arenas ("LevelOne/0").
std::string ArenaName(WorldID world, int index) {
    const auto arena = LocalSettings::GetObjectTemplate(WorldSettings::GetArenasArenaKey(world, index));
    if (!arena) return "arena " + std::to_string(index);
    const std::string& path = arena->path;
    // Cuts at the first slash only: "Arenas/LevelOne/0" gives "LevelOne/0", and a path without a
    // slash is kept whole.
    const size_t slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

void SandboxArenaUIContainer::Bind(engine::ui::Text* worldLabel, engine::ui::Text* arenaLabel) {
    m_worldLabel = worldLabel;
    m_arenaLabel = arenaLabel;
}

void SandboxArenaUIContainer::Setup(WorldID world, int arenaIndex) {
    m_worldId = world;
    m_arenaIndex = arenaIndex;
    if (engine::ui::Text* label = m_worldLabel.Get()) label->SetText(LocalSettings::GetString(WorldSettings::GetStageNameKey(world)));
    if (engine::ui::Text* label = m_arenaLabel.Get()) label->SetText(ArenaName(world, arenaIndex));
    if (auto* button = GetComponent<engine::ui::Button>())
        m_click = button->onClick().AddListener([this] {
            // The world and index are read from the members at the press, so the item follows the
            // latest Setup.
            if (Sandbox* sandbox = Sandbox::instance()) sandbox->SelectArena(m_worldId, m_arenaIndex);
        });
}

} // namespace Tarvik
