#pragma once
// The persistent meta-game object, reached through MetagameInfo::Instance(). It owns the
// saved progress and the currency bank, gives typed access to the player's stored
// selections and counters, builds the arena of the next match (during the tutorial the
// step's arena, match-settings override and step object) and reads the debug settings that
// force creature types.
//
// [SECTION] instance and ownership  [SECTION] tutorial  [SECTION] selections and counters
// [SECTION] arena  [SECTION] debug forcing
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/catalogues/ArenaBase.h"
#include "core/catalogues/MatchSettings.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/TrophyRoadMilestone.h"
#include "core/catalogues/TutorialDatabase.h"
#include "core/catalogues/WorldID.h"
#include "core/economy/CurrencyManager.h"
#include "core/meta/MetagameHooks.h"
#include "core/progress/PlayerProgressManager.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarvik {

class MetagameInfo : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "Metagame Info";
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline const std::string m_quogSaveString = "quog_unlock_";
    static inline const std::string m_winStreakSaveString = "WinStreak";
    static inline const std::string m_previousWinStreakSaveString = "PreviousWinStreak";
    static inline const std::string m_bestWinStreakSaveString = "BestWinStreak";
    // Counted by the analytics facade; only read here.
    static inline const std::string m_matchesPlayedSaveString = "matches_played";
    // NOLINTEND(readability-identifier-naming)

    // [SECTION] instance and ownership
    // Created on first access: the object "Metagame Info", kept across scene loads, whose
    // creation writes the first-run save markers when missing, then builds the currency bank
    // and the progress owner. Cleared when its object is destroyed.
    static MetagameInfo* Instance();
    static bool HasInstance();

    // Replace the bank / the progress owner with newly constructed ones, which read the store.
    void LoadCurrencyManager();
    void LoadPlayerProgress();
    PlayerProgressManager& PlayerProgress() { return *m_playerProgress; }
    const PlayerProgressManager& PlayerProgress() const { return *m_playerProgress; }
    CurrencyManager& GetCurrencyManager() { return *m_currencyManager; }
    const CurrencyManager& GetCurrencyManager() const { return *m_currencyManager; }

    // [SECTION] tutorial
    int CurrentTutorialStage() const;
    // Stores max(0, stage).
    void SetCurrentTutorialStage(int stage);
    // Null when the stage is outside the step list.
    const TutorialSettings* CurrentTutorialEntry() const;
    const TutorialSettings* PreviousTutorialEntry() const;
    // The stage is at or past the number of steps.
    bool TutorialStagesFinished() const;

    // [SECTION] selections and counters
    // A choice for the coming matches that is never saved (the command line's --quog and
    // --world): while set, the type played and the selected world answer it, and the stored
    // selections stay as they are.
    struct MatchSelection {
        std::optional<QuogRaceID> quog; // played like the debug forced type: the level stays the selected type's
        std::optional<int> world;
        std::optional<int> level; // the played type's level in this match, instead of the saved one
        bool rated = false;       // a rated match whatever the saved tutorial stage
    };
    void SetMatchSelection(MatchSelection selection) { m_matchSelection = selection; }
    std::optional<int> MatchLevel() const { return m_matchSelection.level; }
    QuogRaceID PlayerQuogSelected() const;
    void SetPlayerQuogSelected(QuogRaceID race);
    // The match choice, else the debug forced race when it names a member exactly, else the
    // selected type.
    QuogRaceID PlayerQuogRace() const;
    int SelectedWorldIndex() const;
    void SetSelectedWorldIndex(int index);
    // Undefined when the stored index is outside the catalogue.
    WorldID SelectedWorldID() const;
    int LastSelectedWorldIndex() const;
    void SetLastSelectedWorldIndex(int index);
    bool WelcomePopupShown() const;
    void SetWelcomePopupShown(bool shown);
    int LastQuogsNumSeenInQuogSelectionScreen() const;
    void SetLastQuogsNumSeenInQuogSelectionScreen(int count);
    int UnseenQuogsNum() const;
    int matchesPlayed() const;
    int winStreak() const;
    // Keeps the previous streak and raises the best one.
    void SetWinStreak(int value);
    // One more win, held at the largest int.
    void IncrementWinStreak();
    int bestWinStreak() const;
    bool rateMePopupRated() const;
    void SetRateMePopupRated(bool rated);
    // Counts the gap since the last prompt up while it is shorter than the setting.
    bool ShouldShowRateMePopup(bool victory);
    void OnRateMePopupShow();
    // Creature types, in catalogue order, that the player can upgrade now.
    int quogsToUpgrade() const;
    // Set by the trophy credit, read and cleared by stage selection; not saved.
    const std::optional<TrophyRoadMilestone>& lastEarntTrophyRoadMilestone() const { return m_lastEarntTrophyRoadMilestone; }
    void SetLastEarntTrophyRoadMilestone(std::optional<TrophyRoadMilestone> milestone) {
        m_lastEarntTrophyRoadMilestone = milestone;
    }
    // The running tutorial step's match settings; null outside a tutorial match.
    const std::shared_ptr<const MatchSettings>& MatchSettingsOverride() const { return m_matchSettingsOverride; }
    void SetMatchSettingsOverride(std::shared_ptr<const MatchSettings> settings) {
        m_matchSettingsOverride = std::move(settings);
    }

    // [SECTION] arena
    // The arena of the next or current match, built by CreateArena() when there is none
    // (its scene unloaded, or nothing built yet). Null (logged) when it cannot be built.
    ArenaBase* arena();
    // Clears the override; with the tutorial finished drops the step object and builds a
    // random arena of the selected world, otherwise the tutorial arena of the current stage.
    void CreateArena();
    void CreateTutorialArena(int stage);
    // The running tutorial step's object, a child of "Metagame Info"; null when none.
    engine::GameObject* TutorialStepObject() const { return m_tutorialProcessorGo.Get(); }

    // [SECTION] debug forcing
    // The forced-enemy text for index 0, 1 or 2; empty for any other index.
    static std::string GetForcedString(int index);
    static bool ShouldForceQuogRace(int index);
    // The forced type when its text names a member, else `defaultEnemyRace`.
    static QuogRaceID TryUseForcedEnemyRace(int index, QuogRaceID defaultEnemyRace);

protected:
    void OnDestroy() override;

private:
    void Initialize();
    void CreateSaveFileIfMissing() const;
    void DestroyTutorialStep();
    const TutorialSettings* TutorialEntryAt(int stage) const;

    static inline engine::Ref<MetagameInfo> m_instance;  // NOLINT(readability-identifier-naming): an established name

    std::unique_ptr<CurrencyManager> m_currencyManager;
    std::unique_ptr<PlayerProgressManager> m_playerProgress;
    engine::Ref<ArenaBase> m_arena;
    engine::Ref<engine::GameObject> m_tutorialProcessorGo;
    std::shared_ptr<const MatchSettings> m_matchSettingsOverride;
    std::optional<TrophyRoadMilestone> m_lastEarntTrophyRoadMilestone;
    MatchSelection m_matchSelection;
};

} // namespace Tarvik
