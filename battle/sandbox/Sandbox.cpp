/*
 * Drives the sandbox scene: it fills the lists, builds the chosen arena, and turns drags, settings
 * and spell requests into calls on the match's players. Two collections describe the panel:
 * m_slots has the slots in panel order, empty ones too, while m_playersManagers maps an index to
 * its filled slot and decides which players exist for the sandbox. A player gets its index in
 * OnPlayerManagerCreated and gives it up in OnDeletingRequested. Setup comes first, as it stores
 * the scene's pieces; units and spell circles also need a SelectArena that succeeded.
 */
#include "battle/sandbox/Sandbox.h"

#include <algorithm>

#include "battle/arena/Arena.h"
#include "battle/camera/CamController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/PlayerManager.h"
#include "battle/sandbox/SandboxArenaUIContainer.h"
#include "battle/sandbox/SandboxBackground.h"
#include "battle/sandbox/SandboxPlayerManager.h"
#include "battle/sandbox/SandboxQuogSettings.h"
#include "battle/sandbox/SandboxQuogUIContainer.h"
#include "battle/sandbox/SandboxSpellUIContainer.h"
#include "battle/spells/SpellSettings.h"
#include "battle/units/Quog.h"
#include "battle/quogui/QuogFactory.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Screen.h"
#include "ui/tabs/NavigationTab.h"

