#pragma once
// Shrinks its object uniformly until its rectangle fits inside its parent's; never grows it.
// The result screen's standings row uses it, so five cards fit where three are usual.
#include "engine/core/Component.h"

namespace Tarvik {

class ScaleToFit : public engine::Component {
public:
    void Fit();

protected:
    void LateUpdate() override { Fit(); }
};

} // namespace Tarvik
