#pragma once
// The participants of the current match. Opponent generation fills it before every match;
// the battle, the HUD and the result screen read it; the match end registers the result.
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/matchmaking/MMRTypes.h"
#include "core/catalogues/QuogColorPreset.h"

namespace Tarvik {

class MatchInfo {
public:
    // One participant, shared by reference with its player object in the battle.
    struct PlayerInfo {
        int index = 0;
        std::string nickname;
        bool human = false;
        std::shared_ptr<MMRInfo> mmrInfo = std::make_shared<MMRInfo>();
        QuogColorPreset quogColorPreset;
    };

    // The saved rating keys and history markers.
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr const char* playerSkillKey = "mmr_player_skill";
    static constexpr const char* playerMatchesHistoryKey = "mmr_player_matches_history";
    static constexpr char victoryMarker = 'V';
    static constexpr char defeatMarker = 'D';
    // NOLINTEND(readability-identifier-naming)

    static MatchInfo& instance();

    bool forfeitedGame = false;
    // Human first, then opponents in creation order (position = index) until the result is
    // registered; from then on position is the rank. Empty until the first preparation.
    std::vector<std::shared_ptr<PlayerInfo>> playersInfos;

    std::shared_ptr<PlayerInfo> GetHumanPlayerInfo() const;
    // Null (with an error line) for a position outside the list.
    std::shared_ptr<PlayerInfo> GetPlayerInfo(int index) const;
    int GetHumanPlayerRank() const;
    float GetEnemiesAverageElo() const;
    // The ranking of an ended match, first place first: the player indices of `quogCounts`
    // (pairs of player index and unit count, in side order) by most units, ties keeping the
    // earlier pair; after a forfeit the human swaps places with the last. The one rule for
    // the result, the rating and the winner sequence's shot.
    static std::vector<int> RankPlayers(const std::vector<std::pair<int, int>>& quogCounts, int humanIndex,
                                        bool forfeitedGame);
    // Pairs of (player index, unit count); once per non-tutorial match. Orders the list by
    // RankPlayers, appends to the saved history and stores the new skill. Answers the skill
    // change (0 when nothing finite could be stored).
    float RegisterMatchResult(const std::vector<std::pair<int, int>>& quogCounts, bool forfeitedGame);
    // |d| × (S − expected), d = playerElo − enemiesAverageElo; 0 (logged) for inputs that
    // give no finite answer.
    static float CalculateSkillDelta(bool victory, float playerElo, float enemiesAverageElo, float mmrDiffScale);
};

} // namespace Tarvik
