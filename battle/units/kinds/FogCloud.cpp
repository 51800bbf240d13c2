/*
 * Creates fog objects on request and lets each count down its own life: the caster works out size
 * and alpha and hands them to the new cloud, which destroys its object when the time is up.
 */
#include "battle/units/kinds/FogCloud.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tarvik {

void FogCloud::Setup(float size, float alpha, float lifetime) {
    m_size = size;
    m_alpha = alpha;
    m_lifetime = m_timeLeft = lifetime;
    transform().SetLocalScale({size, size});
}

void FogCloud::Update() {
    m_timeLeft -= engine::Time::deltaTime();
    if (m_timeLeft <= 0) engine::Destroy(gameObject());
}

FogCloud* FogCloudCaster::Cast(engine::Vector2 castCenter, float castScale, bool isHuman) const {
    const float size = scale * castScale;
    // Negated comparisons turn away NaN too; a cloud with a NaN lifetime would never reach the
    // removal test in Update.
    if (!(size > 0) || !std::isfinite(size) || !(timeAlive > 0)) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(FogCloud::kObjectName);
    go->transform().SetPosition(castCenter);
    go->transform().SetRotation(0);
    auto* cloud = go->AddComponent<FogCloud>();
    // The caster's own side sees through its fog.
    cloud->Setup(size, isHuman ? playerAlpha : 1.0f, timeAlive);
    return cloud;
}

} // namespace Tarvik