namespace Tarvik {
namespace {
// Where the main camera goes when an arena is chosen.
constexpr engine::Vector2 kArenaCameraPosition{0, 0};
constexpr float kArenaCameraDepth = -10;

// Makes a new object on each call, so two players never share a rating and a retyped player starts
// again at level 0.
std::shared_ptr<MMRInfo> FreshRating(QuogRaceID race) {
    auto rating = std::make_shared<MMRInfo>();
    rating->quogRaceId = race;
    rating->quogLevel = 0;
    return rating;
}

// Waits for the end of the frame, so the position is set after this frame's slot changes. The view
// is passed as a Ref by value and looked up only after the wait, because it may be destroyed while
// the routine sleeps.
engine::Routine ScrollToBottomAtEndOfFrame(engine::Ref<engine::ui::ScrollRect> scroll) {
    co_await engine::EndOfFrame();
    if (engine::ui::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(0);
}
} // namespace

// [SECTION] lifetime

void Sandbox::Awake() {
    s_instance = this;
    LocalSettings::instance();
}

void Sandbox::OnDestroy() {
    // Clears the pointer only while it still names this object: if a second sandbox has woken up
    // meanwhile, its registration stays.
    if (s_instance.Get() == this) s_instance.Reset();
}

void Sandbox::Setup(const Layout& layout) {
    m_navigationTab = layout.navigationTab;
    m_scroll = layout.scroll;
    m_scrollContainer = layout.scrollContainer;
    m_arenaContainer = layout.arenaContainer ? layout.arenaContainer->gameObject() : nullptr;
    m_cameraController = layout.cameraController;
    m_canvas = layout.canvas;
    m_playersScroll = layout.playersScroll;
    m_playersManagersContainer = layout.playersManagersContainer;
    m_quogSettings = layout.quogSettings;
    // Old subscriptions are dropped before the bar is rebuilt, so the vector holds just those of
    // the current buttons. Each handler keeps its own copy of i: the button at 1 calls
    // ChooseTab(1), which shows the creature types.
    m_tabClicks.clear();
    if (NavigationTab* tabs = m_navigationTab.Get()) {
        tabs->RefreshItems({"Arenas", "Quogs", "Spells"});
        for (int i = 0; i < tabs->tabCount(); ++i)
            if (engine::ui::Button* button = tabs->GetButton(i))
                m_tabClicks.push_back(button->onClick().AddListener([this, i] { ChooseTab(i); }));
    }
    if (layout.bootButton) m_bootClick = layout.bootButton->onClick().AddListener([this] { OnBootSceneButtonPressed(); });
    ChooseTab(0);
    if (SandboxQuogSettings* settings = m_quogSettings.Get()) settings->Hide();
}

// [SECTION] lists

void Sandbox::ChooseTab(int tab) {
    // The bar is told even about an unknown number; the switch then logs a warning and the list
    // shown before stays.
    if (NavigationTab* tabs = m_navigationTab.Get()) tabs->SelectButtonTab(tab);
    switch (tab) {
    case 0: ShowArenas(); break;
    case 1: ShowQuogs(); break;
    case 2: ShowSpells(); break;
    default: U::LogWarning("The sandbox has no list " + std::to_string(tab));
    }
}

void Sandbox::ClearList() {
    engine::ui::RectTransform* content = m_scrollContainer.Get();
    if (!content) return;
    for (engine::Transform* child : content->transform().children()) engine::Destroy(child->gameObject());
    content->SetSizeDelta({0, content->sizeDelta().y});
}

// Gives null without a container, before anything is instantiated, and also for a missing
// template. The Show methods then skip that item and go on with the next.
engine::GameObject* Sandbox::AddListItem(const char* templatePath) {
    engine::ui::RectTransform* content = m_scrollContainer.Get();
    if (!content) return nullptr;
    engine::GameObject* item = engine::Resources::Instantiate(templatePath);
    if (!item) {
        U::LogError("The sandbox's item template " + std::string(templatePath) + " is missing");
        return nullptr;
    }
    if (auto* rect = item->GetComponent<engine::ui::RectTransform>()) rect->SetParent(content);
    return item;
}

void Sandbox::ShowArenas() {
    ClearList();
    // One item per arena, not per world: two worlds with 2 and 3 arenas give five items, numbered
    // from 0 within each world.
    for (WorldID world : WorldSettings::GetWorldsIds())
        for (int i = 0; i < WorldSettings::GetArenasCount(world); ++i)
            if (engine::GameObject* item = AddListItem(kArenaItemTemplate))
                if (auto* container = item->GetComponent<SandboxArenaUIContainer>()) container->Setup(world, i);
}

void Sandbox::ShowQuogs() {
    ClearList();
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs())
        if (engine::GameObject* item = AddListItem(kQuogItemTemplate))
            if (auto* container = item->GetComponent<SandboxQuogUIContainer>()) container->Setup(race);
}

void Sandbox::ShowSpells() {
    ClearList();
    for (SpellID spell : SpellSettings::GetSpellIDs())
        if (engine::GameObject* item = AddListItem(kSpellItemTemplate))
            if (auto* container = item->GetComponent<SandboxSpellUIContainer>()) container->Setup(spell);
}

void Sandbox::SelectArena(WorldID world, int index) {
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->transform().SetPosition(kArenaCameraPosition);
        camera->transform().SetDepth(kArenaCameraDepth);
    }
    if (engine::GameObject* parent = m_arenaContainer.Get())
        for (engine::Transform* child : parent->transform().children()) engine::Destroy(child->gameObject());
    // The old arena has been destroyed above, so the reference is cleared before the steps that
    // can fail. After a failed choice arena() is null, and CreateQuog and PlaceSpellCircle refuse
    // until a later choice succeeds.
    m_arena.Reset();
    const auto arenaTemplate = LocalSettings::GetObjectTemplate(WorldSettings::GetArenasArenaKey(world, index));
    if (!arenaTemplate) {
        U::LogError("World " + U::Text(world) + " has no arena " + std::to_string(index));
        return;
    }
    MetagameInfo::Instance();
    engine::GameObject* copy = engine::Resources::Instantiate(arenaTemplate->path);
    Arena* built = copy ? copy->GetComponent<Arena>() : nullptr;
    // A template may instantiate and still carry no Arena component; that copy is destroyed so it
    // does not stay in the scene unused.
    if (!built) {
        if (copy) engine::Destroy(copy);
        U::LogError("The arena template " + arenaTemplate->path + " builds no arena");
        return;
    }
    if (engine::GameObject* parent = m_arenaContainer.Get()) copy->transform().SetParent(&parent->transform());
    m_arena = built;
    if (CamController* camera = m_cameraController.Get()) camera->SetBoundsFromArena(*built);
    U::Log("Sandbox: arena " + arenaTemplate->path + " chosen");
}

