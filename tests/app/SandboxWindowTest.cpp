// The developer sandbox in the game's window, set up by the mouse the way a developer would:
// an arena, two creature types dragged onto the players panel, one made human, the other set
// to another behaviour, units dropped into the arena, a spell dragged out and cast, and the
// battle left to play.
//
// With QUOGS_SANDBOX_SHOTS set to a folder, it also writes a picture of each step there. On a
// display (for example under xvfb-run) the window is a real one; elsewhere SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "GameRun.h"
#include "app/GameMain.h"
#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/sandbox/SandboxPlayerManager.h"
#include "battle/sandbox/SandboxQuogSettings.h"
#include "battle/sandbox/SandboxQuogUIContainer.h"
#include "battle/sandbox/SandboxSpellUIContainer.h"
#include "battle/sandbox/SandboxArenaUIContainer.h"
#include "battle/units/Quog.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/tabs/NavigationTab.h"

namespace Tarvik {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;
using window_test::WindowPointOf;

class SandboxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saveDir = std::filesystem::temp_directory_path() / ("quogs-sandbox-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
        if (const char* shots = std::getenv("QUOGS_SANDBOX_SHOTS")) m_shotsDir = shots;
        const char* display = std::getenv("DISPLAY");
        m_realWindow = display && *display && !m_shotsDir.empty();
        if (m_realWindow) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            ASSERT_TRUE(engine::Display::Open({}));
        } else {
            ASSERT_TRUE(window_test::OpenWindow());
        }
        engine::Presentation::Install();
        engine::World::Reset();
        engine::Prefs::Open(m_saveDir / "prefs.sqlite");
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        RegisterTextIcons();
        InstallGameSettings();
        InstallGameContent();
        engine::SceneManager::LoadScene(Sandbox::kSceneName);
    }
    void TearDown() override {
        GameRun::End();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        std::filesystem::remove_all(m_saveDir);
    }

    // Drawn only for the pictures (Shot): the pointer's way through the window does not need
    // it, and software drawing under the sanitizers is slow.
    static void WindowFrames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Presentation::Update(engine::Time::kFixedDeltaTime);
    }
    static engine::Vector2 CentreOf(const engine::Component* target) {
        engine::ui::Canvas::UpdateCanvases();
        return target->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static engine::Vector2 ScreenOfWorld(engine::Vector2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

    static void Click(engine::Vector2 screen) { window_test::ClickAt(WindowPointOf(screen), WindowFrames); }
    static void Click(const engine::Component* target) {
        ASSERT_NE(target, nullptr);
        Click(CentreOf(target));
    }
    static void MoveHeld(engine::Vector2 from, engine::Vector2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            PushMouseMove(WindowPointOf(from + (to - from) * t), true);
            WindowFrames();
        }
        WindowFrames(3); // what appears under a resting pointer (a slot, the circle's contacts) settles
    }
    // Pressed at one point, moved over in steps a frame apart, let go at the other.
    static void DragMouse(engine::Vector2 from, engine::Vector2 to, int steps = 12) {
        PushMouseMove(WindowPointOf(from), false);
        WindowFrames();
        PushMouseButton(WindowPointOf(from), true);
        WindowFrames();
        MoveHeld(from, to, steps);
        PushMouseButton(WindowPointOf(to), false);
        WindowFrames(2);
    }
    // A creature item dragged onto the players panel, then onto the empty slot that opens there.
    static void DragOntoNewSlot(const engine::Component* item) {
        const engine::Vector2 from = CentreOf(item);
        PushMouseMove(WindowPointOf(from), false);
        WindowFrames();
        PushMouseButton(WindowPointOf(from), true);
        WindowFrames();
        const engine::Vector2 panel = PlayersPanel();
        MoveHeld(from, panel, 12);
        const std::vector<SandboxPlayerManager*> slots = Sandbox::instance()->Slots();
        ASSERT_FALSE(slots.empty());
        ASSERT_FALSE(slots.back()->inited()) << "an empty slot opened";
        const engine::Vector2 slot = CentreOf(slots.back());
        MoveHeld(panel, slot, 4);
        PushMouseButton(WindowPointOf(slot), false);
        WindowFrames(2);
    }

    void Shot(const std::string& name) {
        if (m_shotsDir.empty()) return;
        WindowFrames(2);
        EXPECT_TRUE(window_test::SaveShot(m_shotsDir, name));
        engine::Display::Present();
    }

    template <class Item>
    static std::vector<Item*> Items() {
        return engine::FindObjectsOfType<Item>();
    }
    static engine::Vector2 PlayersPanel() {
        return CentreOf(engine::World::Get().Find("PlayersPanel")->GetComponent<engine::ui::RectTransform>());
    }
    static SandboxQuogSettings* Settings() {
        return engine::FindObjectOfType<SandboxQuogSettings>(true);
    }

    std::filesystem::path m_saveDir;
    std::filesystem::path m_shotsDir;
    bool m_realWindow = false;
};

