/*
 * Keeps the match's participants in one list and turns the final unit counts into a ranking, a
 * saved win and loss history and a new saved skill. RegisterMatchResult drives this: it reorders
 * the list through RankPlayers, then reads the human and the opponents' average from it for
 * CalculateSkillDelta. Reordering has to come first, because victory is read from the front of the
 * list. The results go to the preference store, while the tuning values come from LocalSettings.
 */
#include "battle/match/MatchInfo.h"

#include <algorithm>
#include <cmath>

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {

MatchInfo& MatchInfo::instance() {
    static MatchInfo record;
    return record;
}

std::shared_ptr<MatchInfo::PlayerInfo> MatchInfo::GetHumanPlayerInfo() const {
    for (const auto& info : playersInfos)
        if (info && info->human) return info;
    return nullptr;
}

std::shared_ptr<MatchInfo::PlayerInfo> MatchInfo::GetPlayerInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(playersInfos.size())) {
        U::LogError("No participant at position " + U::Text(index) + " of " + U::Text(playersInfos.size()));
        return nullptr;
    }
    return playersInfos[static_cast<size_t>(index)];
}

// The position is a rank only after RegisterMatchResult has sorted the list. INT_MAX compares as
// worse than any real rank.
int MatchInfo::GetHumanPlayerRank() const {
    for (size_t i = 0; i < playersInfos.size(); ++i)
        if (playersInfos[i] && playersInfos[i]->human) return static_cast<int>(i);
    U::LogWarning("An attempt to get a human player's rank when a human player's info is absent");
    return INT_MAX;
}

float MatchInfo::GetEnemiesAverageElo() const {
    // Below two entries there is no opponent to average, and the division further down would be by
    // 0 for a single entry.
    if (playersInfos.size() < 2) return 0;
    float sum = 0;
    for (const auto& info : playersInfos)
        if (info && !info->human && info->mmrInfo && info->mmrInfo->eloInfo) sum += info->mmrInfo->eloInfo->elo();
    return sum / static_cast<float>(playersInfos.size() - 1);
}

std::vector<int> MatchInfo::RankPlayers(const std::vector<std::pair<int, int>>& quogCounts, int humanIndex,
                                        bool forfeited) {
    std::vector<std::pair<int, int>> ranked = quogCounts;
    // For the pairs (0, 9), (1, 5), (2, 3) the order is 0, 1, 2; if player 0 is the human and
    // forfeits, the swap makes it 2, 1, 0. A stable sort is needed for ties to keep the incoming
    // order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (forfeited) {
        const auto human = std::find_if(ranked.begin(), ranked.end(),
                                        [humanIndex](const auto& entry) { return entry.first == humanIndex; });
        if (human != ranked.end()) std::iter_swap(human, ranked.end() - 1);
    }
    std::vector<int> ranking;
    ranking.reserve(ranked.size());
    for (const auto& entry : ranked) ranking.push_back(entry.first);
    return ranking;
}

float MatchInfo::RegisterMatchResult(const std::vector<std::pair<int, int>>& quogCounts, bool forfeited) {
    // The counts are keyed by participant index, but the ranking below works on list positions, so
    // its answer can index playersInfos directly.
    const auto countOf = [&quogCounts](const std::shared_ptr<PlayerInfo>& info) {
        for (const auto& [index, count] : quogCounts)
            if (info && index == info->index) return count;
        return 0;
    };
    // Ranked by list position, so an entry the counts do not name (0 units) keeps its place too.
    std::vector<std::pair<int, int>> byPosition;
    int humanPosition = -1;
    for (size_t i = 0; i < playersInfos.size(); ++i) {
        byPosition.emplace_back(static_cast<int>(i), countOf(playersInfos[i]));
        if (humanPosition < 0 && playersInfos[i] && playersInfos[i]->human) humanPosition = static_cast<int>(i);
    }
    std::vector<std::shared_ptr<PlayerInfo>> ranked;
    ranked.reserve(playersInfos.size());
    for (int position : RankPlayers(byPosition, humanPosition, forfeited))
        ranked.push_back(playersInfos[static_cast<size_t>(position)]);
    playersInfos = std::move(ranked);

    forfeitedGame = forfeited;
    const std::shared_ptr<PlayerInfo> humanInfo = GetHumanPlayerInfo();
    if (!humanInfo) {
        U::LogError("A match result was registered without a human player");
        return 0;
    }
    // The list cannot be empty here, since the human was found in it.
    const bool victory = playersInfos.front() == humanInfo;

    const char marker = victory ? victoryMarker : defeatMarker;
    std::string history = engine::Prefs::HasKey(playerMatchesHistoryKey)
                               ? engine::Prefs::GetString(playerMatchesHistoryKey) + marker
                               : std::string(1, marker);
    const int keep = std::max(0, LocalSettings::GetInt(Keys::MatchMaking::winstreakMatches));
    // Only the newest markers stay: with 3 to keep, "VDVV" becomes "DVV". A negative setting
    // counts as 0 and leaves an empty history.
    if (history.size() > static_cast<size_t>(keep)) history = history.substr(history.size() - static_cast<size_t>(keep));
    engine::Prefs::SetString(playerMatchesHistoryKey, history);

    const EloInfo elo = humanInfo->mmrInfo && humanInfo->mmrInfo->eloInfo ? *humanInfo->mmrInfo->eloInfo : EloInfo{};
    const float delta = CalculateSkillDelta(victory, elo.elo(), GetEnemiesAverageElo(),
                                            LocalSettings::GetFloat(Keys::MatchMaking::diffScale));
    const float skill = elo.skill + delta;
    // The history marker is already saved at this point; only the skill stays as it was.
    if (!std::isfinite(skill)) {
        U::LogError("The new skill " + U::Text(skill) + " is not a number; the saved skill is kept");
        return 0;
    }
    engine::Prefs::SetFloat(playerSkillKey, skill);
    return delta;
}

float MatchInfo::CalculateSkillDelta(bool victory, float playerElo, float enemiesAverageElo, float mmrDiffScale) {
    const float d = playerElo - enemiesAverageElo;
    const float divisor = LocalSettings::GetFloat(Keys::MatchMaking::defaultWinningProbabilityDivisor);
    const float dividend = LocalSettings::GetFloat(Keys::MatchMaking::defaultWinningProbabilityDividend);
    // With divisor and dividend both 1, a scale of 200 and ratings of 1200 against 1000, d is 200
    // and the expectation is 1 - 1 / (1 + 10) = 0.909. A win then gives 200 × 0.091, about 18, and
    // a defeat about -182.
    const float expected = 1 - divisor / (dividend + std::pow(10.0f, d / mmrDiffScale));
    const float result = std::abs(d) * ((victory ? 1.0f : 0.0f) - expected);
    if (!std::isfinite(result)) {
        U::LogError("The skill change for elo " + U::Text(playerElo) + " against " + U::Text(enemiesAverageElo) +
                    " with scale " + U::Text(mmrDiffScale) + " is not a number; it counts as 0");
        return 0;
    }
    return result;
}

} // namespace Tarvik
