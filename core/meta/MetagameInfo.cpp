/*
 * Keeps the one persistent meta-game object and joins the player's stored choices and counters to
 * the building of the next arena. The first Instance() call writes the first-run markers, then
 * builds the currency bank, then the progress record. Most selections and counters are read from
 * the preference store on each call, while the unsaved match selection is held in memory and asked
 * first. arena() builds on demand through CreateArena(), which picks the tutorial or the random
 * path. The tutorial path also replaces the step object and the settings override before the match
 * is prepared.
 */
#include "core/meta/MetagameInfo.h"

#include <algorithm>

#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/Helper.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {

using engine::Prefs;

// [SECTION] instance and ownership

MetagameInfo* MetagameInfo::Instance() {
    if (MetagameInfo* existing = m_instance.Get()) return existing;
    engine::GameObject* object = engine::GameObject::Create(std::string(kObjectName));
    MetagameInfo* info = object->AddComponent<MetagameInfo>();
    engine::DontDestroyOnLoad(object);
    // Registered before the bank and the progress are built, so anything they reach that asks
    // for the instance gets this one instead of building a second.
    m_instance = info;
    info->Initialize();
    return info;
}

bool MetagameInfo::HasInstance() { return static_cast<bool>(m_instance); }

void MetagameInfo::Initialize() {
    // The bank must stand before the progress loads: loading can raise unlock events, and the
    // progress manager reaches the bank through this object's plain dereference.
    CreateSaveFileIfMissing();
    LoadCurrencyManager();
    LoadPlayerProgress();
}

void MetagameInfo::CreateSaveFileIfMissing() const {
    // The marker of position 0 stands for the whole set. Once it exists nothing below runs, so a
    // returning player's selected type and world are not put back to Origin and 0.
    if (Prefs::HasKey(m_quogSaveString + "0")) return;
    const auto races = QuogLoadingInfo::GetQuogsIDs();
    // The suffix is the position in the catalogue list, not the enum number: the third type listed
    // goes under quog_unlock_2.
    for (size_t i = 0; i < races.size(); ++i)
        Prefs::SetInt(m_quogSaveString + std::to_string(i),
                      LocalSettings::GetBool(QuogLoadingInfo::GetStartsUnlockedKey(races[i])) ? 1 : 0);
    Prefs::SetInt(PreferenceKeys::PlayerQuogSelected, static_cast<int>(QuogRaceID::Origin));
    Prefs::SetInt(PreferenceKeys::SelectedWorldIndex, 0);
}

// The new bank is fully constructed before the old one is deleted. References taken earlier from
// GetCurrencyManager() do not survive this call.
void MetagameInfo::LoadCurrencyManager() { m_currencyManager = std::make_unique<CurrencyManager>(); }

void MetagameInfo::LoadPlayerProgress() {
    // Installed before it loads: the unlock events of a fresh record already find it here.
    m_playerProgress.reset(new PlayerProgressManager(*this, PlayerProgressManager::DeferredLoad{}));
    m_playerProgress->Load();
}

void MetagameInfo::OnDestroy() {
    // Only the registered object clears the reference, so destroying any other instance leaves the
    // current one reachable.
    if (m_instance.Get() == this) m_instance.Reset();
}

// [SECTION] tutorial

int MetagameInfo::CurrentTutorialStage() const { return Prefs::GetInt(PreferenceKeys::CurrentTutorialStageNumber, 0); }

void MetagameInfo::SetCurrentTutorialStage(int stage) {
    Prefs::SetInt(PreferenceKeys::CurrentTutorialStageNumber, std::max(0, stage));
}

// Null covers three cases: a rated match, no database, and a stage outside the list. The range
// test comes before the cast to size_t, where -1 would turn into a huge index.
const TutorialSettings* MetagameInfo::TutorialEntryAt(int stage) const {
    if (m_matchSelection.rated) return nullptr;
    const QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    if (!database) return nullptr;
    const auto& steps = database->tutorialDatabase.tutorials;
    if (stage < 0 || stage >= static_cast<int>(steps.size())) return nullptr;
    return steps[static_cast<size_t>(stage)].get();
}

