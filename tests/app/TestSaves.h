#pragma once
// Saves that tests of the whole game start from.

#include "core/boot/AppConfig.h"
#include "core/progress/PreferenceKeys.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik::TestSaves {

// A save past its first launch whose tutorial is behind the player, so start-up opens at the
// stage selection. Leaves a save that already has a tutorial stage as it is.
inline void PastTheTutorial() {
    if (engine::Prefs::HasKey(PreferenceKeys::CurrentTutorialStageNumber)) return;
    engine::Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, AppConfig::TarvikVersion1_3);
    engine::Prefs::SetInt(PreferenceKeys::CurrentTutorialStageNumber, 1000);
}

} // namespace Tarvik::TestSaves
