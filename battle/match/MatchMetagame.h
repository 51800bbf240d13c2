#pragma once
// What the battle asks of the meta-game: tutorial state, the match-settings override, the
// progress credit, the win streak, match preparation and the arena. The default link reads
// the meta-game object when it exists and otherwise answers as for a finished tutorial
// without an override, crediting nothing; tests and tools install their own.
#include <memory>

#include "core/catalogues/MatchSettings.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/SpellID.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class Arena;
class TutorialBattleStep;

class MatchMetagame {
public:
    virtual ~MatchMetagame() = default;

    static MatchMetagame& Get();
    // Null puts the default back.
    static void Install(std::unique_ptr<MatchMetagame> link);

    // None outside the tutorial.
    virtual std::shared_ptr<const MatchSettings> MatchSettingsOverride() const;
    virtual bool TutorialStagesFinished() const;
    // A tutorial step object is present (not being destroyed): no sudden death, no pause
    // button, no sweep over the arena.
    virtual bool IsTutorialStepPresent() const;
    // A tutorial step object is present and active.
    virtual bool IsTutorialStepActive() const;
    // The human may start casting: no battle step, an inactive one, or one that enables it.
    virtual bool MayCastSpell(SpellID spell) const;
    // The match ended: a battle step completes (before the match credit reads the stage).
    virtual void OnTutorialMatchEnd();
    // The tutorial entry before the current stage skips the result screen.
    virtual bool PreviousTutorialEntryIgnoresResultScreen() const;
    // The meta-game's arena, for a battle scene that has none of its own.
    virtual Arena* CurrentArena() const;
    // The player's selected creature type and its saved level, as the match report names them.
    virtual QuogRaceID PlayerQuogSelected() const;
    virtual int PlayerQuogSelectedLevel() const;

    // Fills MatchInfo with the participants of a new match.
    virtual void PrepareMatch();
    // Draws the arena of the selected world for the next battle.
    virtual void CreateArena();

    virtual void IncrementWinStreak();
    virtual void ResetWinStreak();
    // Progress credit of a rated match, by the human's rank (0 is first place).
    virtual void OnMatchCompleted(int humanRank, bool forfeited);
    // Progress credit of a tutorial match: the fixed rewards of the step just played.
    virtual void OnTutorialMatchCompleted();

protected:
    // The meta-game's step object while it is not being destroyed, and the battle side of it.
    static engine::GameObject* StepObject();
    static TutorialBattleStep* BattleStep();
};

} // namespace Tarvik
