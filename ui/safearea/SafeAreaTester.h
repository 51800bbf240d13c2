#pragma once
// A desktop stand-in for a phone's cut-outs: while enabled, the screen's safe area is the
// whole screen less these margins (pixels), and every safe-area container and separator
// lays itself out again; disabled or destroyed, the reported safe area returns.
#include "engine/core/Component.h"
#include "ui/safearea/SafeAreaOffsets.h"

namespace Tarvik::KSafeAreaHelper {

class SafeAreaTester : public engine::Component {
public:
    void SetOffsets(float left, float right, float bottom, float top);
    SafeAreaOffsets safeAreaOffsets() const {
        return {m_leftSafeOffset, m_rightSafeOffset, m_bottomSafeOffset, m_topSafeOffset};
    }
    // Marks every container and separator of the scene dirty.
    static void Rebuild();

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply();

    float m_leftSafeOffset = 0;
    float m_rightSafeOffset = 0;
    float m_bottomSafeOffset = 0;
    float m_topSafeOffset = 0;
    bool m_applied = false;
};

} // namespace Tarvik::KSafeAreaHelper
