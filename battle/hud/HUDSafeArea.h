#pragma once
// Keeps its rectangle on the screen's safe area (notches, rounded corners, home bars), so
// the HUD inside it stays clear of them.
#include "engine/core/Component.h"

namespace Tarvik {

class HUDSafeArea : public engine::Component {
public:
    // Fits the rectangle now.
    void Fit();

protected:
    void Awake() override { Fit(); }
    void Update() override;

private:
    long m_fittedVersion = -1;
};

} // namespace Tarvik
