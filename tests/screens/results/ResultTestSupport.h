#pragma once
// The result screen on the game's own data: a fresh save and store per test, a tutorial of a
// match step and a stage-selection step, the screen built as "ResultScene" builds it, presses
// sent through the UI's event system, and the boot scene counted instead of run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScopedScenes.h"
#include "battle/BattleTestSupport.h"
#include "battle/quogui/ShortQuogCard.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "engine/core/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/url/UrlOpener.h"
#include "screens/results/EndGameController.h"
#include "screens/results/ResultScreen.h"
#include "engine/sdk/AnalyticsClient.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik::ResultTests {

using BattleTests::Participant;

class ResultTest : public BattleTests::BattleTest {
protected:
    static constexpr int kTutorialForcedTrophies = 12;
    static constexpr int kTutorialForcedSoft = 35;
    // The tutorial: a match step (stage 0), then a stage-selection step (stage 1).
    static constexpr int kAfterTutorialMatch = 1;
    static constexpr int kTutorialFinished = 2;

    void SetUp() override {
        BattleTest::SetUp();
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize(540, 960);
        engine::ui::EventSystem::Reset();
        ServiceHooks::Installed() = {};
        ResultScreen::RegisterTemplates();
        m_scenes.Register(EndGameController::kNextScene, [this] { ++bootLoads; });
        // Nothing in a test ever reaches a browser.
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            openedLinks.push_back(url);
            return storeOpens;
        });
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        // The session's own events are the facade's; these tests look at the screen's.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            if (event.starts_with("LAUNCH_")) return;
            std::string line = event;
            for (const auto& [name, value] : params)
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + name + "=" + *text;
            events.push_back(line);
        });

        AddAssetDatabase();
        Meta().SetCurrentTutorialStage(kTutorialFinished);
    }

    void TearDown() override {
        ServiceHooks::Installed() = {};
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        engine::UrlOpener::SetHandler(nullptr);
        engine::Application::SetIdentifier("com.tarvik.quogs");
        engine::ui::EventSystem::Reset();
        engine::ui::Screen::Reset();
        BattleTest::TearDown();
    }

    // A scene of its own for the next case of a test; the save stays unless asked otherwise.
    static void NextScene(bool freshSave = false) {
        engine::World::Reset();
        if (freshSave) {
            engine::Prefs::DeleteAll();
            MatchInfo::instance().forfeitedGame = false;
        }
        AddAssetDatabase();
    }

    // The game's catalogues with the test's tutorial.
    static void AddAssetDatabase() {
        engine::GameObject* databaseObject = engine::GameObject::Create("AssetDatabase");
        auto* database = databaseObject->AddComponent<QuogAssetsDatabase>();
        database->LoadCatalogues(QuogAssetsDatabase::kAssetPath);
        auto match = std::make_shared<TutorialSettings>();
        match->processorType = ProcessorType::Gameplay;
        match->forcedTrophiesWon = kTutorialForcedTrophies;
        match->forcedSoftCurrencyWon = kTutorialForcedSoft;
        auto stage = std::make_shared<TutorialSettings>();
        stage->processorType = ProcessorType::StageSelectionScreen;
        database->tutorialDatabase.tutorials = {match, stage};
    }

    static MetagameInfo& Meta() { return *MetagameInfo::Instance(); }
    static int Soft() { return Meta().GetCurrencyManager().GetStoredAmount(CurrencyType::Soft); }
    static int Trophies() { return Meta().PlayerProgress().TotalTrophies(); }

    // Participants ranked as the match end leaves them: the human at `humanPlace`.
    static void Standings(int participants, int humanPlace) {
        std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> ranked;
        for (int i = 1; i < participants; ++i) ranked.push_back(Participant(i));
        ranked.insert(ranked.begin() + humanPlace, Participant(0));
        MatchInfo::instance().playersInfos = std::move(ranked);
    }

    // The screen as the scene builds it, started by one frame.
    static EndGameController* Show() {
        EndGameController* screen = ResultScreen::Build();
        Frame();
        return screen;
    }

    // The short card in a standings slot; null when there is none.
    static ShortQuogCard* CardIn(const engine::GameObject* slot) {
        for (engine::Transform* child : slot->transform().children())
            if (auto* card = child->gameObject()->GetComponent<ShortQuogCard>()) return card;
        return nullptr;
    }

    static engine::Vector2 CentreOf(const engine::Component* component) {
        engine::ui::Canvas::UpdateCanvases();
        return component->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    // A press and its release on the control, in the same frame or one frame apart.
    static void Press(const engine::Component* control) { PressAt(CentreOf(control)); }
    static void PressAt(engine::Vector2 at) {
        engine::ui::EventSystem::Process({{kFinger, at, engine::ui::PointerPhase::Began, {}}});
        engine::ui::EventSystem::Process({{kFinger, at, engine::ui::PointerPhase::Ended, {}}});
    }
    static constexpr int kFinger = 1;

    int bootLoads = 0;
    test_support::ScopedScenes m_scenes;
    bool storeOpens = true;
    std::vector<std::string> openedLinks;
    std::vector<std::string> events;
};

} // namespace Tarvik::ResultTests
