#pragma once
// Fixed preference-store keys of the saved progress and the meta-game state. Each text is
// the key exactly as stored, so changing one orphans every existing save under it.
#include <string>

namespace Tarvik {

// Each constant is named after the key it holds, not by the house naming rule.
// NOLINTBEGIN(readability-identifier-naming)
class PreferenceKeys {
public:
    // Kept for old saves; nothing reads or writes it any more.
    static inline const std::string TutorialCompleted = "TutorialCompleted";
    static inline const std::string CurrentTutorialStageNumber = "CurrentTutorialStageNumber";
    static inline const std::string MainMenuPopupShown = "MainMenuPopupShown";
    static inline const std::string RateMePopupShownCount = "RateMePopupShownCount";
    static inline const std::string RateMePopupShownAgo = "RateMePopupShownAgo";
    static inline const std::string RateMePopupRated = "RateMePopupRated";
    static inline const std::string PlayerProgressData = "PlayerProgressData";
    static inline const std::string PlayerQuogSelected = "PlayerQuogSelected";
    static inline const std::string SelectedWorldIndex = "SelectedWorldIndex";
    static inline const std::string LastWorldSelectedIndex = "LastWorldSelectedIndex";
    static inline const std::string LastQuogsNumSeenInQuogSelectionScreen = "LastQuogsNumSeenInQuogSelectionScreen";
    // Its absence makes start-up wipe the store, so the progress owner always writes it.
    static inline const std::string PlayerPrefsVersion = "PlayerPrefsVersion";
    static inline const std::string OffersPurchased = "OffersPurchased";
};
// NOLINTEND(readability-identifier-naming)

} // namespace Tarvik
