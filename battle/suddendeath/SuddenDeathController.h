#pragma once
// What happens once the sudden-death countdown reaches zero. Each controller subscribes to
// the scene's countdown when it first runs; a scene without a countdown never starts one.
//
// [SECTION] base  [SECTION] shrinking target
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class SuddenDeathTimer;

// [SECTION] base
class SuddenDeathController : public engine::Component {
public:
    // Subscribes to the scene's countdown, when there is one.
    void Init();
    // The countdown's callback: leaves its list and starts.
    void OnSuddenDeathStart();
    bool Started() const { return m_started; }

protected:
    void Start() override { Init(); }
    void OnDestroy() override;

    bool m_started = false;

private:
    engine::Ref<SuddenDeathTimer> m_timer;
};

// [SECTION] shrinking target
// The victory amount drops by one every second from the first frame after the start.
class SimpleSuddenDeathController : public SuddenDeathController {
public:
    // The lowered amount: one less, but never below the leading side's units or 1, so the
    // match ends on points when the target meets the leader; never raised.
    static int LoweredVictoryAmount(int amount, int leaderCount);

    float decreaseTimer() const { return m_decreaseTimer; }

protected:
    void Update() override;

private:
    float m_decreaseTimer = 0;
};

} // namespace Tarvik