const TutorialSettings* MetagameInfo::CurrentTutorialEntry() const { return TutorialEntryAt(CurrentTutorialStage()); }

// At stage 0 this asks for -1, which the range test answers with null.
const TutorialSettings* MetagameInfo::PreviousTutorialEntry() const { return TutorialEntryAt(CurrentTutorialStage() - 1); }

// With three stages, 0 to 2 are still tutorial and 3 is finished. Without a database the count is
// 0, so the tutorial counts as finished and CreateArena() takes the random path.
bool MetagameInfo::TutorialStagesFinished() const {
    if (m_matchSelection.rated) return true;
    const QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    return CurrentTutorialStage() >= (database ? database->NumTutorialStages() : 0);
}

// [SECTION] selections and counters

QuogRaceID MetagameInfo::PlayerQuogSelected() const {
    // The number is matched against the real members instead of being cast, so a stray stored
    // value can't become an enum value no code expects. The store is not corrected, so the error
    // is logged on each call until a valid type is set.
    const int stored = Prefs::GetInt(PreferenceKeys::PlayerQuogSelected, 0);
    for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
        if (static_cast<int>(race) == stored) return race;
    U::LogError("The stored " + PreferenceKeys::PlayerQuogSelected + " " + std::to_string(stored) +
                " names no creature type; Origin is played");
    return QuogRaceID::Origin;
}

void MetagameInfo::SetPlayerQuogSelected(QuogRaceID race) {
    Prefs::SetInt(PreferenceKeys::PlayerQuogSelected, static_cast<int>(race));
}

QuogRaceID MetagameInfo::PlayerQuogRace() const {
    if (m_matchSelection.quog) return *m_matchSelection.quog;
    if (const auto forced = engine::EnumParse<QuogRaceID>(LocalSettings::GetString(Keys::Debug::forcedPlayerRace)))
        return *forced;
    return PlayerQuogSelected();
}

// The progress manager credits matches to the world answered here, so an unsaved match choice also
// decides which world receives the trophies and the match count.
int MetagameInfo::SelectedWorldIndex() const {
    if (m_matchSelection.world) return *m_matchSelection.world;
    return Prefs::GetInt(PreferenceKeys::SelectedWorldIndex, 0);
}

void MetagameInfo::SetSelectedWorldIndex(int index) { Prefs::SetInt(PreferenceKeys::SelectedWorldIndex, index); }

WorldID MetagameInfo::SelectedWorldID() const { return WorldSettings::GetWorldIdByIndex(SelectedWorldIndex()); }

int MetagameInfo::LastSelectedWorldIndex() const { return Prefs::GetInt(PreferenceKeys::LastWorldSelectedIndex, 0); }

void MetagameInfo::SetLastSelectedWorldIndex(int index) { Prefs::SetInt(PreferenceKeys::LastWorldSelectedIndex, index); }

bool MetagameInfo::WelcomePopupShown() const { return Prefs::GetInt(PreferenceKeys::MainMenuPopupShown, 0) == 1; }

void MetagameInfo::SetWelcomePopupShown(bool shown) { Prefs::SetInt(PreferenceKeys::MainMenuPopupShown, shown ? 1 : 0); }

int MetagameInfo::LastQuogsNumSeenInQuogSelectionScreen() const {
    return Prefs::GetInt(PreferenceKeys::LastQuogsNumSeenInQuogSelectionScreen, 0);
}

void MetagameInfo::SetLastQuogsNumSeenInQuogSelectionScreen(int count) {
    Prefs::SetInt(PreferenceKeys::LastQuogsNumSeenInQuogSelectionScreen, count);
}

// With 5 types unlocked and 3 seen at the last visit the answer is 2.
int MetagameInfo::UnseenQuogsNum() const { return PlayerProgress().NumUnlockedQuogs() - LastQuogsNumSeenInQuogSelectionScreen(); }

