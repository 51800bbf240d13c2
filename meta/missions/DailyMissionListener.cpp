/*
 * Subscribes to gameplay events and hands mission advances to the callback given at construction.
 * Five events advance one fixed mission by 1 through a small lambda. A finished match goes through
 * OnMatchPlayed instead, which reads the victory threshold from the settings and applies the list
 * that MatchAdvances works out.
 */
#include "meta/missions/DailyMissionListener.h"

#include <numeric>

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

DailyMissionListener::DailyMissionListener(Apply apply) : m_apply(std::move(apply)) {
    using KEventManager::EventManager;
    EventManager& bus = EventManager::Instance();
    // The generic parameter lets one lambda serve every event type. Each handler keeps this, so
    // the object must stay at the same address while it is subscribed.
    const auto one = [this](DailyMissionId id) { return [this, id](const auto&) { m_apply(id, 1); }; };
    m_subscriptions.push_back(bus.AddListener<GameEvents::QuogEaten>(one(DailyMissionId::EatQuogs)));
    m_subscriptions.push_back(bus.AddListener<GameEvents::MatchPlayed>(this, &DailyMissionListener::OnMatchPlayed));
    m_subscriptions.push_back(bus.AddListener<GameEvents::QuogUnlocked>(one(DailyMissionId::UnlockQuog)));
    m_subscriptions.push_back(bus.AddListener<GameEvents::QuogUpgraded>(one(DailyMissionId::BuyQuogsUpgrades)));
    m_subscriptions.push_back(bus.AddListener<GameEvents::TreeOrBushEaten>(one(DailyMissionId::EatTreesBushes)));
    m_subscriptions.push_back(bus.AddListener<GameEvents::RewardedVideoRewarded>(one(DailyMissionId::WatchAds)));
}

// A win with 12 units, a threshold of 10, opponents at {0, 0} and 3 players damaged gives all five
// advances, the last one with 3.
std::vector<std::pair<DailyMissionId, int>> DailyMissionListener::MatchAdvances(const GameEvents::MatchPlayed& e,
                                                                                int quogsVictoryAmount) {
    std::vector<std::pair<DailyMissionId, int>> out{{DailyMissionId::PlayMatches, 1}};
    if (e.victory) {
        out.emplace_back(DailyMissionId::WinMatches, 1);
        if (e.quogsAmount >= quogsVictoryAmount) out.emplace_back(DailyMissionId::WinMatchesMaxQuogs, 1);
    }
    // Every opponent wiped out counts even without the win.
    if (std::accumulate(e.enemiesQuogsAmount.begin(), e.enemiesQuogsAmount.end(), 0) == 0)
        out.emplace_back(DailyMissionId::WinMatchesAteAllEnemies, 1);
    if (e.playersDamaged > 0) out.emplace_back(DailyMissionId::EatDistinctEnemies, e.playersDamaged);
    return out;
}

void DailyMissionListener::OnMatchPlayed(const GameEvents::MatchPlayed& e) {
    for (const auto& [id, delta] : MatchAdvances(e, LocalSettings::GetInt(Keys::Game::quogsVictoryAmount))) m_apply(id, delta);
}

} // namespace Tarvik
