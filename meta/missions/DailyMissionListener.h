#pragma once
// Turns what the player does into mission progress: units the human eats, matches played and
// won, creature types upgraded and unlocked, trees and bushes eaten up, videos watched.
#include <functional>
#include <utility>
#include <vector>

#include "core/catalogues/DailyMissionId.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Subscription.h"

namespace Tarvik {

class DailyMissionListener {
public:
    using Apply = std::function<void(DailyMissionId, int delta)>;

    // Subscribes at once; the listeners end with the object.
    explicit DailyMissionListener(Apply apply);

    // What a finished match adds, in the order it is applied: PlayMatches, WinMatches,
    // WinMatchesMaxQuogs, WinMatchesAteAllEnemies, EatDistinctEnemies. `quogsVictoryAmount`
    // is the units a win with the most units needs.
    static std::vector<std::pair<DailyMissionId, int>> MatchAdvances(const GameEvents::MatchPlayed& e, int quogsVictoryAmount);

private:
    void OnMatchPlayed(const GameEvents::MatchPlayed& e);

    Apply m_apply;
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Tarvik
