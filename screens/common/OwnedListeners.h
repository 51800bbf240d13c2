#pragma once
// Holds listener tokens for the object it sits on, so a listener added to a control from
// outside ends with that object.
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/World.h"

namespace Tarvik {

class OwnedListeners : public engine::Component {
public:
    void Add(engine::Subscription subscription) { m_subscriptions.push_back(std::move(subscription)); }

protected:
    void OnDestroy() override { m_subscriptions.clear(); }

private:
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Tarvik
