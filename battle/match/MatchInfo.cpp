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

int MatchInfo::GetHumanPlayerRank() const {
    for (size_t i = 0; i < playersInfos.size(); ++i)
        if (playersInfos[i] && playersInfos[i]->human) return static_cast<int>(i);
    U::LogWarning("An attempt to get a human player's rank when a human player's info is absent");
    return INT_MAX;
}

float MatchInfo::GetEnemiesAverageElo() const {
    if (playersInfos.size() < 2) return 0;
    float sum = 0;
    for (const auto& info : playersInfos)
        if (info && !info->human && info->mmrInfo && info->mmrInfo->eloInfo) sum += info->mmrInfo->eloInfo->elo();
    return sum / static_cast<float>(playersInfos.size() - 1);
}

float MatchInfo::RegisterMatchResult(const std::vector<std::pair<int, int>>& quogCounts, bool forfeited) {
    const auto countOf = [&quogCounts](const std::shared_ptr<PlayerInfo>& info) {
        for (const auto& [index, count] : quogCounts)
            if (info && index == info->index) return count;
        return 0;
    };
    std::stable_sort(playersInfos.begin(), playersInfos.end(),
                     [&countOf](const auto& a, const auto& b) { return countOf(a) > countOf(b); });

    forfeitedGame = forfeited;
    const auto human = std::find_if(playersInfos.begin(), playersInfos.end(),
                                    [](const auto& info) { return info && info->human; });
    if (human == playersInfos.end()) {
        U::LogError("A match result was registered without a human player");
        return 0;
    }
    if (forfeited) std::iter_swap(human, playersInfos.end() - 1);
    const std::shared_ptr<PlayerInfo> humanInfo = GetHumanPlayerInfo();
    const bool victory = playersInfos.front() == humanInfo;

    const char marker = victory ? victoryMarker : defeatMarker;
    std::string history = engine::Prefs::HasKey(playerMatchesHistoryKey)
                               ? engine::Prefs::GetString(playerMatchesHistoryKey) + marker
                               : std::string(1, marker);
    const int keep = std::max(0, LocalSettings::GetInt(Keys::MatchMaking::winstreakMatches));
    if (history.size() > static_cast<size_t>(keep)) history = history.substr(history.size() - static_cast<size_t>(keep));
    engine::Prefs::SetString(playerMatchesHistoryKey, history);

    const EloInfo elo = humanInfo->mmrInfo && humanInfo->mmrInfo->eloInfo ? *humanInfo->mmrInfo->eloInfo : EloInfo{};
    const float delta = CalculateSkillDelta(victory, elo.elo(), GetEnemiesAverageElo(),
                                            LocalSettings::GetFloat(Keys::MatchMaking::diffScale));
    const float skill = elo.skill + delta;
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
