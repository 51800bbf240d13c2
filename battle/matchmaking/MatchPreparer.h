#pragma once
// Builds the participants of a match: the human from the saved rating, then the opponents
// (types, levels, ratings, nicknames and colours), and installs them in MatchInfo.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/matchmaking/MMRTypes.h"
#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogRaceID.h"

namespace Tarvik {

class MatchPreparer {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr std::string_view playerSkillKey = "mmr_player_skill";
    static constexpr std::string_view playerMatchesHistoryKey = "mmr_player_matches_history";
    static constexpr char victoryMarker = 'V';
    static constexpr char defeatMarker = 'D';
    // NOLINTEND(readability-identifier-naming)
    // What a match must seat at most: one side per player layer.
    static constexpr int kMaxEnemies = 4;

    // The colour presets handed out in the match being prepared.
    static inline std::vector<QuogColorPreset> m_chosenColorPresets;  // NOLINT(readability-identifier-naming): an established name

    // Fills MatchInfo's participants (human first, index = position) and clears its forfeit flag.
    // Outside the tutorial a match always has at least one opponent.
    static void Prepare();

    // The saved skill. Stored first as "matchMacking.startingPlayerSkill" when absent; a
    // stored value that is not finite is logged and replaced the same way.
    static float playerSkill();
    // The 'V' markers of the saved history; 0 when there is none.
    static int playerVictories();
    static std::shared_ptr<EloInfo> GetPlayerEloInfo();
    // upgradeRatingBase + upgradeRatingGrowth × the saved level of the type.
    static float CalcUpgradeRating(QuogRaceID race);
    // The type's preset whose body hue lies farthest from the presets chosen so far (preset 0
    // when none is farther than 0); recorded as chosen.
    static QuogColorPreset ChooseColorPreset(QuogRaceID race);
    // Hue of an RGB colour in [0, 1].
    static float Hue(const engine::Color& color);
};

} // namespace Tarvik
