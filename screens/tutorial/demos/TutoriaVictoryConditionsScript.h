#pragma once
// How a match is won, in two loops side by side: a big unit eats two small ones (the battle
// loop), and a unit whose side keeps multiplying wins by numbers (the reproduction loop, with
// its "x300" label). Its units are children of the demonstration, so they go with its popup.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screens/tutorial/demos/BaseTutorialAnimation.h"

namespace Tarvik {

class Quog;

class TutoriaVictoryConditionsScript : public BaseTutorialAnimation {
public:
    // Template values.
    std::string m_blueBoxTemplate;
    std::string m_pinkBoxTemplate;
    std::string m_redBoxTemplate;
    engine::Ref<engine::GameObject> m_battleBlueSpawn;
    engine::Ref<engine::GameObject> m_battlePinkSpawn;
    engine::Ref<engine::GameObject> m_battleRedSpawn;
    engine::Ref<engine::GameObject> m_reproductorBlueSpawn;
    engine::Ref<engine::GameObject> m_winWithNumbersSpawn;
    engine::Ref<engine::GameObject> m_X300Text; // NOLINT(readability-identifier-naming): the template's name

    static constexpr float kStartDelay = 3.5f;
    static constexpr float kReproductionDelay = 3;

    Quog* battleBlue() const { return m_battleBlue.Get(); }
    Quog* battlePink() const { return m_battlePink.Get(); }
    Quog* battleRed() const { return m_battleRed.Get(); }
    Quog* reproductorBlue() const { return m_reproductorBlue.Get(); }
    const std::vector<engine::Ref<Quog>>& spawnedQuogs() const { return m_spawnedQuogs; }

    void DestroyAnimation() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    engine::Routine BattleLoop(bool firstRun);
    engine::Routine ReproductionLoop();
    void SpawnNewQuog(engine::Vector2 velocity);

    engine::Ref<Quog> m_battleBlue;
    engine::Ref<Quog> m_battlePink;
    engine::Ref<Quog> m_battleRed;
    engine::Ref<Quog> m_reproductorBlue;
    std::vector<engine::Ref<Quog>> m_spawnedQuogs;
};

} // namespace Tarvik
