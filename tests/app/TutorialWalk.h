#pragma once
// The whole tutorial from a fresh save, played the way a new player does: every popup closed
// by its OK once it takes presses, each highlighted button pressed, the finger hints' spells
// dragged from their buttons onto the own swarm, the matches played out, the result screens
// claimed. Subclasses say how a press reaches the game (injected touches headless, the mouse
// in a window) and whether pictures are taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameRun.h"
#include "app/GameMain.h"
#include "battle/hud/GUIManager.h"
#include "battle/hud/SpellButton.h"
#include "battle/hud/SpellsPanel.h"
#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "screens/quogs/QuogSelectionController.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "screens/results/EndGameController.h"
#include "screens/tutorial/TutorialPopup.h"
#include "screens/tutorial/TutorialSteps.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik::TutorialWalkTests {

class TutorialWalk : public ::testing::Test {
public:
    static constexpr int kSteps = 12;

    // One frame of the game loop; drawn and shown when there is a window.
    virtual void Frames(int n) = 0;
    // A press and release at a screen point (pixels from the bottom-left).
    virtual void Tap(engine::Vector2 at) = 0;
    // Press at `from`, move to `to` over a few frames, release there.
    virtual void Drag(engine::Vector2 from, engine::Vector2 to) = 0;
    virtual void Shot(const std::string& /*name*/) {}

    void Launch(const std::filesystem::path& saveDir) {
        engine::World::Reset();
        engine::Prefs::Open(saveDir / "prefs.sqlite");
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::RemoteConfigClient::Instance().SetCacheDir(saveDir.string());
        engine::SynthPresets::RegisterAll();
        RegisterTextIcons();
        InstallGameSettings();
        InstallGameContent();
        engine::SceneManager::LoadScene("BootScene");
    }
    static void Quit() {
        GameManager::s_aiForHuman = false;
        GameRun::End();
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / engine::Time::kFixedDeltaTime);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static bool InScene(const std::string& scene) { return engine::SceneManager::ActiveSceneName() == scene; }
    static int Stage() { return MetagameInfo::Instance()->CurrentTutorialStage(); }

    template <class T>
    static T* Live() {
        for (T* found : engine::FindObjectsOfType<T>())
            if (!found->gameObject()->IsBeingDestroyed()) return found;
        return nullptr;
    }