int MetagameInfo::matchesPlayed() const { return Prefs::GetInt(m_matchesPlayedSaveString, 0); }

int MetagameInfo::winStreak() const { return Prefs::GetInt(m_winStreakSaveString, 0); }

// From a streak of 4 with a best of 4, setting 5 stores previous 4, current 5, best 5. Setting 0
// after that stores previous 5 and current 0, and the best stays 5.
void MetagameInfo::SetWinStreak(int value) {
    Prefs::Transaction streak;
    // Must come before the next write, which replaces the value read here.
    Prefs::SetInt(m_previousWinStreakSaveString, winStreak());
    Prefs::SetInt(m_winStreakSaveString, value);
    if (bestWinStreak() < value) Prefs::SetInt(m_bestWinStreakSaveString, value);
}

void MetagameInfo::IncrementWinStreak() { SetWinStreak(Helper::Math::AddSaturated(winStreak(), 1)); }

int MetagameInfo::bestWinStreak() const { return Prefs::GetInt(m_bestWinStreakSaveString, 0); }

bool MetagameInfo::rateMePopupRated() const { return Prefs::GetInt(PreferenceKeys::RateMePopupRated, 0) == 1; }

void MetagameInfo::SetRateMePopupRated(bool rated) { Prefs::SetInt(PreferenceKeys::RateMePopupRated, rated ? 1 : 0); }

// More than a query: while the gap runs, each call moves the counter one step, so call it once per
// finished match. With a gap of 3, the three calls after a prompt answer false and count to 1, 2
// and 3; the fourth goes on to the match thresholds.
bool MetagameInfo::ShouldShowRateMePopup(bool victory) {
    if (rateMePopupRated()) return false;
    if (Prefs::GetInt(PreferenceKeys::RateMePopupShownCount, 0) >= LocalSettings::GetInt(Keys::Popup::RateMe::showLimit))
        return false;
    const int gap = LocalSettings::GetInt(Keys::Popup::RateMe::showGap);
    // A player never prompted has waited long enough.
    if (Prefs::GetInt(PreferenceKeys::RateMePopupShownAgo, gap) < gap) {
        Prefs::SetInt(PreferenceKeys::RateMePopupShownAgo,
                      Helper::Math::AddSaturated(Prefs::GetInt(PreferenceKeys::RateMePopupShownAgo, 0), 1));
        return false;
    }
    // A win can qualify at its own threshold. With 3 for wins and 5 for any result, a fourth match
    // prompts after a victory but not after a defeat.
    if (victory && matchesPlayed() >= LocalSettings::GetInt(Keys::Popup::RateMe::victoryMatchesThreshold)) return true;
    return matchesPlayed() >= LocalSettings::GetInt(Keys::Popup::RateMe::anyMatchesThreshold);
}

// ShouldShowRateMePopup() does not record a prompt; this call restarts the gap and uses up one of
// the allowed showings.
void MetagameInfo::OnRateMePopupShow() {
    Prefs::SetInt(PreferenceKeys::RateMePopupShownAgo, 0);
    Prefs::SetInt(PreferenceKeys::RateMePopupShownCount,
                  Helper::Math::AddSaturated(Prefs::GetInt(PreferenceKeys::RateMePopupShownCount, 0), 1));
}

// Each type is tested alone against the same balance, so two types can both count when the money
// covers only one of them.
int MetagameInfo::quogsToUpgrade() const {
    const auto races = QuogLoadingInfo::GetQuogsIDs();
    return static_cast<int>(std::count_if(races.begin(), races.end(),
                                          [this](QuogRaceID race) { return PlayerProgress().CanUpgradeQuog(race); }));
}

// [SECTION] arena

ArenaBase* MetagameInfo::arena() {
    // A failed build leaves the reference empty, so the next call tries the whole build again.
    if (!m_arena) CreateArena();
    return m_arena.Get();
}

