#pragma once
// Eating, in a loop: a blue unit grows three steps and the pink one beside it is eaten. Both
// units are children of the demonstration, so they go with its popup.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screens/tutorial/demos/BaseTutorialAnimation.h"

namespace Tarvik {

class Quog;

class TutorialAnimationEatingScript : public BaseTutorialAnimation {
public:
    // Template values.
    std::string m_blueBoxTemplate;
    std::string m_pinkBoxTemplate;
    engine::Ref<engine::GameObject> m_blueSpawn;
    engine::Ref<engine::GameObject> m_pinkSpawn;

    static constexpr float kStartSize = 2;
    static constexpr int kGrowSteps = 3;

    Quog* currentBlue() const { return m_currentBlue.Get(); }
    Quog* currentPink() const { return m_currentPink.Get(); }

    void DestroyAnimation() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Loop();

    engine::Ref<Quog> m_currentBlue;
    engine::Ref<Quog> m_currentPink;
};

} // namespace Tarvik