// [SECTION] players

PlayerManager* Sandbox::Player(int index) const {
    // The index must be in the sandbox's own map as well as in the match: once OnDeletingRequested
    // has erased it, this gives null whatever the match still holds. It also makes -1, the value
    // for no human, a plain miss.
    const GameManager* match = GameManager::Instance();
    return match && m_playersManagers.contains(index) ? match->GetPlayerManager(index) : nullptr;
}

std::vector<int> Sandbox::PlayerIndices() const {
    std::vector<int> indices;
    for (const auto& [index, slot] : m_playersManagers) indices.push_back(index);
    return indices;
}

SandboxPlayerManager* Sandbox::Slot(int index) const {
    // Null has two meanings here: no player has the index, or the slot object it was mapped to is
    // gone.
    const auto it = m_playersManagers.find(index);
    return it == m_playersManagers.end() ? nullptr : it->second.Get();
}

std::vector<SandboxPlayerManager*> Sandbox::Slots() const {
    std::vector<SandboxPlayerManager*> slots;
    for (const auto& slot : m_slots)
        if (slot) slots.push_back(slot.Get());
    return slots;
}

// Gaps are filled first: with 0, 1 and 3 in use the answer is 2, so the index of a deleted player
// is given out again.
int Sandbox::NextFreeIndex() const {
    for (int i = 0; i < kMaxPlayers; ++i)
        if (!m_playersManagers.contains(i)) return i;
    return -1;
}

int Sandbox::OnPlayerManagerCreated(QuogRaceID race, SandboxPlayerManager* slot) {
    GameManager* match = GameManager::Instance();
    if (!match) {
        U::LogError("The sandbox has no match controller to create a player with");
        return -1;
    }
    const int index = NextFreeIndex();
    // Both refusals come before the player is made, so -1 means that neither the match nor the
    // panel has changed.
    if (index < 0) {
        U::LogWarning("The sandbox holds " + std::to_string(kMaxPlayers) + " players already; no more are added");
        return -1;
    }
    auto info = std::make_shared<MatchInfo::PlayerInfo>();
    info->index = index;
    info->human = false;
    info->nickname = "Player " + std::to_string(index);
    info->mmrInfo = FreshRating(race);
    info->quogColorPreset = QuogLoadingInfo::GetHumanColorPreset(race);
    match->CreatePlayerManager(nullptr, info);
    if (!slot) {
        // Dead references go first, so that back() is a living slot. If that last slot is still
        // empty, such as the one opened when a token entered the panel, it is used; otherwise a
        // new one is added.
        std::erase_if(m_slots, [](const auto& kept) { return !kept; });
        slot = !m_slots.empty() && !m_slots.back()->inited() ? m_slots.back().Get() : AddEmptySlot();
    }
    if (slot) {
        slot->Fill(index, race);
        // From here on Player(index) finds the player and NextFreeIndex passes over its index.
        m_playersManagers[index] = slot;
    }
    U::Log("Sandbox: player " + std::to_string(index) + " added: " + U::Text(race));
    return index;
}

void Sandbox::OnPlayerManagerChanged(int index, QuogRaceID race) {
    PlayerManager* player = Player(index);
    if (!player) return;
    // The units go before the data changes, so none of the old type lives on under the new one.
    // The player info is edited in place, which keeps the index, the nickname and the human flag.
    KillPlayer(player);
    player->playerInfo->mmrInfo = FreshRating(race);
    player->playerInfo->quogColorPreset = QuogLoadingInfo::GetHumanColorPreset(race);
    // Only a player that has an agent gets a new one; a human, whose agent was removed in
    // OnHumanValueChanged, stays without.
    if (player->AIAgent()) player->CreateAI(AIBehaviour::Aggressive);
    U::Log("Sandbox: player " + std::to_string(index) + " retyped: " + U::Text(race));
}

