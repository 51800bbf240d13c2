/*
 * Extends the shared screen fixture to run the stage selection scene and record what leaves it.
 * SetUp registers the neighbouring scenes with callbacks that count into m_loads, copies logged
 * analytics into m_analytics and counts GoToPlay events, so outcomes can still be checked after
 * the screen has gone. Open loads the scene, and TheCarousel and PlayButton then reach it through
 * StageSelection::instance(), which is null once another scene has replaced it. Energy and saved
 * progress live outside the screen, so tests set them before calling Open.
 */
#pragma once
// The stage selection scene as the game loads it, with the scenes it leads to standing by
// (each counts its loads) and the events and analytics it sends recorded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../ScopedScenes.h"
#include "ScreenTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "core/boot/LoadingController.h"
#include "core/catalogues/EnergySettings.h"
#include "core/economy/EnergyManager.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "screens/common/OutOfEnergyPopup.h"
#include "screens/quogs/QuogSelectionScreen.h"
#include "screens/stages/StageSelectScene.h"
#include "screens/stages/StageSelection.h"
#include "ui/UITemplates.h"
#include "ui/carousel/Carousel.h"

namespace Tarvik::ScreenTests {

class StageSelectionTest : public ScreenTest {
protected:
    // The base set-up has to run first: it resets the scenes' world, the service hooks and the
    // analytics client that the rest of this method builds on.
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* scene : {"MatchMakingScene", "QuogSelectionScene", "GameplayScene"})
            m_scenes.Register(scene, [this, name = std::string(scene)] { ++m_loads[name]; });
        // Unlike the other three, this scene gets its real component, so the trip from the loading
        // screen to the next scene actually runs.
        m_scenes.Register("Loading", [this] {
            ++m_loads["Loading"];
            engine::GameObject::Create("Loading")->AddComponent<Loading>();
        });
        ArenaTemplates::RegisterAll();
        UITemplates::RegisterAll();
        QuogSelectionScreen::RegisterTemplates();
        StageSelectScene::Register();
        // The session's own events are the facade's; these tests look at the screen's.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            // Both are copied, so a test can read them long after the logging call has returned.
            if (!event.starts_with("LAUNCH_")) m_analytics.emplace_back(event, params);
        });
        m_goToPlay = KEventManager::EventManager::Instance().AddListener<GameEvents::GoToPlay>(
            [this](const GameEvents::GoToPlay&) { ++m_goToPlayCount; });
        // A player past the tutorial; the tutorial's own tests start at their stage.
        MetagameInfo::Instance()->SetCurrentTutorialStage(kTutorialDone);
    }
    void TearDown() override {
        // The listener writes to this fixture, so it is removed before the rest is taken down.
        m_goToPlay.Reset();
        ScreenTest::TearDown();
    }

    // Loads the scene and lets it start.
    StageSelection* Open() {
        // The instance is read only after two frames, when the scene has been switched and
        // started. A second call in one test is a new visit: progress stays, but pointers into the
        // earlier screen must be fetched again.
        engine::SceneManager::LoadScene(StageSelectScene::kName);
        Frame(2);
        return StageSelection::instance();
    }
    static Carousel* TheCarousel() { return StageSelection::instance()->elements().carousel.Get(); }
    static engine::ui::Button* PlayButton() { return StageSelection::instance()->elements().playButton.Get(); }
    static EnergyManager& Energy() { return *EnergyManager::Instance(); }
    static int Cost() { return EnergySettings::GetMatchEnergyCost(); }
    // Energy down to `value` the way matches take it.
    static void SetEnergy(int value) {
        // The level is read once, so at most one branch acts: from 5 to 1 spends 4, and an equal
        // value does nothing.
        const int now = Energy().currentEnergy();
        if (value < now) Energy().SpendEnergy(now - value);
        if (value > now) Energy().AddEnergy(value - now);
    }
    static OutOfEnergyPopup* EnergyPopup() {
        // A closed popup can still be found until its destruction is carried out, so those are
        // passed over.
        for (OutOfEnergyPopup* popup : engine::FindObjectsOfType<OutOfEnergyPopup>())
            if (!popup->gameObject()->IsBeingDestroyed()) return popup;
        return nullptr;
    }
    int Loads(const std::string& scene) const {
        const auto it = m_loads.find(scene);
        return it == m_loads.end() ? 0 : it->second;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& [name, params] : m_analytics) n += name == event;
        return n;
    }
    // Searches from the back for the latest match. The pointer leads into m_analytics and may go
    // stale when another event is logged.
    const engine::AnalyticsParams* Last(const std::string& event) const {
        for (auto it = m_analytics.rbegin(); it != m_analytics.rend(); ++it)
            if (it->first == event) return &it->second;
        return nullptr;
    }
    // Whole numbers come back as decimal text. A missing key and a value of another type, such as
    // a floating-point one, both give the same marker.
    static std::string Param(const engine::AnalyticsParams& params, const std::string& key) {
        for (const auto& [name, value] : params)
            if (name == key) {
                if (const auto* text = std::get_if<std::string>(&value)) return *text;
                if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
            }
        return "<none>";
    }

    static constexpr int kTutorialDone = 1000;
    std::map<std::string, int> m_loads;
    // Declared after m_loads, so it is destroyed before the map its callbacks write to.
    test_support::ScopedScenes m_scenes;
    std::vector<std::pair<std::string, engine::AnalyticsParams>> m_analytics;
    int m_goToPlayCount = 0;

private:
    engine::Subscription m_goToPlay;
};

} // namespace Tarvik::ScreenTests
