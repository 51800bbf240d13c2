/*
 * Keeps a balloon's size settings usable and grows it one step at a time: the optional puff plays
 * at the old size, then the size factor rises and the maximum health is multiplied.
 */
#include "battle/units/kinds/BalloonQuog.h"

#include <cmath>

#include "core/catalogues/PlayerConfiguration.h"
#include "battle/match/PlayerManager.h"
#include "battle/units/QuogVisual.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"

namespace Tarvik {

void BalloonQuog::SetSettings(const BalloonQuogSettings& settings) {
    m_settings = settings;
    // The negated comparison catches NaN as well as zero and negatives; infinity passes it and
    // needs the second test.
    if (!(m_settings.sizeHpMultiplier > 0) || !std::isfinite(m_settings.sizeHpMultiplier)) {
        U::LogWarning("A balloon's sizeHpMultiplier was " + U::Text(settings.sizeHpMultiplier) +
                             "; it must be positive, 1 is used");
        m_settings.sizeHpMultiplier = 1;
    }
}

void BalloonQuog::UpgradeSize(bool playVFX) {
    // The balloon's grow puff stays upright however the body has rolled.
    if (playVFX)
        if (QuogVisual* visual = GetVisual())
            visual->PlayEffect(QuogEffectNames::ParticleEffectGrow, 0.75f * sizeFactor(), false);
    const PlayerManager* player = playerManager();
    const float m = player && player->playerConfiguration ? player->playerConfiguration->GetGrowSpellMultipler() : 1.0f;
    SetSizeFactor(sizeFactor() + m * LocalSettings::GetFloat(Keys::Game::Quog::upgradeSizeStep));
    // The gain compounds: with a multiplier of 1.5, a maximum of 100 becomes 150, then 225.
    maximumHP *= m_settings.sizeHpMultiplier;
}

} // namespace Tarvik
