#pragma once
// Shakes a HUD element sideways around its rest position with the shared shake curve,
// repeated while shaking.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class ShakeHUDTransition : public engine::Component {
public:
    // The swing in canvas units at curve value 1.
    float offset() const { return m_offset; }
    void SetOffset(float offset) { m_offset = offset; }

    // Remembers the current anchored position as the rest position.
    void StartShaking();
    // Puts the element back at its rest position.
    void StopShaking();
    bool IsShaking() const { return m_isShaking; }

protected:
    void Update() override;

private:
    float m_offset = 12;
    float m_timer = 0;
    bool m_isShaking = false;
    engine::Vector2 m_anchoredPosition{};
};

} // namespace Tarvik
