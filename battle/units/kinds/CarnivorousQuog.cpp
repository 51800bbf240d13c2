/*
 * Turns a living victim into health for the eater: the bite is added, the victim killed, its side
 * reported to the player manager, and the shrink calculation run last.
 */
#include "battle/units/kinds/CarnivorousQuog.h"

#include "battle/match/PlayerManager.h"

namespace Tarvik {

float CarnivorousQuog::HealthFrom(const Quog& victim) const {
    // The added 1 makes a victim of size level 0 count once.
    return m_settings.baseValue + m_bloodUpgrade * m_settings.bloodUpgradeFactor +
           m_settings.quogSizeFactor * static_cast<float>(victim.sizeLevel() + 1);
}

void CarnivorousQuog::ConsumeOtherQuog(Quog* other) {
    if (!other || other->IsKilled()) return;
    // The victim's size is read before the kill.
    currentHP += HealthFrom(*other);
    const int victimSide = other->playerIndex();
    other->Kill();
    if (PlayerManager* player = playerManager()) player->OnQuogConsumed(victimSide);
    CalculateShrinkOnConsume(*other);
}

} // namespace Tarvik
