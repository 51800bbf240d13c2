#pragma once
// The shared slide and shake curves of the HUD transitions, read from the settings store.
#include <memory>

#include "engine/core/Curve.h"

namespace Tarvik {

class HUDCurves {
public:
    // "transitionsCurves.inOutCurve"; a plain half-second ramp (logged) when it is missing.
    static std::shared_ptr<const engine::Curve> InOut();
    // "transitionsCurves.shake"; a flat curve (logged) when it is missing.
    static std::shared_ptr<const engine::Curve> Shake();
    // The last key's time; 0 for an empty curve.
    static float Duration(const engine::Curve& curve);
};

} // namespace Tarvik
