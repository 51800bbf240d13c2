#pragma once
// The developer sandbox's controller ("SandboxScene", debug builds): pick any arena, add
// players of any creature type by dragging them onto the players panel, drop their units
// anywhere, make one of them human, set the others' behaviour and cast any spell for the
// human. The scene's match controller starts no match of its own; the players are made here.
//
// While a sandbox exists, `Sandbox::instance()` is set and the battle changes its rules on it:
// no match set-up and no win rules, players without a first unit and with an Aggressive agent,
// every unit selectable and free casts for the human, spawned units in their player's looks,
// the sandbox arena's leaves colour, no eating events, idle animations and a free camera.
//
// [SECTION] lists  [SECTION] players  [SECTION] dragging  [SECTION] settings and human
// [SECTION] spells  [SECTION] scene buttons  [SECTION] lifetime
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/SpellID.h"
#include "core/catalogues/WorldID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "battle/sandbox/SandboxDraggedObject.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace Tarvik {

class Arena;
class CamController;
class NavigationTab;
class PlayerManager;
class Quog;
class SandboxPlayerManager;
class SandboxQuogSettings;

class Sandbox : public engine::Component {
public:
    static constexpr const char* kSceneName = "SandboxScene";
    // One physics layer per player: no more players than that.
    static constexpr int kMaxPlayers = 5;
    static constexpr const char* kArenaItemTemplate = "Sandbox/ArenaItem";
    static constexpr const char* kQuogItemTemplate = "Sandbox/QuogItem";
    static constexpr const char* kSpellItemTemplate = "Sandbox/SpellItem";
    static constexpr const char* kPlayerSlotTemplate = "Sandbox/PlayerSlot";
    static constexpr const char* kDraggedObjectTemplate = "Sandbox/DraggedObject";

    // Set while the sandbox's controller exists.
    static Sandbox* instance() { return s_instance.Get(); }

    // The scene's pieces; any may be missing (the tests build the controller alone).
    struct Layout {
        NavigationTab* navigationTab = nullptr;
        engine::ui::ScrollRect* scroll = nullptr;
        engine::ui::RectTransform* scrollContainer = nullptr;
        engine::Transform* arenaContainer = nullptr;
        CamController* cameraController = nullptr;
        engine::ui::RectTransform* canvas = nullptr;
        engine::ui::ScrollRect* playersScroll = nullptr;
        engine::ui::RectTransform* playersManagersContainer = nullptr;
        SandboxQuogSettings* quogSettings = nullptr;
        engine::ui::Button* bootButton = nullptr;
    };
    // Builds the tab bar ("Arenas", "Quogs", "Spells"), shows the arenas and hides the settings.
    void Setup(const Layout& layout);

    // [SECTION] lists
    // 0 arenas, 1 creature types, 2 spells.
    void ChooseTab(int tab);
    void SelectArena(WorldID world, int index);
    // The arena chosen last (the copy in the scene); none before the first choice.
    Arena* arena() const { return m_arena.Get(); }

    // [SECTION] players
    // Adds a computer player of the type at level 0 under the lowest free index, held by the
    // slot (none: the panel's empty last slot, added when there is none), and answers the
    // index; -1, with a log line, when all five are in use.
    int OnPlayerManagerCreated(QuogRaceID race, SandboxPlayerManager* slot = nullptr);
    // Retypes a player: its units killed, level 0, the type's looks, an Aggressive agent.
    void OnPlayerManagerChanged(int index, QuogRaceID race);
    // One unit of the player at the world point; nothing, with a log line, before an arena is
    // chosen or for an index without a player.
    Quog* CreateQuog(int index, engine::Vector2 worldPoint);
    // The players, by index.
    PlayerManager* Player(int index) const;
    std::vector<int> PlayerIndices() const;
    SandboxPlayerManager* Slot(int index) const;
    // Every slot of the panel, empty ones included, in panel order.
    std::vector<SandboxPlayerManager*> Slots() const;
    // The lowest index no player holds; -1 when all are taken.
    int NextFreeIndex() const;

    // [SECTION] dragging
    void StartSelection(QuogRaceID race);
    void StartCreation(SandboxPlayerManager* slot);
    // The token follows the pointer (screen point).
    void Drag(engine::Vector2 screenPoint);
    // Ends any drag. A unit token over the arena drops its unit there first.
    void EndDragging(std::optional<engine::Vector2> dropScreenPoint = std::nullopt);
    SandboxDraggedObject::Type CurrentDragType() const;
    SandboxDraggedObject* GetSandboxDraggedObject() const { return m_draggedObject.Get(); }
    // The players panel: a creature token coming in opens an empty slot at the end; going out
    // or dropped outside every slot, an empty last slot goes again.
    void OnPlayerManagerPointerEnter();
    void OnPlayerManagerPointerExit();
    void OnPlayerManagerDrop();

    // [SECTION] settings and human
    // Opens, switches or closes the settings panel.
    void OnQuogSettingsRequest(int index);
    // Kills the player's units, then removes its slot and the player; hides the settings.
    void OnDeletingRequested();
    void OnKillAllRequested();
    // At most one human: the others become Aggressive computer players.
    void OnHumanValueChanged(int index, bool human, int behaviour);
    int humanIndex = -1;

    // [SECTION] spells
    // The human places the spell's circle at the world point; false (logged) without a human
    // or before an arena is chosen.
    engine::GameObject* PlaceSpellCircle(SpellID spell, engine::Vector2 worldPoint);
    // Casts where the circle is, with its scale, and destroys it.
    bool CastSpellCircle(SpellID spell, engine::GameObject* circle);

    // [SECTION] scene buttons
    void OnBGTouch();
    void OnBGTouchUp();
    void OnBootSceneButtonPressed();

    // Whether the object is the touch surface over the arena (not a panel).
    static bool IsArenaBackground(const engine::GameObject* object);
    // The world point under a screen point (the main camera's), z dropped.
    static engine::Vector2 WorldPointOf(engine::Vector2 screenPoint);

protected:
    // [SECTION] lifetime
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearList();
    engine::GameObject* AddListItem(const char* templatePath);
    void ShowArenas();
    void ShowQuogs();
    void ShowSpells();
    SandboxPlayerManager* AddEmptySlot();
    void RemoveLastEmptySlot();
    void ScrollPlayersToBottom();
    void KillPlayer(PlayerManager* player) const;

    static inline engine::Ref<Sandbox> s_instance;
    engine::Ref<NavigationTab> m_navigationTab;
    engine::Ref<engine::ui::ScrollRect> m_scroll;
    engine::Ref<engine::ui::RectTransform> m_scrollContainer;
    engine::Ref<engine::GameObject> m_arenaContainer;
    engine::Ref<CamController> m_cameraController;
    engine::Ref<engine::ui::RectTransform> m_canvas;
    engine::Ref<engine::ui::ScrollRect> m_playersScroll;
    engine::Ref<engine::ui::RectTransform> m_playersManagersContainer;
    engine::Ref<SandboxQuogSettings> m_quogSettings;
    engine::Ref<Quog> m_lastPlayerQuog;
    engine::Ref<SandboxDraggedObject> m_draggedObject;
    std::map<int, engine::Ref<SandboxPlayerManager>> m_playersManagers;
    std::vector<engine::Ref<SandboxPlayerManager>> m_slots; // panel order
    engine::Ref<Arena> m_arena;
    std::vector<engine::Subscription> m_tabClicks;
    engine::Subscription m_bootClick;
};

} // namespace Tarvik
