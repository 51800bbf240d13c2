/*
 * Gives the creature selection tests a fixture that rebuilds the shared engine and game state
 * around each test. SetUp clears the world, preferences and input, then points resources at the
 * source data and registers the catalogues, loaders and templates that the screen is built from.
 * Open builds the screen and keeps its controller. TheCarousel, CardOf and Centre go through that
 * pointer, so Open has to come first. Tests step the world by hand with Frame, and Press does so
 * itself after each click.
 */
#pragma once
// The creature selection screen on a 1080 x 1920 portrait screen with the game's own data, a
// fresh save with the tutorial behind the player, and presses that go through the UI's event
// system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleCatalogues.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "meta/gacha/GachaSettings.h"
#include "screens/shop/ShopScreen.h"
#include "screens/quogs/QuogSelectionCard.h"
#include "screens/quogs/QuogSelectionController.h"
#include "screens/quogs/QuogSelectionScreen.h"
#include "ui/UITemplates.h"

namespace Tarvik::ScreenTests {

class QuogSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::Resources::ClearCache();
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize(1080, 1920);
        RegisterBattleCatalogues();
        RegisterSettingsLoader("Settings/QPRewardsSettings", &QPRewardsSettings::Load);
        LocalSettings::SetLoader(LoadAllSettings);
        LocalSettings::ResetForTests();
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        UITemplates::RegisterAll();
        QuogSelectionScreen::RegisterTemplates();
        ShopScreen::RegisterTemplates(); // the not-enough-currency popup
    }
    // The world goes first, while the hooks and the settings loader are still in place for
    // whatever its objects do as they are destroyed.
    void TearDown() override {
        Reset();
        ServiceHooks::Installed() = {};
        RegisterSettingsLoader("Settings/QPRewardsSettings", nullptr);
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::ui::Screen::Reset();
        engine::Resources::SetDataDir(m_previousDataDir);
    }
    // Static and free of set-up, so a test can start over halfway, as the screenshot test does for
    // each window size. It leaves the data directory, loaders and templates alone, but the saved
    // preferences are gone and m_controller still holds the old pointer until the next Open.
    static void Reset() {
        engine::World::Get().Frame(0.0f);
        engine::World::Reset();
        engine::Prefs::DeleteAll();
        engine::ui::EventSystem::Reset();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
    }

    static MetagameInfo& Meta() { return *MetagameInfo::Instance(); }
    static PlayerProgressManager& Progress() { return Meta().PlayerProgress(); }
    static CurrencyManager& Bank() { return Meta().GetCurrencyManager(); }
    static int Balance(CurrencyType currency) { return Bank().GetStoredAmount(currency); }
    // ModifyAmount takes a difference, not a total: with 300 stored and 1000 wanted it is given
    // 700, with 1500 stored it is given -500.
    static void SetBalance(CurrencyType currency, int amount) { Bank().ModifyAmount(currency, amount - Balance(currency)); }
    // Climbs one upgrade at a time and never lowers: a type already at or above the level is left
    // as it is.
    static void SetLevel(QuogRaceID race, int level) {
        while (Progress().GetQuogLevel(race) < level) Progress().UpgradeQuogLevel(race);
    }
    // Centre uses this as a carousel index, so the cards must stand in the order of GetQuogsIDs. A
    // type missing from the list gives the list's size, one past the last valid index.
    static int IndexOf(QuogRaceID race) {
        const auto types = QuogLoadingInfo::GetQuogsIDs();
        return static_cast<int>(std::find(types.begin(), types.end(), race) - types.begin());
    }

    // The screen, started.
    QuogSelectionController* Open() {
        m_controller = QuogSelectionScreen::Build();
        Frame();
        return m_controller;
    }
    QuogSelectionController* Controller() const { return m_controller; }
    Carousel* TheCarousel() const { return m_controller->m_carousel.Get(); }
    QuogSelectionCard* CardOf(QuogRaceID race) const {
        for (QuogSelectionCard* card : m_controller->Cards())
            if (card->quogRaceId() == race) return card;
        return nullptr;
    }
    // Centres a type's card at once.
    void Centre(QuogRaceID race) {
        TheCarousel()->SelectItem(IndexOf(race), false);
        Frame();
    }

    static void Frame(float seconds = 1.0f / 60) { engine::World::Get().Frame(seconds); }

    // Canvases are updated first, so that the rectangle reflects any layout change made since the
    // last frame.
    static engine::Vector2 CentreOf(const engine::GameObject* object) {
        engine::ui::Canvas::UpdateCanvases();
        return object->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    // A press and release on the object's centre, then a frame.
    static void Press(const engine::GameObject* object) {
        // The point is taken once, before the press can move or remove the object. Both phases go
        // straight to the event system, so engine::Input does not see this touch.
        const engine::Vector2 at = CentreOf(object);
        engine::ui::EventSystem::Process({{1, at, engine::ui::PointerPhase::Began, {}}});
        engine::ui::EventSystem::Process({{1, at, engine::ui::PointerPhase::Ended, {}}});
        Frame();
    }
    static engine::GameObject* PopupCanvas() { return engine::World::Get().Find("PopupCanvas"); }

private:
    // Null until Open; the helpers that use it do not check.
    QuogSelectionController* m_controller = nullptr;
    // Read when the fixture is constructed, which is before SetUp changes the directory.
    std::filesystem::path m_previousDataDir = engine::Resources::DataDir();
};

} // namespace Tarvik::ScreenTests
