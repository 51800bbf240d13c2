/*
 * Loops a scene in which one of two equal units grows and the other then disappears as if eaten.
 * Start launches the single coroutine, and OnDestroy removes whatever units are left when the
 * object goes.
 */
#include "screens/tutorial/demos/TutorialAnimationEatingScript.h"

#include "battle/units/Quog.h"
#include "engine/core/World.h"
#include "screens/tutorial/demos/TutorialDemoUnits.h"

namespace Tarvik {

void TutorialAnimationEatingScript::Start() { StartRoutine(Loop()); }

engine::Routine TutorialAnimationEatingScript::Loop() {
    for (;;) {
        engine::Transform* self = &transform();
        m_currentBlue = TutorialDemoUnits::Spawn(m_blueBoxTemplate, m_blueSpawn ? &m_blueSpawn->transform() : nullptr,
                                                 self, kStartSize);
        m_currentPink = TutorialDemoUnits::Spawn(m_pinkBoxTemplate, m_pinkSpawn ? &m_pinkSpawn->transform() : nullptr,
                                                 self, kStartSize);
        if (m_currentBlue) m_currentBlue->gameObject()->SetName("CurrentBlue");
        if (m_currentPink) m_currentPink->gameObject()->SetName("CurrentPink");
        co_await engine::Seconds(1.5f);
        // There is no wait between the steps, so the whole growth comes at once, 0.6 seconds
        // before the pink unit is killed.
        for (int i = 0; i < kGrowSteps; ++i)
            if (m_currentBlue) m_currentBlue->UpgradeSize(true);
        co_await engine::Seconds(0.6f);
        if (m_currentPink) m_currentPink->Kill();
        co_await engine::Seconds(1.5f);
        // Only blue is left to remove here; without this each round of 3.6 seconds would add
        // another.
        TutorialDemoUnits::DestroyUnit(m_currentBlue);
    }
}

void TutorialAnimationEatingScript::DestroyAnimation() {
    StopAllRoutines();
    engine::Destroy(gameObject());
}

void TutorialAnimationEatingScript::OnDestroy() {
    TutorialDemoUnits::DestroyUnit(m_currentBlue);
    TutorialDemoUnits::DestroyUnit(m_currentPink);
}

} // namespace Tarvik
