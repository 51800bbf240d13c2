#pragma once
// Put on a button's object: every click plays a light impact.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Tarvik {

class HapticsButton : public engine::Component {
protected:
    void Start() override;

private:
    engine::Subscription m_click;
};

} // namespace Tarvik