Quog* Sandbox::CreateQuog(int index, engine::Vector2 worldPoint) {
    if (!m_arena) {
        U::LogWarning("Choose an arena before dropping units");
        return nullptr;
    }
    PlayerManager* player = Player(index);
    if (!player) {
        U::LogWarning("There is no player " + std::to_string(index) + " to drop a unit of");
        return nullptr;
    }
    Quog* unit = player->SpawnNewQuog(worldPoint);
    if (unit && player->human()) {
        // Event logging follows the human's newest unit: the previous one is silenced, if it still
        // exists, before the new one is remembered. Units of computer players leave this
        // untouched.
        if (Quog* last = m_lastPlayerQuog.Get()) last->ShouldLogEvents(false);
        unit->ShouldLogEvents(true);
        m_lastPlayerQuog = unit;
    }
    return unit;
}

void Sandbox::KillPlayer(PlayerManager* player) const {
    if (GameManager* match = GameManager::Instance()) match->KillPlayer(player);
}

// [SECTION] dragging

void Sandbox::StartSelection(QuogRaceID race) {
    // Ends a running drag without a drop point, so its token is destroyed and drops no unit. This
    // keeps to one token at a time, which m_draggedObject relies on.
    EndDragging();
    engine::GameObject* token = engine::Resources::Instantiate(kDraggedObjectTemplate);
    if (!token) return;
    if (auto* rect = token->GetComponent<engine::ui::RectTransform>()) rect->SetParent(m_canvas.Get());
    auto* dragged = token->GetComponent<SandboxDraggedObject>();
    if (!dragged) dragged = token->AddComponent<SandboxDraggedObject>();
    // The token carries index -1 because a selection stands for a type and belongs to no player
    // yet.
    dragged->Setup(SandboxDraggedObject::Type::QuogSelection, race, -1, SpellID::Offspring);
    if (auto* rect = token->GetComponent<engine::ui::RectTransform>()) QuogFactory::CreateUIQuog(race, rect->gameObject());
    m_draggedObject = dragged;
}

void Sandbox::StartCreation(SandboxPlayerManager* slot) {
    // An empty slot has no player, so there would be no valid type and index to copy into the
    // token.
    if (!slot || !slot->inited()) return;
    EndDragging();
    engine::GameObject* token = engine::Resources::Instantiate(kDraggedObjectTemplate);
    if (!token) return;
    if (auto* rect = token->GetComponent<engine::ui::RectTransform>()) rect->SetParent(m_canvas.Get());
    auto* dragged = token->GetComponent<SandboxDraggedObject>();
    if (!dragged) dragged = token->AddComponent<SandboxDraggedObject>();
    dragged->Setup(SandboxDraggedObject::Type::QuogCreation, slot->quogRaceId, slot->index, SpellID::Offspring);
    QuogFactory::CreateUIQuog(slot->quogRaceId, token);
    m_draggedObject = dragged;
}

void Sandbox::Drag(engine::Vector2 screenPoint) {
    SandboxDraggedObject* dragged = m_draggedObject.Get();
    if (!dragged) return;
    auto* rect = dragged->GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* canvas = m_canvas.Get();
    if (!rect || !canvas) return;
    // At least 1, so that a screen reporting size 0 does not cause a division by zero below.
    const float width = static_cast<float>(std::max(1, engine::ui::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::ui::Screen::height()));
    const engine::Vector2 viewport{screenPoint.x / width, screenPoint.y / height};
    const engine::Vector2 size = canvas->rect().size();
    // Anchored to the canvas's top left corner, so x grows to the right and y is zero or negative
    // inside it. On an 800 by 600 screen the point (200, 450) becomes (0.25, 0.75); with a canvas
    // of 1600 by 1200 the token goes to (400, -300).
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetAnchoredPosition({viewport.x * size.x, (viewport.y - 1) * size.y});
}

