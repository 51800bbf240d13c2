#pragma once
// Fog cast without targets by a unit kind: the caster sits on its own object ("fog spell")
// with the cloud's scale, lifetime and the faint alpha the human sees it at; each cast leaves
// a FogCloud object at the cast point that the presentation layer draws and that removes
// itself when its lifetime is over.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class FogCloud : public engine::Component {
public:
    static constexpr const char* kObjectName = "fog cloud";

    // size: the cloud's diameter scale (also the object's scale); alpha: 1, or the caster's
    // player alpha for fog marked as the human's.
    void Setup(float size, float alpha, float lifetime);
    float size() const { return m_size; }
    float alpha() const { return m_alpha; }
    float lifetime() const { return m_lifetime; }
    float timeLeft() const { return m_timeLeft; }

protected:
    void Update() override;

private:
    float m_size = 0;
    float m_alpha = 1;
    float m_lifetime = 0;
    float m_timeLeft = 0;
};

class FogCloudCaster : public engine::Component {
public:
    static constexpr const char* kObjectName = "fog spell";

    float scale = 1;
    float timeAlive = 1;
    float playerAlpha = 1;

    // A cloud of size scale × castScale at the centre lasting timeAlive. A size or lifetime
    // that is not positive makes no cloud.
    FogCloud* Cast(engine::Vector2 castCenter, float castScale, bool isHuman) const;
};

} // namespace Tarvik
