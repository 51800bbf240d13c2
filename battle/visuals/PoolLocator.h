#pragma once
// Where units find the scene's shared effect pools. One per battle scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class ParticleEmitterPool;

class PoolLocator : public engine::Component {
public:
    engine::Ref<ParticleEmitterPool> QuogDeathEffectPool;
    engine::Ref<ParticleEmitterPool> QuogBirthEffectPool;

    // The scene's locator, the first one made; null when it has none (a scene without visuals).
    static PoolLocator* Find();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<PoolLocator> s_instance;
};

} // namespace Tarvik