    static engine::Vector2 CentreOf(const engine::Component* component) {
        engine::ui::Canvas::UpdateCanvases();
        return component->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    void Press(const engine::Component* target) {
        ASSERT_NE(target, nullptr);
        Tap(CentreOf(target));
    }
    // The button on the object with that tag, or under it.
    static engine::ui::Button* Tagged(const std::string& tag) {
        engine::GameObject* object = engine::World::Get().FindWithTag(tag);
        return object ? object->GetComponentInChildren<engine::ui::Button>() : nullptr;
    }
    void PressTagged(const std::string& tag) {
        engine::ui::Button* button = Tagged(tag);
        ASSERT_NE(button, nullptr) << "no button tagged " << tag;
        Press(button);
    }

    // The step's popup, closed by its OK once it takes presses.
    void ClosePopup(const std::string& shot) {
        ASSERT_TRUE(RunUntil([] { return Live<TutorialPopup>() != nullptr; }, 60)) << "no popup for " << shot;
        // Read as a player would: by 4.5 s every demonstration has its units out.
        Frames(270);
        Shot(shot);
        TutorialPopup* popup = Live<TutorialPopup>();
        ASSERT_NE(popup, nullptr);
        const engine::Ref<engine::GameObject> object = popup->gameObject();
        Press(popup->okButton());
        Frames(2);
        ASSERT_FALSE(object) << shot << ": the OK closes it";
    }

    static engine::Vector2 HumanSwarmOnScreen() {
        const PlayerManager* human = GameManager::Instance()->HumanPlayer();
        Quog* first = human ? const_cast<PlayerManager*>(human)->FirstQuog() : nullptr;
        const engine::Camera* camera = engine::Camera::main();
        if (!first || !camera) return {};
        return camera->WorldToScreenPoint(first->transform().position());
    }
    static SpellButton* ButtonOf(SpellID spell) {
        const GUIManager* hud = GUIManager::instance();
        const SpellsPanel* panel = hud ? hud->spellsPanel() : nullptr;
        engine::GameObject* object = panel ? panel->GetSpellButton(spell) : nullptr;
        return object ? object->GetComponentInChildren<SpellButton>() : nullptr;
    }

    // The finger hint for `spell`: other spells refuse to start, the hinted one is cast by a
    // drag onto the own swarm once there is mana for it, and the hint then goes.
    template <class Step>
    void FollowFingerHint(SpellID spell, SpellID other, const std::string& shot) {
        ASSERT_TRUE(RunUntil([] { Step* s = Live<Step>(); return s && s->finger(); }, 60)) << shot;
        Step* step = Live<Step>();
        ASSERT_TRUE(RunUntil([spell] { SpellButton* b = ButtonOf(spell); return b && b->state() == SpellButton::State::Ready; }, 60))
            << shot << ": the hinted spell gets its mana";
        Frames(20);
        Shot(shot);
        EXPECT_FALSE(step->IsEnabledForTutorial(other));
        SpellButton* blocked = ButtonOf(other);
        if (blocked && blocked->state() == SpellButton::State::Ready) {
            Drag(CentreOf(blocked), HumanSwarmOnScreen());
            EXPECT_NE(step->finger(), nullptr) << "another spell does not end the hint";
        }
        SpellButton* hinted = ButtonOf(spell);
        ASSERT_NE(hinted, nullptr);
        Drag(CentreOf(hinted), HumanSwarmOnScreen());
        ASSERT_TRUE(RunUntil([step] { return step->finger() == nullptr; }, 5)) << shot << ": the cast ends the hint";
        EXPECT_TRUE(step->IsEnabledForTutorial(other)) << "after the cast every spell is allowed";
    }

    // The match plays out; the step completes at its end.
    void PlayOut(int stageAfter, const std::string& shot) {
        ASSERT_TRUE(RunUntil([stageAfter] { return Stage() >= stageAfter; }, 900)) << shot << ": the match ends";
        EXPECT_EQ(Stage(), stageAfter);
        Shot(shot);
    }
    void ClaimResult() {
        ASSERT_TRUE(RunUntil([] { return InScene("ResultScene") && Live<EndGameController>(); }, 30));
        Frames(60);
        Shot("result");
        Press(Live<EndGameController>()->m_claimButton.Get());
    }

    // Closes what a screen opens by itself on arrival (not the tutorial's own popups).
    void CloseScreenPopups() {
        for (SimplePopup* popup : engine::FindObjectsOfType<SimplePopup>())
            if (popup->CloseButton() && !popup->isClosing()) Press(popup->CloseButton());
        Frames(3);
    }

    template <class Step>
    void WaitForStep(const std::string& scene, int stage) {
        ASSERT_TRUE(RunUntil([scene] { return InScene(scene) && Live<Step>(); }, 60)) << "step " << stage + 1;
        EXPECT_EQ(Stage(), stage);
    }
    // The hand out and the button it points at pressable.
    template <class Step>
    void PressHinted(const std::string& tag, const std::string& shot, float waitSeconds = 1) {
        Step* step = Live<Step>();
        ASSERT_NE(step, nullptr) << shot;
        ASSERT_TRUE(RunUntil([step, tag] { return step->hand() && step->hand()->activeSelf() && Tagged(tag) && Tagged(tag)->enabled(); }, 30))
            << shot << ": the hand points at " << tag;
        Frames(static_cast<int>(waitSeconds * 60));
        Shot(shot);
        PressTagged(tag);
    }

    // On a failure, the warnings and errors of the walk and the tutorial's own lines.
    struct LogOnFailure {
        engine::LogCapture& log;
        ~LogOnFailure() {
            if (!::testing::Test::HasFailure()) return;
            for (const engine::LogLine& line : log.Lines())
                if (line.level != engine::LogLevel::Info || line.text.find("utorial") != std::string::npos)
                    std::fprintf(stderr, "log: %s\n", line.text.c_str());
        }
    };

    void WalkTheTutorial() {
        engine::LogCapture log;
        const LogOnFailure dump{log};
        // 1: the first match.
        WaitForStep<Tutorial1BattleProcessor>("GameplayScene", 0);
        ClosePopup("01-step1-welcome");
        ASSERT_TRUE(RunUntil([] { Tutorial1BattleProcessor* s = Live<Tutorial1BattleProcessor>(); return s && !s->leafHints().empty(); }, 30));
        FollowFingerHint<Tutorial1BattleProcessor>(SpellID::Offspring, SpellID::Grow, "01-step1-finger-offspring");
        ClosePopup("01-step1-reproduce");
        PlayOut(1, "01-step1-end");

        // 2: the second match, straight after (no result screen).
        WaitForStep<Tutorial2BattleProcessor>("GameplayScene", 1);
        ClosePopup("02-step2-eat");
        FollowFingerHint<Tutorial2BattleProcessor>(SpellID::Grow, SpellID::Offspring, "02-step2-finger-grow");
        ClosePopup("02-step2-win");
        PlayOut(2, "02-step2-end");
        ClaimResult();

        // 3: trophies, then the creature button.
        WaitForStep<Tutorial3MenuProcessor>("StageSelectScene", 2);
        ClosePopup("03-step3-welcome");
        PressHinted<Tutorial3MenuProcessor>("GoToQuogSelectionButton", "03-step3-creatures");
        ASSERT_TRUE(RunUntil([] { return Stage() == 3; }, 5));

        // 4: the upgrade.
        WaitForStep<Tutorial4MenuProcessor>("QuogSelectionScene", 3);
        PressHinted<Tutorial4MenuProcessor>("QuogUpgradeButton", "04-step4-upgrade");
        ASSERT_TRUE(RunUntil([] { return Stage() == 4; }, 5)) << "the upgrade completes step 4";
        Frames(30);
        CloseScreenPopups();
        Press(QuogBackButton());

        // 5: Play.
        WaitForStep<Tutorial5MenuProcessor>("StageSelectScene", 4);
        PressHinted<Tutorial5MenuProcessor>("PlayButton", "05-step5-play");
        ASSERT_TRUE(RunUntil([] { return Stage() == 5; }, 5));

        // 6: the third match.
        WaitForStep<Tutorial6BattleProcessor>("GameplayScene", 5);
        ClosePopup("06-step6-impulse");
        PlayOut(6, "06-step6-end");
        ClaimResult();

        // 7: the creature button; then back, and Play for the free match.
        WaitForStep<Tutorial7MenuProcessor>("StageSelectScene", 6);
        PressHinted<Tutorial7MenuProcessor>("GoToQuogSelectionButton", "07-step7-creatures");
        ASSERT_TRUE(RunUntil([] { return Stage() == 7 && InScene("QuogSelectionScene") && QuogSelectionController::instance(); }, 10));
        Frames(30);
        CloseScreenPopups();
        Press(QuogBackButton());
        ASSERT_TRUE(RunUntil([] { return InScene("StageSelectScene") && Tagged("PlayButton"); }, 10));
        Frames(60);
        // The trophies of the tutorial matches may have opened a world: its popup goes first.
        CloseScreenPopups();
        Frames(60);
        Shot("07-step7-play");
        PressTagged("PlayButton");

        // 8: a free match.
        WaitForStep<Tutorial8BattleProcessor>("GameplayScene", 7);
        RunUntil([] { return false; }, 4);
        Shot("08-step8-match");
        PlayOut(8, "08-step8-end");
        ClaimResult();

        // 9: trophies, then the gacha.
        WaitForStep<Tutorial9MenuProcessor>("StageSelectScene", 8);
        PressHinted<Tutorial9MenuProcessor>("GoToGachaButton", "09-step9-gacha", 6);
        ASSERT_TRUE(RunUntil([] { return Stage() == 9; }, 5));

        // 10: a Rare roll, the new type's popup, the way back.
        WaitForStep<Tutorial10MenuProcessor>("ShopScene", 9);
        PressHinted<Tutorial10MenuProcessor>("GachaShopItem", "10-step10-roll");
        ASSERT_TRUE(RunUntil([] { return Live<UnlockQuogPopup>() != nullptr; }, 5)) << "the roll unlocks a type";
        Frames(60);
        Shot("10-step10-unlocked");
        Press(Live<UnlockQuogPopup>()->CloseButton());
        PressHinted<Tutorial10MenuProcessor>("GoToStageSelectionButton", "10-step10-back");
        ASSERT_TRUE(RunUntil([] { return Stage() == 10; }, 5));

        // 11: to the new type.
        WaitForStep<Tutorial11MenuProcessor>("StageSelectScene", 10);
        PressHinted<Tutorial11MenuProcessor>("GoToQuogSelectionButton", "11-step11-creatures");
        ASSERT_TRUE(RunUntil([] { return Stage() == 11; }, 5));

        // 12: select it; the last popup ends the tutorial.
        WaitForStep<Tutorial12MenuProcessor>("QuogSelectionScene", 11);
        Tutorial12MenuProcessor* last = Live<Tutorial12MenuProcessor>();
        ASSERT_TRUE(RunUntil([last] { return last->hand() && last->hand()->activeSelf(); }, 10));
        Frames(30);
        Shot("12-step12-select");
        engine::ui::Button* select = SelectButtonUnderHand();
        ASSERT_NE(select, nullptr);
        Press(select);
        ClosePopup("12-step12-ready");
        ASSERT_TRUE(RunUntil([] { return MetagameInfo::Instance()->TutorialStagesFinished(); }, 5));
        EXPECT_EQ(Stage(), kSteps);
        Frames(30);
        CloseScreenPopups();
        Press(QuogBackButton());
        ASSERT_TRUE(RunUntil([] { return InScene("StageSelectScene"); }, 10));
        Frames(60);
        Shot("13-finished");
        EXPECT_EQ(Live<BaseTutorialProcessor>(), nullptr) << "no step starts after the last";
        // Each step completes once. A match step entered by Play starts twice: its arena goes
        // with the stage selection's scene, and the battle builds it again with a fresh step.
        const auto times = [&log](const std::string& text) {
            return std::count_if(log.Lines().begin(), log.Lines().end(),
                                 [&text](const engine::LogLine& line) { return line.text.find(text) != std::string::npos; });
        };
        for (int i = 0; i < kSteps; ++i) {
            EXPECT_GE(times("Tutorial step " + std::to_string(i) + " started"), 1) << "step " << i + 1;
            EXPECT_EQ(times("Tutorial step " + std::to_string(i) + " completed"), 1) << "step " << i + 1;
        }
    }

    static engine::ui::Button* QuogBackButton() {
        for (engine::ui::Button* button : engine::FindObjectsOfType<engine::ui::Button>())
            if (button->gameObject()->name() == "BackButton") return button;
        return nullptr;
    }
    // The select button of the card the last step's hand points at.
    static engine::ui::Button* SelectButtonUnderHand() {
        Tutorial12MenuProcessor* step = Live<Tutorial12MenuProcessor>();
        const HandTarget* target = step ? step->activeHandTarget() : nullptr;
        engine::GameObject* card = target && target->targetFinder ? target->targetFinder() : nullptr;
        if (!card) return nullptr;
        for (engine::ui::Button* button : card->GetComponentsInChildren<engine::ui::Button>())
            if (button->gameObject()->name() == "SelectButton") return button;
        return nullptr;
    }
};

} // namespace Tarvik::TutorialWalkTests
