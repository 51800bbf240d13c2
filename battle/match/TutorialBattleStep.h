#pragma once
// What the battle asks of a running tutorial step in a match. The step classes come with the
// tutorial, above the battle; they implement this, and MatchMetagame finds it on the step
// object of the meta-game.
#include "core/catalogues/SpellID.h"

namespace Tarvik {

class TutorialBattleStep {
public:
    virtual ~TutorialBattleStep() = default;

    virtual bool IsActive() const = 0;
    // The human may start casting this spell while the step runs.
    virtual bool IsEnabledForTutorial(SpellID spell) const = 0;
    // The match ended, whatever its result: the step completes.
    virtual void OnPlayerWin() = 0;
};

} // namespace Tarvik