void Sandbox::EndDragging(std::optional<engine::Vector2> dropScreenPoint) {
    SandboxDraggedObject* dragged = m_draggedObject.Get();
    if (!dragged) return;
    // The drop is handled before the token is destroyed, since the type and the player index are
    // read from it. A selection token creates nothing here, even with a drop point.
    if (dropScreenPoint && dragged->type() == SandboxDraggedObject::Type::QuogCreation)
        CreateQuog(dragged->playerManagerIndex(), WorldPointOf(*dropScreenPoint));
    engine::Destroy(dragged->gameObject());
    m_draggedObject.Reset();
}

SandboxDraggedObject::Type Sandbox::CurrentDragType() const {
    const SandboxDraggedObject* dragged = m_draggedObject.Get();
    return dragged ? dragged->type() : SandboxDraggedObject::Type::Undefined;
}

SandboxPlayerManager* Sandbox::AddEmptySlot() {
    engine::GameObject* object = engine::Resources::Instantiate(kPlayerSlotTemplate);
    if (!object) {
        U::LogError("The sandbox's slot template " + std::string(kPlayerSlotTemplate) + " is missing");
        return nullptr;
    }
    auto* slot = object->GetComponent<SandboxPlayerManager>();
    if (!slot) slot = object->AddComponent<SandboxPlayerManager>();
    if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) rect->SetParent(m_playersManagersContainer.Get());
    // Only the panel order learns of the slot here; it enters m_playersManagers when
    // OnPlayerManagerCreated fills it.
    m_slots.emplace_back(slot);
    ScrollPlayersToBottom();
    return slot;
}

void Sandbox::RemoveLastEmptySlot() {
    std::erase_if(m_slots, [](const auto& slot) { return !slot; });
    // A filled last slot stays, so this does nothing when the token was dropped into it and became
    // a player.
    if (m_slots.empty() || m_slots.back()->inited()) return;
    engine::Destroy(m_slots.back()->gameObject());
    // The entry is taken out at once, so a following look at back() sees the slot before it and
    // not the destroyed one.
    m_slots.pop_back();
    ScrollPlayersToBottom();
}

void Sandbox::ScrollPlayersToBottom() {
    if (m_playersScroll) StartRoutine(ScrollToBottomAtEndOfFrame(m_playersScroll));
}

void Sandbox::OnPlayerManagerPointerEnter() {
    // A unit token crossing the panel on its way to the arena must not open a slot; only a
    // creature type being chosen does.
    if (CurrentDragType() != SandboxDraggedObject::Type::QuogSelection) return;
    // One empty slot at a time: coming back in does not stack another.
    std::erase_if(m_slots, [](const auto& slot) { return !slot; });
    if (!m_slots.empty() && !m_slots.back()->inited()) return;
    AddEmptySlot();
}

void Sandbox::OnPlayerManagerPointerExit() {
    // Leaving the panel without a creature token leaves every slot as it is.
    if (CurrentDragType() != SandboxDraggedObject::Type::QuogSelection) return;
    RemoveLastEmptySlot();
}

// Runs for a drop of either kind of token, as the drag type is not checked; a last slot that holds
// a player is kept.
void Sandbox::OnPlayerManagerDrop() { RemoveLastEmptySlot(); }

// [SECTION] settings and human

void Sandbox::OnQuogSettingsRequest(int index) {
    SandboxQuogSettings* settings = m_quogSettings.Get();
    // All highlights are cleared first, so at most the requested slot is lit at the end, and none
    // after closing. With the panel open for 2, a request for 2 closes it and a request for 3
    // moves it to 3.
    for (SandboxPlayerManager* slot : Slots()) slot->SetHighlighted(false);
    if (!settings) return;
    if (settings->shown() && settings->index == index) {
        settings->Hide();
        return;
    }
    settings->Show();
    settings->Setup(index, Player(index));
    if (SandboxPlayerManager* slot = Slot(index)) slot->SetHighlighted(true);
}

void Sandbox::OnKillAllRequested() {
    // The target is the player the settings panel was last set up for; the player and its slot
    // remain.
    if (const SandboxQuogSettings* settings = m_quogSettings.Get()) KillPlayer(Player(settings->index));
}