void MetagameInfo::CreateArena() {
    m_matchSettingsOverride.reset();
    if (!TutorialStagesFinished()) {
        CreateTutorialArena(CurrentTutorialStage());
        return;
    }
    // A step object left from the last tutorial stage goes here without the DeinitializeStep hook,
    // which only the tutorial path calls.
    DestroyTutorialStep();
    const QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    m_arena = database ? database->CreateRandomArena(SelectedWorldIndex()) : nullptr;
}

void MetagameInfo::DestroyTutorialStep() {
    if (engine::GameObject* step = m_tutorialProcessorGo.Get()) engine::Destroy(step);
    // Cleared here so that TutorialStepObject() answers null at once, whenever the engine carries
    // out the destruction.
    m_tutorialProcessorGo.Reset();
}

void MetagameInfo::CreateTutorialArena(int stage) {
    // The hook needs a live object, so it runs before the destruction.
    if (engine::GameObject* step = m_tutorialProcessorGo.Get())
        if (const auto& deinitialize = MetagameHooks::Installed().DeinitializeStep) deinitialize(step);
    DestroyTutorialStep();

    const TutorialSettings* entry = TutorialEntryAt(stage);
    U::Log("Loading tutorial arena " + std::to_string(stage));
    if (!entry) {
        U::LogError("There is no tutorial step " + std::to_string(stage) + "; no tutorial arena is built");
        // Arena and override are both emptied, so nothing of the previous step leaks into a later
        // match; PrepareMatch is not called.
        m_arena.Reset();
        m_matchSettingsOverride.reset();
        return;
    }

    // Emptied first, so a failed instantiation below leaves null and not the previous arena.
    m_arena.Reset();
    if (!entry->arena) {
        // Only a match step needs one; for the others this is a build asked too early.
        const std::string line = "Tutorial step " + std::to_string(stage) + " names no arena";
        if (entry->IsGameplayTutorial())
            U::LogError(line);
        else
            U::LogWarning(line);
    } else if (engine::GameObject* arenaObject = engine::Resources::Instantiate(entry->arena->path)) {
        m_arena = arenaObject->GetComponent<ArenaBase>();
        if (!m_arena) U::LogError("The arena template " + entry->arena->path + " builds no arena");
    }

    // Set before the hooks run, because PrepareMatch reads it.
    m_matchSettingsOverride = entry->matchSettings;

    if (!entry->tutorialProcessor) {
        U::LogError("Tutorial step " + std::to_string(stage) + " names no step template");
    } else if (engine::GameObject* step = engine::Resources::Instantiate(entry->tutorialProcessor->path)) {
        // Stored before InitStep, so the hook can already find the step through
        // TutorialStepObject().
        m_tutorialProcessorGo = step;
        if (const auto& init = MetagameHooks::Installed().InitStep) init(step);
        // A child of this persistent object, so the step lives on into the battle scene.
        step->transform().SetParent(&transform());
    }

    // Runs last, with arena, override and step in place. It still runs when the arena or the step
    // template could not be built.
    if (const auto& prepare = MetagameHooks::Installed().PrepareMatch) prepare();
}

// [SECTION] debug forcing

std::string MetagameInfo::GetForcedString(int index) {
    switch (index) {
        case 0: return LocalSettings::GetString(Keys::Debug::forcedEnemy1Race);
        case 1: return LocalSettings::GetString(Keys::Debug::forcedEnemy2Race);
        case 2: return LocalSettings::GetString(Keys::Debug::forcedEnemy3Race);
        default: return {};
    }
}

// True for any text, even one that names no type; TryUseForcedEnemyRace() then still answers its
// default.
bool MetagameInfo::ShouldForceQuogRace(int index) { return !GetForcedString(index).empty(); }

QuogRaceID MetagameInfo::TryUseForcedEnemyRace(int index, QuogRaceID defaultEnemyRace) {
    const std::string forced = GetForcedString(index);
    if (forced.empty()) return defaultEnemyRace;
    return engine::EnumParse<QuogRaceID>(forced).value_or(defaultEnemyRace);
}

} // namespace Tarvik
