/*
 * Ties a controller to the sudden-death countdown and adds a variant that lowers the victory
 * target. Init subscribes, the countdown calls back, and from then on m_started lets the
 * subclasses' update code do its work.
 */
#include "battle/suddendeath/SuddenDeathController.h"

#include <algorithm>

#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "engine/core/Time.h"

namespace Tarvik {

// [SECTION] base

void SuddenDeathController::Init() {
    SuddenDeathTimer* timer = SuddenDeathTimer::Find();
    if (!timer) return;
    m_timer = timer;
    timer->SubscribeToSuddenDeath(this, [this] { OnSuddenDeathStart(); });
}

void SuddenDeathController::OnSuddenDeathStart() {
    if (SuddenDeathTimer* timer = m_timer.Get()) timer->DesubscribeToSuddenDeath(this);
    m_started = true;
}

void SuddenDeathController::OnDestroy() {
    // A destroyed controller must never be called back.
    if (SuddenDeathTimer* timer = m_timer.Get()) timer->DesubscribeToSuddenDeath(this);
}

// [SECTION] shrinking target

int SimpleSuddenDeathController::LoweredVictoryAmount(int amount, int leaderCount) {
    const int floor = std::max(1, leaderCount);
    // Amount 10 with a leader at 4 gives 9; amount 5 with a leader at 5 stays 5; amount 3 with a
    // leader at 6 stays 3, because the inner min caps the floor at the amount.
    return std::max(amount - 1, std::min(amount, floor));
}

void SimpleSuddenDeathController::Update() {
    if (!m_started) return;
    m_decreaseTimer -= engine::Time::deltaTime();
    if (m_decreaseTimer > 0) return;
    m_decreaseTimer = 1;
    GameManager* match = GameManager::Instance();
    if (!match) return;
    int leader = 0;
    for (const PlayerManager* player : match->PlayerManagers()) leader = std::max(leader, player->QuogsCount());
    match->LowerVictoryAmount(LoweredVictoryAmount(match->quogsVictoryAmount(), leader));
}

} // namespace Tarvik
