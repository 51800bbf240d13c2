/*
 * Drives the meta-game object through its public methods and checks both what the getters return
 * and what lands in Prefs. The first access builds the object and its save, so whatever the start
 * should find has to be stored before Meta() or Instance() is called. Arena tests also register
 * templates by path and record the step and match hooks, which shows the order in which an arena
 * is put together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress/PreferenceKeys.h"
#include "core/progress/ProgressFixture.h"
#include "core/settings/KeyTables.h"
#include "engine/core/Log.h"

namespace Tarvik::ProgressTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

class MetagameInfoTest : public ProgressTest {
protected:
    // Repeated calls for one key replace the value: the race loop in SelectedWorldAndCreatureType
    // sets forcedPlayerRace once per case and sees the result change.
    static void SetSetting(const KeyInfo& key, Settings::Value value) {
        LocalSettings::Update(key, std::move(value), LocalSettings::UpdateMode::AddIfAbsent);
    }

    // Two steps: a match on "Arenas/Tutorial" with its step object, then a stage-selection step.
    void AddTutorial() {
        auto match = std::make_shared<TutorialSettings>();
        match->tutorialProcessor = Template("Tutorial/MatchStep");
        match->arena = Template("Arenas/Tutorial");
        match->processorType = ProcessorType::Gameplay;
        auto settings = std::make_shared<MatchSettings>();
        settings->numEnemies = 1;
        match->matchSettings = settings;
        auto stage = std::make_shared<TutorialSettings>();
        stage->processorType = ProcessorType::StageSelectionScreen;
        // List position is the stage number: the match is 0, the stage selection is 1, and stage 2
        // therefore means that the tutorial is over.
        database->tutorialDatabase.tutorials = {match, stage};
        RegisterArenaTemplate("Arenas/Tutorial");
        RegisterEmptyTemplate("Tutorial/MatchStep");
    }
};

TEST_F(MetagameInfoTest, FirstAccessBuildsThePersistentObjectAndTheSave) {
    Prefs::SetInt(PreferenceKeys::SelectedWorldIndex, 2); // a leftover the save check overwrites
    EXPECT_FALSE(MetagameInfo::HasInstance());
    MetagameInfo* info = MetagameInfo::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(MetagameInfo::HasInstance());
    EXPECT_EQ(MetagameInfo::Instance(), info);
    EXPECT_EQ(info->gameObject()->name(), "Metagame Info");
    EXPECT_EQ(info->gameObject()->sceneHandle(), engine::World::kPersistentScene);

    EXPECT_EQ(Prefs::GetInt("quog_unlock_0", -1), 1);
    EXPECT_EQ(Prefs::GetInt("quog_unlock_1", -1), 0);
    EXPECT_EQ(Prefs::GetInt("quog_unlock_2", -1), 0);
    EXPECT_FALSE(Prefs::HasKey("quog_unlock_3"));
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::PlayerQuogSelected, -1), 0);
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::SelectedWorldIndex, -1), 0);
    EXPECT_EQ(Prefs::GetInt("currency_Soft", -1), 100);
    EXPECT_EQ(Prefs::GetInt("currency_Hard", -1), 20);
    EXPECT_EQ(Prefs::GetInt("currency_QuogPoints", -1), 0);
    EXPECT_TRUE(Prefs::HasKey(PreferenceKeys::PlayerProgressData));
    EXPECT_EQ(info->PlayerProgress().GetQuogLevel(QuogRaceID::Origin), 0);

    // A later object (after the first is destroyed) finds the save and keeps the selections.
    info->SetSelectedWorldIndex(1);
    // Changed by hand from the 0 written by the first start. Had the second start written the
    // new-save values again, this would read 0, and the world index 0 instead of 1.
    Prefs::SetInt("quog_unlock_1", 1);
    engine::Destroy(info->gameObject());
    // Destroy only marks the object; HasInstance is asked after a frame has run and removed it.
    engine::World::Get().Frame(0.02f);
    EXPECT_FALSE(MetagameInfo::HasInstance());
    MetagameInfo* second = MetagameInfo::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->SelectedWorldIndex(), 1);
    EXPECT_EQ(Prefs::GetInt("quog_unlock_1"), 1);
}

TEST_F(MetagameInfoTest, TutorialStageAndEntries) {
    AddTutorial();
    const auto& steps = database->tutorialDatabase.tutorials;
    // Negative stages are stored as 0, but stages past the end are kept as they are. The previous
    // entry is the one at stage - 1: for 2 that is steps[1], while for 7 it would be position 6,
    // outside the two-step list, so null. With two steps, finished means stage 2 or more.
    const struct {
        int set, stored;
        const TutorialSettings *current, *previous;
        bool finished;
    } cases[] = {
        {-3, 0, steps[0].get(), nullptr, false}, {0, 0, steps[0].get(), nullptr, false},
        {1, 1, steps[1].get(), steps[0].get(), false}, {2, 2, nullptr, steps[1].get(), true},
        {7, 7, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Meta().SetCurrentTutorialStage(c.set);
        EXPECT_EQ(Prefs::GetInt(PreferenceKeys::CurrentTutorialStageNumber, -1), c.stored);
        EXPECT_EQ(Meta().CurrentTutorialStage(), c.stored);
        EXPECT_EQ(Meta().CurrentTutorialEntry(), c.current);
        EXPECT_EQ(Meta().PreviousTutorialEntry(), c.previous);
        EXPECT_EQ(Meta().TutorialStagesFinished(), c.finished);
    }
}

TEST_F(MetagameInfoTest, WinStreakKeepsThePreviousAndTheBest) {
    // SetWinStreak copies the streak it replaces to PreviousWinStreak: 4 when it drops to 0, then
    // 0 when it rises to 2. The best streak stays 4 through both.
    for (int streak : {1, 2, 3, 4}) Meta().SetWinStreak(streak);
    Meta().SetWinStreak(0);
    EXPECT_EQ(Prefs::GetInt("PreviousWinStreak"), 4);
    EXPECT_EQ(Prefs::GetInt("WinStreak"), 0);
    EXPECT_EQ(Meta().winStreak(), 0);
    EXPECT_EQ(Meta().bestWinStreak(), 4);
    Meta().SetWinStreak(2);
    EXPECT_EQ(Prefs::GetInt("PreviousWinStreak"), 0);
    EXPECT_EQ(Meta().bestWinStreak(), 4);
}

// Asking is not a plain query: after a show, ShouldShowRateMePopup counts the call itself in
// RateMePopupShownAgo until the gap is over. An extra call shifts the results of later ones, so
// the order of the lines below matters.
TEST_F(MetagameInfoTest, RateMePromptWaitsTheGapAndHonoursLimitAndRating) {
    SetSetting(Keys::Popup::RateMe::showGap, 3);
    SetSetting(Keys::Popup::RateMe::showLimit, 2);
    SetSetting(Keys::Popup::RateMe::victoryMatchesThreshold, 4);
    SetSetting(Keys::Popup::RateMe::anyMatchesThreshold, 7);
    Prefs::SetInt("matches_played", 5);

    // Never shown: no gap to wait; five matches pass the victory threshold only.
    EXPECT_FALSE(Meta().ShouldShowRateMePopup(false));
    // The argument picks the threshold: true compares the matches with victoryMatchesThreshold (5
    // against 4), false with anyMatchesThreshold (5 against 7).
    EXPECT_TRUE(Meta().ShouldShowRateMePopup(true));
    EXPECT_FALSE(Prefs::HasKey(PreferenceKeys::RateMePopupShownAgo));

    Meta().OnRateMePopupShow();
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::RateMePopupShownCount), 1);
    // With a gap of 3, three asks return false while the counter goes to 1, 2, 3; the fourth
    // returns true and leaves the counter at 3.
    for (int gap = 1; gap <= 3; ++gap) {
        EXPECT_FALSE(Meta().ShouldShowRateMePopup(true)) << gap;
        EXPECT_EQ(Prefs::GetInt(PreferenceKeys::RateMePopupShownAgo), gap);
    }
    EXPECT_TRUE(Meta().ShouldShowRateMePopup(true));
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::RateMePopupShownAgo), 3) << "no longer counted once passed";

    Meta().SetRateMePopupRated(true);
    EXPECT_TRUE(Meta().rateMePopupRated());
    EXPECT_FALSE(Meta().ShouldShowRateMePopup(true));
    Meta().SetRateMePopupRated(false);
    // Seven matches equal anyMatchesThreshold exactly, so reaching the threshold is enough.
    Prefs::SetInt("matches_played", 7);
    EXPECT_TRUE(Meta().ShouldShowRateMePopup(false));
    Meta().OnRateMePopupShow();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Meta().ShouldShowRateMePopup(true)) << "shown twice: the limit";
}

TEST_F(MetagameInfoTest, SelectedWorldAndCreatureType) {
    // The test catalogue has three worlds, so 2 is the last valid index; 3 and -1 give Undefined
    // rather than being pulled to the nearest world.
    const struct {
        int index;
        WorldID world;
    } worlds[] = {{0, WorldID::TutorialWorld}, {2, WorldID::LevelTwo}, {3, WorldID::Undefined}, {-1, WorldID::Undefined}};
    for (const auto& c : worlds) {
        Meta().SetSelectedWorldIndex(c.index);
        EXPECT_EQ(Meta().SelectedWorldID(), c.world) << c.index;
    }

    Meta().SetPlayerQuogSelected(QuogRaceID::Blob);
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::PlayerQuogSelected), 2);
    // A forced name has to match an enum name exactly, including case: "Ghost" wins over the
    // selection, while "ghost" and "Dragon" fall back to the selected Blob.
    const struct {
        const char* forced;
        QuogRaceID played;
    } races[] = {{"", QuogRaceID::Blob}, {"Ghost", QuogRaceID::Ghost}, {"ghost", QuogRaceID::Blob}, {"Dragon", QuogRaceID::Blob}};
    for (const auto& c : races) {
        SetSetting(Keys::Debug::forcedPlayerRace, std::string(c.forced));
        EXPECT_EQ(Meta().PlayerQuogRace(), c.played) << c.forced;
        EXPECT_EQ(Meta().PlayerQuogSelected(), QuogRaceID::Blob);
    }

    // Written straight to Prefs after earlier reads, and still picked up, so the getter goes by
    // storage and not by a remembered value.
    Prefs::SetInt(PreferenceKeys::PlayerQuogSelected, 99);
    LogCapture log;
    EXPECT_EQ(Meta().PlayerQuogSelected(), QuogRaceID::Origin);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerQuogSelected 99"));
}

TEST_F(MetagameInfoTest, ForcedEnemyRaces) {
    SetSetting(Keys::Debug::forcedEnemy1Race, std::string("Blob"));
    SetSetting(Keys::Debug::forcedEnemy2Race, std::string("Nonsense"));
    SetSetting(Keys::Debug::forcedEnemy3Race, std::string(""));
    // Indexes start at 0 while the setting names start at 1, so index 0 reads forcedEnemy1Race.
    // ShouldForceQuogRace does not check the name: for "Nonsense" it is true, yet
    // TryUseForcedEnemyRace returns the race passed in.
    const struct {
        int index;
        const char* text;
        bool force;
        QuogRaceID used;
    } cases[] = {{0, "Blob", true, QuogRaceID::Blob},
                 {1, "Nonsense", true, QuogRaceID::Turtle},
                 {2, "", false, QuogRaceID::Turtle},
                 {3, "", false, QuogRaceID::Turtle},
                 {-1, "", false, QuogRaceID::Turtle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MetagameInfo::GetForcedString(c.index), c.text);
        EXPECT_EQ(MetagameInfo::ShouldForceQuogRace(c.index), c.force);
        EXPECT_EQ(MetagameInfo::TryUseForcedEnemyRace(c.index, QuogRaceID::Turtle), c.used);
    }
}

TEST_F(MetagameInfoTest, CountersAndFlags) {
    EXPECT_FALSE(Meta().WelcomePopupShown());
    Meta().SetWelcomePopupShown(true);
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::MainMenuPopupShown), 1);
    Prefs::SetInt(PreferenceKeys::MainMenuPopupShown, 2);
    EXPECT_FALSE(Meta().WelcomePopupShown()) << "only 1 counts";

    Meta().SetLastSelectedWorldIndex(2);
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::LastWorldSelectedIndex), 2);
    EXPECT_EQ(Meta().LastSelectedWorldIndex(), 2);

    // The unseen number is the unlocked count minus the count last seen: 1 - 0 at first, then 3 -
    // 1 = 2 after two unlocks.
    EXPECT_EQ(Meta().UnseenQuogsNum(), 1);
    Meta().SetLastQuogsNumSeenInQuogSelectionScreen(1);
    Meta().PlayerProgress().UnlockQuog(QuogRaceID::Ghost);
    Meta().PlayerProgress().UnlockQuog(QuogRaceID::Blob);
    EXPECT_EQ(Meta().UnseenQuogsNum(), 2);

    // Origin (level 0, next 100) and Blob (level 0, next 50) with 100 soft; Ghost is at its top.
    EXPECT_EQ(Meta().quogsToUpgrade(), 2);
    Meta().GetCurrencyManager().SetBalance(CurrencyType::Soft, 60);
    EXPECT_EQ(Meta().quogsToUpgrade(), 1);
    Meta().GetCurrencyManager().SetBalance(CurrencyType::Soft, 49);
    EXPECT_EQ(Meta().quogsToUpgrade(), 0);
}

TEST_F(MetagameInfoTest, ArenaAfterTheTutorialIsRandomOfTheSelectedWorldWithoutOverride) {
    // Two arenas are registered per world, so the random pick finds a template whichever number it
    // draws; the check below compares the prefix only.
    for (const char* path : {"Arenas/LevelOne/0", "Arenas/LevelOne/1", "Arenas/TutorialWorld/0", "Arenas/TutorialWorld/1"})
        RegisterArenaTemplate(path);
    Meta().SetSelectedWorldIndex(1);
    Meta().SetMatchSettingsOverride(std::make_shared<MatchSettings>());
    ASSERT_TRUE(Meta().TutorialStagesFinished()) << "no tutorial steps";
    Meta().CreateArena();
    EXPECT_EQ(Meta().MatchSettingsOverride(), nullptr);
    EXPECT_EQ(Meta().TutorialStepObject(), nullptr);
    ArenaBase* arena = Meta().arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->gameObject()->name().starts_with("Arenas/LevelOne/"));
    EXPECT_EQ(Meta().arena(), arena) << "kept while it lives";

    // Once its scene object is gone the next ask builds another; the first world's is always its last.
    Meta().SetSelectedWorldIndex(0);
    engine::Destroy(arena->gameObject());
    engine::World::Get().Frame(0.02f);
    ASSERT_NE(Meta().arena(), nullptr);
    EXPECT_EQ(Meta().arena()->gameObject()->name(), "Arenas/TutorialWorld/1");
}

TEST_F(MetagameInfoTest, TutorialArenaBuildsStepOverrideAndPreparesTheMatch) {
    AddTutorial();
    for (const char* path : {"Arenas/LevelOne/0", "Arenas/LevelOne/1"}) RegisterArenaTemplate(path);
    std::vector<std::string> calls;
    // The " parented" mark would show a parent at init time. The expected lists have no such mark,
    // so InitStep runs first and the step is attached to the meta-game object afterwards.
    MetagameHooks::Installed().InitStep = [&](engine::GameObject* step) {
        calls.push_back("init " + step->name() + (step->transform().parent() ? " parented" : ""));
    };
    MetagameHooks::Installed().DeinitializeStep = [&](engine::GameObject* step) { calls.push_back("deinit " + step->name()); };
    // Records whether the override is in place at this moment: the match is prepared from the
    // tutorial's settings, so they must be set before the hook runs.
    MetagameHooks::Installed().PrepareMatch = [&] {
        calls.push_back(std::string("prepare ") + (Meta().MatchSettingsOverride() ? "with override" : "without"));
    };

    LogCapture log;
    ArenaBase* arena = Meta().arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading tutorial arena 0"));
    EXPECT_EQ(arena->gameObject()->name(), "Arenas/Tutorial");
    ASSERT_NE(Meta().MatchSettingsOverride(), nullptr);
    EXPECT_EQ(Meta().MatchSettingsOverride()->numEnemies, 1);
    engine::GameObject* step = Meta().TutorialStepObject();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->transform().parent(), &Meta().transform());
    EXPECT_EQ(calls, (std::vector<std::string>{"init Tutorial/MatchStep", "prepare with override"}));

    // The game's arenas are scene singletons: each is cleared before the next is built.
    const auto clearArena = [&] {
        engine::Destroy(Meta().arena()->gameObject());
        engine::World::Get().Frame(0.02f);
    };

    // Building it again replaces the step object.
    clearArena();
    calls.clear();
    Meta().CreateArena();
    EXPECT_EQ(calls, (std::vector<std::string>{"deinit Tutorial/MatchStep", "init Tutorial/MatchStep", "prepare with override"}));
    EXPECT_NE(Meta().TutorialStepObject(), step);
    // No frame has run since CreateArena, so the old step can still be read while marked for
    // destruction. The same holds for `second` below.
    EXPECT_TRUE(step->IsBeingDestroyed());

    // Past the tutorial: no step object, no override, a world arena.
    Meta().SetCurrentTutorialStage(2);
    Meta().SetSelectedWorldIndex(1);
    engine::GameObject* second = Meta().TutorialStepObject();
    clearArena();
    calls.clear();
    Meta().CreateArena();
    // Leaving the tutorial calls none of the three hooks, not even DeinitializeStep for the step
    // that is destroyed.
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_EQ(Meta().TutorialStepObject(), nullptr);
    EXPECT_EQ(Meta().MatchSettingsOverride(), nullptr);
    EXPECT_TRUE(second->IsBeingDestroyed());
    ASSERT_NE(Meta().arena(), nullptr);
    EXPECT_TRUE(Meta().arena()->gameObject()->name().starts_with("Arenas/LevelOne/"));
}

TEST_F(MetagameInfoTest, TutorialStepWithoutMatchBuildsNoArena) {
    AddTutorial();
    Meta().SetCurrentTutorialStage(1);
    LogCapture log;
    Meta().CreateArena();
    EXPECT_EQ(Meta().MatchSettingsOverride(), nullptr);
    EXPECT_EQ(Meta().TutorialStepObject(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tutorial step 1 names no arena")) << "not a match step";
}

TEST_F(MetagameInfoTest, ReloadingReplacesTheBankAndTheProgress) {
    CurrencyManager* bank = &Meta().GetCurrencyManager();
    // `bank` is used only up to the reload, which replaces the manager. The balance is then read
    // through Meta(): 20 at the start plus 5 gives 25, so the increase had been saved.
    bank->IncreaseBalance(CurrencyType::Hard, 5, "test", "free");
    Meta().LoadCurrencyManager();
    EXPECT_EQ(Meta().GetCurrencyManager().GetStoredAmount(CurrencyType::Hard), 25);

    Meta().PlayerProgress().UnlockQuog(QuogRaceID::Blob);
    // Without the record the reload has nothing to read, so a Blob that stayed unlocked would have
    // to come from the old manager's memory.
    Prefs::DeleteKey(PreferenceKeys::PlayerProgressData);
    Meta().LoadPlayerProgress();
    EXPECT_FALSE(Meta().PlayerProgress().IsQuogUnlocked(QuogRaceID::Blob));
}

} // namespace
} // namespace Tarvik::ProgressTests