void Sandbox::OnDeletingRequested() {
    SandboxQuogSettings* settings = m_quogSettings.Get();
    if (!settings) return;
    const int index = settings->index;
    // The player and the slot are both looked up through m_playersManagers, so they must be
    // fetched before the entry is erased below. The units are killed while the match still has the
    // player.
    PlayerManager* player = Player(index);
    KillPlayer(player);
    if (SandboxPlayerManager* slot = Slot(index)) {
        std::erase_if(m_slots, [slot](const auto& kept) { return !kept || kept.Get() == slot; });
        engine::Destroy(slot->gameObject());
    }
    m_playersManagers.erase(index);
    if (player)
        if (GameManager* match = GameManager::Instance()) match->RemovePlayerManager(player);
    // Without this, a new player given the same index would be taken for the human by the spell
    // methods.
    if (humanIndex == index) humanIndex = -1;
    settings->Hide();
    U::Log("Sandbox: player " + std::to_string(index) + " deleted");
}

void Sandbox::OnHumanValueChanged(int index, bool human, int behaviour) {
    // Every player is visited, because a former human has to be turned back. If 0 is human and 1
    // becomes human, 0 gets an Aggressive agent, 1 loses its agent and humanIndex ends at 1.
    // Setting a player to computer also turns back any other human, which leaves none.
    for (const auto& [slotIndex, slotRef] : m_playersManagers) {
        SandboxPlayerManager* slot = slotRef.Get();
        PlayerManager* player = Player(slotIndex);
        if (!slot || !player) continue;
        if (slotIndex == index) {
            slot->SetHuman(human);
            humanIndex = human ? index : -1;
            player->playerInfo->human = human;
            // The behaviour matters only for a computer player. It is limited to 0 to 2 before the
            // cast, so 7 becomes 2 and -1 becomes 0.
            if (human)
                player->RemoveAI();
            else
                player->CreateAI(static_cast<AIBehaviour>(std::clamp(behaviour, 0, 2)));
        } else if (player->human()) {
            slot->SetHuman(false);
            player->playerInfo->human = false;
            player->CreateAI(AIBehaviour::Aggressive);
        }
    }
}

// [SECTION] spells

engine::GameObject* Sandbox::PlaceSpellCircle(SpellID spell, engine::Vector2 worldPoint) {
    // Without a human, humanIndex is -1, which no player holds, so null is returned without a log
    // line. Only the missing arena is logged.
    PlayerManager* human = Player(humanIndex);
    if (!human) return nullptr;
    if (!m_arena) {
        U::LogWarning("Choose an arena before casting spells");
        return nullptr;
    }
    human->beingCastedSpell = spell;
    return human->CreateSpellCircle(spell, worldPoint);
}

bool Sandbox::CastSpellCircle(SpellID spell, engine::GameObject* circle) {
    if (!circle) return false;
    bool cast = false;
    // The human is looked up again, since it may have been changed or deleted after the circle was
    // placed; then nothing is cast and the result is false. Only the x scale is passed on as the
    // size.
    if (PlayerManager* human = Player(humanIndex))
        cast = human->CastSpell(spell, circle->transform().position(), circle->transform().localScale().x);
    // Destroyed whether or not the cast worked, so the caller must not use the circle afterwards.
    engine::Destroy(circle);
    return cast;
}

// [SECTION] scene buttons

void Sandbox::OnBGTouch() {
    if (CamController* camera = m_cameraController.Get()) camera->SetCameraMovement(true);
}

void Sandbox::OnBGTouchUp() {
    if (CamController* camera = m_cameraController.Get()) camera->SetCameraMovement(false);
}

void Sandbox::OnBootSceneButtonPressed() { engine::SceneManager::LoadScene("BootScene"); }

bool Sandbox::IsArenaBackground(const engine::GameObject* object) {
    return object && object->GetComponent<SandboxBackground>();
}

engine::Vector2 Sandbox::WorldPointOf(engine::Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    // With no main camera the screen point comes back unchanged, so callers still get a usable
    // value.
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

} // namespace Tarvik
