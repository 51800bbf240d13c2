/*
 * Plays the two scenes as coroutines that run side by side on timers. Start launches Run, which
 * starts the battle loop and later the reproduction loop, then ends. Each loop spawns its units,
 * waits and clears them before the next round. Units are held as Refs and tested after a wait,
 * since they may be gone by then.
 */
#include "screens/tutorial/demos/TutoriaVictoryConditionsScript.h"

#include "battle/units/Quog.h"
#include "engine/core/World.h"
#include "screens/tutorial/demos/TutorialDemoUnits.h"

namespace Tarvik {
namespace {
// Passes an unset spawn point on as null instead of dereferencing it.
const engine::Transform* PointOf(const engine::Ref<engine::GameObject>& point) {
    return point ? &point->transform() : nullptr;
}
} // namespace

void TutoriaVictoryConditionsScript::Start() { StartRoutine(Run()); }

// The battle starts at 3.5 seconds and the reproduction at 6.5, just as the first battle begins
// its extra wait.
engine::Routine TutoriaVictoryConditionsScript::Run() {
    co_await engine::Seconds(kStartDelay);
    StartRoutine(BattleLoop(true));
    co_await engine::Seconds(kReproductionDelay);
    StartRoutine(ReproductionLoop());
}

engine::Routine TutoriaVictoryConditionsScript::BattleLoop(bool firstRun) {
    for (bool first = firstRun;; first = false) {
        engine::Transform* self = &transform();
        // The meal is staged: the sizes of 4 and 1 only show who should win, and the two small
        // units are killed by the timer below.
        m_battleBlue = TutorialDemoUnits::Spawn(m_blueBoxTemplate, PointOf(m_battleBlueSpawn), self, 4);
        m_battlePink = TutorialDemoUnits::Spawn(m_pinkBoxTemplate, PointOf(m_battlePinkSpawn), self, 1);
        m_battleRed = TutorialDemoUnits::Spawn(m_redBoxTemplate, PointOf(m_battleRedSpawn), self, 1);
        co_await engine::Seconds(1.5f);
        if (m_battlePink) m_battlePink->Kill();
        if (m_battleRed) m_battleRed->Kill();
        co_await engine::Seconds(1.5f);
        // The first cycle lingers on the winner while the player reads the popup.
        if (first) co_await engine::Seconds(3);
        TutorialDemoUnits::DestroyUnit(m_battleBlue);
    }
}

engine::Routine TutoriaVictoryConditionsScript::ReproductionLoop() {
    for (;;) {
        // A round lasts 3.2 seconds against the battle's 3, so the loops drift apart.
        m_reproductorBlue = TutorialDemoUnits::Spawn(m_blueBoxTemplate, PointOf(m_reproductorBlueSpawn), &transform(), 1);
        m_spawnedQuogs.clear();
        co_await engine::Seconds(0.5f);
        SpawnNewQuog({-1, 6});
        co_await engine::Seconds(0.1f);
        SpawnNewQuog({-0.2f, 6});
        co_await engine::Seconds(0.1f);
        SpawnNewQuog({1, 6});
        if (m_X300Text) m_X300Text->SetActive(true);
        co_await engine::Seconds(2.5f);
        TutorialDemoUnits::DestroyAll(m_spawnedQuogs);
        TutorialDemoUnits::DestroyUnit(m_reproductorBlue);
    }
}

void TutoriaVictoryConditionsScript::SpawnNewQuog(engine::Vector2 velocity) {
    Quog* unit = TutorialDemoUnits::Spawn(m_blueBoxTemplate, PointOf(m_winWithNumbersSpawn), &transform(), 1);
    // A failed spawn leaves no empty entry in the list.
    if (!unit) return;
    unit->SetVelocity(velocity);
    m_spawnedQuogs.emplace_back(unit);
}

void TutoriaVictoryConditionsScript::DestroyAnimation() {
    // Stopped first, so no loop can spawn more units while the object goes.
    StopAllRoutines();
    engine::Destroy(gameObject());
}

void TutoriaVictoryConditionsScript::OnDestroy() {
    // The units are children and go along; these cover any moved out from under it.
    TutorialDemoUnits::DestroyUnit(m_battleBlue);
    TutorialDemoUnits::DestroyUnit(m_battlePink);
    TutorialDemoUnits::DestroyUnit(m_battleRed);
    TutorialDemoUnits::DestroyUnit(m_reproductorBlue);
    TutorialDemoUnits::DestroyAll(m_spawnedQuogs);
}

} // namespace Tarvik
