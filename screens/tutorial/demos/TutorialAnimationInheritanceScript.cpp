/*
 * Plays an endless cycle of about 7.2 seconds: a master unit appears, throws three offspring,
 * grows, throws three more, and is destroyed with them before the next pass. Loop keeps the
 * timing, while SpawnNewQuog copies the master's present state into the unit it throws. OnDestroy
 * repeats the cycle's clean-up for a demonstration that closes halfway through.
 */
#include "screens/tutorial/demos/TutorialAnimationInheritanceScript.h"

#include "battle/units/Quog.h"
#include "engine/core/World.h"
#include "screens/tutorial/demos/TutorialDemoUnits.h"

namespace Tarvik {

void TutorialAnimationInheritanceScript::Start() { StartRoutine(Loop()); }

engine::Routine TutorialAnimationInheritanceScript::Loop() {
    for (;;) {
        m_masterBlue = TutorialDemoUnits::Spawn(m_blueBoxTemplate, m_blueSpawn ? &m_blueSpawn->transform() : nullptr,
                                                nullptr, 1);
        if (m_masterBlue) m_masterBlue->SetImpulseForce(kMasterImpulseForce);
        m_spawnedQuogs.clear();
        co_await engine::Seconds(0.5f);
        SpawnNewQuog({-1, 6});
        co_await engine::Seconds(0.1f);
        SpawnNewQuog({-0.2f, 6});
        co_await engine::Seconds(0.1f);
        SpawnNewQuog({1, 6});
        co_await engine::Seconds(1.5f);
        for (int i = 0; i < kGrowSteps; ++i)
            if (m_masterBlue) m_masterBlue->UpgradeSize(true);
        co_await engine::Seconds(1.3f);
        SpawnNewQuog({-1.3f, 6});
        co_await engine::Seconds(0.1f);
        SpawnNewQuog({0, 6});
        co_await engine::Seconds(0.1f);
        SpawnNewQuog({1.3f, 6});
        co_await engine::Seconds(3.5f);
        TutorialDemoUnits::DestroyAll(m_spawnedQuogs);
        TutorialDemoUnits::DestroyUnit(m_masterBlue);
    }
}

void TutorialAnimationInheritanceScript::SpawnNewQuog(engine::Vector2 velocity) {
    Quog* master = m_masterBlue.Get();
    // Without a master there is nothing to copy, so this throw is skipped and the loop's timing
    // carries on.
    if (!master) return;
    // The size is read at the moment of the throw: the first three are given the master's starting
    // size, the last three the size it has after growing.
    Quog* unit = TutorialDemoUnits::Spawn(m_blueBoxTemplate, &master->transform(), &transform(), master->sizeFactor());
    if (!unit) return;
    unit->SetImpulseForce(master->impulseForce());
    unit->SetVelocity(velocity);
    m_spawnedQuogs.emplace_back(unit);
}

void TutorialAnimationInheritanceScript::DestroyAnimation() {
    // Stopped first, so that the loop cannot spawn another unit while the object is on its way
    // out.
    StopAllRoutines();
    engine::Destroy(gameObject());
}

void TutorialAnimationInheritanceScript::OnDestroy() {
    TutorialDemoUnits::DestroyAll(m_spawnedQuogs);
    TutorialDemoUnits::DestroyUnit(m_masterBlue);
}

} // namespace Tarvik
