#pragma once
// What the battle asks of the meta-game (tutorial state, the match-settings override, the
// progress credit, the win streak, match preparation and the arena draw). The meta-game
// installs its own link once it exists; until then the default answers as for a finished
// tutorial without an override, and credits nothing.
#include <memory>

#include "battle/matchmaking/MatchSettings.h"

namespace Tarvik {

class MatchMetagame {
public:
    virtual ~MatchMetagame() = default;

    static MatchMetagame& Get();
    // Null puts the default back.
    static void Install(std::unique_ptr<MatchMetagame> link);

    // None outside the tutorial.
    virtual std::shared_ptr<const MatchSettings> MatchSettingsOverride() const { return nullptr; }
    virtual bool TutorialStagesFinished() const { return true; }
    // A tutorial step object is present in the scene and active.
    virtual bool IsTutorialStepActive() const { return false; }
    // The tutorial entry before the current stage skips the result screen.
    virtual bool PreviousTutorialEntryIgnoresResultScreen() const { return false; }

    // Fills MatchInfo with the participants of a new match.
    virtual void PrepareMatch();
    // Draws the arena of the selected world for the next battle.
    virtual void CreateArena() {}

    virtual void IncrementWinStreak() {}
    virtual void ResetWinStreak() {}
    // Progress credit of a rated match, by the human's rank.
    virtual void OnMatchCompleted(int /*humanRank*/, bool /*forfeited*/) {}
    // Progress credit of a tutorial match (the fixed rewards of the step just played).
    virtual void OnTutorialMatchCompleted() {}
};

} // namespace Tarvik
