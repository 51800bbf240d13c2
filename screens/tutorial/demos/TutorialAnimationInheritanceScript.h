#pragma once
// Offspring take after their parent, in a loop: a master unit sends out three offspring,
// grows three steps, then sends out three more, which come out as big as it has become.
//
// The master stands at the scene root, not under the demonstration, so the demonstration
// destroys it (and its offspring) itself when it goes: nothing outlives the popup.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class Quog;

class TutorialAnimationInheritanceScript : public engine::Component {
public:
    // Template values.
    std::string m_blueBoxTemplate;
    engine::Ref<engine::GameObject> m_blueSpawn;

    static constexpr float kMasterImpulseForce = 1.2f;
    static constexpr int kGrowSteps = 3;

    Quog* masterBlue() const { return m_masterBlue.Get(); }
    const std::vector<engine::Ref<Quog>>& spawnedQuogs() const { return m_spawnedQuogs; }

    // Stops the loop and destroys the demonstration with its units.
    void DestroyAnimation();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Loop();
    // An offspring of the master at its place, with its size and impulse force, thrown at
    // `velocity`; a child of the demonstration.
    void SpawnNewQuog(engine::Vector2 velocity);

    engine::Ref<Quog> m_masterBlue;
    std::vector<engine::Ref<Quog>> m_spawnedQuogs;
};

} // namespace Tarvik
