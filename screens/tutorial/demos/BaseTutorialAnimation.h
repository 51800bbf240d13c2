#pragma once
// Base of the animated demonstrations that play inside tutorial popups. A demonstration loops
// until its popup goes; DestroyAnimation stops it early and removes it.
#include "engine/core/Component.h"

namespace Tarvik {

class BaseTutorialAnimation : public engine::Component {
public:
    // Does nothing here; each demonstration stops its loops and destroys its own object.
    virtual void DestroyAnimation() {}
};

} // namespace Tarvik