TEST_F(SandboxWindowTest, ByTheMouseAnArenaTwoPlayersTheirUnitsAndASpellThenTheBattlePlays) {
    WindowFrames(5);
    Sandbox* sandbox = Sandbox::instance();
    ASSERT_NE(sandbox, nullptr);
    Shot("01-arena-list");

    // An arena: the first of the first real world, a meadow.
    std::vector<SandboxArenaUIContainer*> arenas = Items<SandboxArenaUIContainer>();
    ASSERT_FALSE(arenas.empty());
    SandboxArenaUIContainer* meadow = arenas.front();
    for (SandboxArenaUIContainer* item : arenas)
        if (item->worldId() == WorldID::LevelOne && item->arenaIndex() == 0) meadow = item;
    Click(meadow);
    WindowFrames(5);
    ASSERT_NE(sandbox->arena(), nullptr);
    Shot("02-arena-chosen");

    // Two creature types onto the players panel.
    auto* tabs = engine::FindObjectOfType<NavigationTab>();
    ASSERT_NE(tabs, nullptr);
    Click(tabs->GetButton(1));
    WindowFrames(3);
    std::vector<SandboxQuogUIContainer*> quogs = Items<SandboxQuogUIContainer>();
    ASSERT_GE(quogs.size(), 2u);
    Shot("03-creature-list");
    DragOntoNewSlot(quogs[0]);
    ASSERT_EQ(sandbox->PlayerIndices(), (std::vector<int>{0}));
    DragOntoNewSlot(quogs[1]);
    ASSERT_EQ(sandbox->PlayerIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(sandbox->Slots().size(), 2u) << "no empty slot is left behind";
    Shot("04-two-players");

    // The first one human, the second one Passive.
    Click(sandbox->Slot(0));
    ASSERT_TRUE(Settings()->shown());
    Click(Settings()->controls().humanToggle);
    EXPECT_EQ(sandbox->humanIndex, 0);
    EXPECT_TRUE(sandbox->Player(0)->human());
    Shot("05-first-player-human");
    Click(sandbox->Slot(1));
    ASSERT_EQ(Settings()->index, 1);
    engine::ui::Dropdown* behaviour = Settings()->controls().behavioursDropDown;
    Click(behaviour);
    ASSERT_TRUE(behaviour->isExpanded());
    Shot("06-behaviour-choice");
    Click(behaviour->ListItem(static_cast<int>(AIBehaviour::Passive))->GetComponent<engine::ui::Button>());
    EXPECT_EQ(*sandbox->Player(1)->aiBehaviour(), AIBehaviour::Passive);
    Click(sandbox->Slot(1));
    EXPECT_FALSE(Settings()->shown());

    // Units of each, dropped into the arena.
    const engine::Vector2 view = engine::Camera::main()->transform().position();
    for (int i = 0; i < 3; ++i) {
        DragMouse(CentreOf(sandbox->Slot(0)), ScreenOfWorld(view + engine::Vector2{-1.5f + 0.6f * static_cast<float>(i), 2}));
        DragMouse(CentreOf(sandbox->Slot(1)), ScreenOfWorld(view + engine::Vector2{1.2f + 0.6f * static_cast<float>(i), 2}));
    }
    EXPECT_EQ(sandbox->Player(0)->QuogsCount(), 3);
    EXPECT_EQ(sandbox->Player(1)->QuogsCount(), 3);
    WindowFrames(60);
    Shot("07-units-dropped");

    // A spell from the list, over the human's units.
    Click(tabs->GetButton(2));
    WindowFrames(3);
    std::vector<SandboxSpellUIContainer*> spells = Items<SandboxSpellUIContainer>();
    ASSERT_FALSE(spells.empty());
    SandboxSpellUIContainer* spell = spells.front();
    for (SandboxSpellUIContainer* item : spells)
        if (item->spellId() == SpellID::Grow) spell = item;
    std::vector<SpellID> cast;
    const engine::Subscription listener = KEventManager::EventManager::Instance().AddListener<GameEvents::SpellCasted>(
        [&cast](const GameEvents::SpellCasted& e) { cast.push_back(e.spellID); });
    const int before = sandbox->Player(0)->QuogsCount();
    const float sizeBefore = sandbox->Player(0)->FirstQuog()->transform().localScale().x;
    Shot("08-spell-list");
    DragMouse(CentreOf(spell), ScreenOfWorld(sandbox->Player(0)->MedianQuogsPosition()), 16);
    WindowFrames(30);
    EXPECT_FALSE(spell->isCasting());
    const bool acted = !cast.empty() || sandbox->Player(0)->QuogsCount() != before ||
                       sandbox->Player(0)->FirstQuog()->transform().localScale().x != sizeBefore;
    EXPECT_TRUE(acted) << "the spell acted on the human's units";
    Shot("09-spell-cast");

    // The battle plays on its own (the units grow and give birth); no win rule ends it.
    WindowFrames(static_cast<int>(8 / engine::Time::kFixedDeltaTime));
    EXPECT_FALSE(GameManager::Instance()->gameHasEnded());
    EXPECT_GT(GameManager::Instance()->GetAllQuogsCount(), 0);
    Shot("10-after-eight-seconds");
}

} // namespace
} // namespace Tarvik
