#pragma once
// Turns a rectangle's pixel offsets into anchors when it starts, so it keeps its place but
// stretches with its parent from then on. An axis along which the parent has no size keeps
// its anchors and offsets (there is nothing to divide by).
#include "engine/core/Component.h"

namespace Tarvik {

class AutoSetAnchors : public engine::Component {
public:
    // What the start does; safe to call again.
    void Apply();

protected:
    void Start() override { Apply(); }
};

} // namespace Tarvik
