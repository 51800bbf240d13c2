#pragma once
// The menus over the game's own data on the display's portrait screen, with an in-memory save,
// no platform services installed, and presses that go through the UI's event system.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleCatalogues.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "meta/gacha/GachaSettings.h"
#include "services/ads/AdsSettings.h"
#include "meta/offers/OffersManager.h"
#include "engine/sdk/AnalyticsClient.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik::ScreenTests {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::Resources::ClearCache();
        RegisterBattleCatalogues();
        RegisterSettingsLoader("Settings/QPRewardsSettings", &QPRewardsSettings::Load);
        RegisterAdsCatalogues();
        InstallSettingsLoader();
        LocalSettings::instance();
        // The screen the input bridge keeps in step with: the display's (540 x 960 without one).
        engine::RenderSystem::SyncUiScreen();
    }
    void TearDown() override {
        ResetAll();
        RegisterSettingsLoader("Settings/QPRewardsSettings", nullptr);
        RegisterSettingsLoader("Settings/AdsSettings", nullptr);
        LocalSettings::SetLoader(nullptr);
        engine::Resources::SetDataDir(m_previousDataDir);
    }

    static void ResetAll() {
        engine::World::Get().Frame(0.0f);
        engine::World::Reset();
        // Stage selection starts the offers' run; each test starts its own.
        OffersManager::ResetForTests();
        engine::Prefs::Close(); // in memory
        LocalSettings::ResetForTests();
        ServiceHooks::Installed() = ServiceHooks{};
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        engine::ui::Screen::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::LayoutRebuilder::Reset();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
    }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(engine::Time::kFixedDeltaTime);
    }

    static engine::Vector2 CentreOf(const engine::Component* component) {
        engine::ui::Canvas::UpdateCanvases();
        return component->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }

    // A frame of the whole input path: injected touches reach the UI through the input bridge
    // (and popups' outside-press checks read the same input) before the world's frame.
    static void InputFrame() {
        engine::Input::Poll();
        engine::ui::InputBridge::Process();
        Frame();
    }
    static constexpr int kFinger = 1;
    static void Press(engine::Vector2 at, int finger = kFinger) {
        engine::Input::InjectTouchBegin(finger, at);
        InputFrame();
    }
    static void Move(engine::Vector2 at, int finger = kFinger) {
        engine::Input::InjectTouchMove(finger, at);
        InputFrame();
    }
    static void Release(engine::Vector2 at, int finger = kFinger) {
        engine::Input::InjectTouchEnd(finger, at);
        InputFrame();
    }
    // A tap: a press and a release at one point, a frame each.
    static void Tap(engine::Vector2 at, int finger = kFinger) {
        Press(at, finger);
        Release(at, finger);
    }
    static void Tap(const engine::Component* target, int finger = kFinger) { Tap(CentreOf(target), finger); }

    static CurrencyManager& Bank() { return MetagameInfo::Instance()->GetCurrencyManager(); }

private:
    const std::filesystem::path m_previousDataDir = engine::Resources::DataDir();
};

} // namespace Tarvik::ScreenTests
