#pragma once
// The loading-screen relay: run the load action, show "Loading" for a second, then run the
// after-load action (which loads the target scene). Both actions stay set after use.
#include <functional>

#include "engine/core/World.h"

namespace Tarvik {

class LoadingController {
public:
    using Action = std::function<void()>;
    static LoadingController& Instance();

    void SetLoadAction(Action action) { m_loadAction = std::move(action); }
    void SetAfterLoadAction(Action action) { m_afterLoadAction = std::move(action); }
    void Load();
    void OnLoadFinished();

private:
    Action m_loadAction;
    Action m_afterLoadAction;
};

// The script of the scene "Loading": waits, then hands over to the relay.
class Loading : public engine::Component {
public:
    static constexpr float waitTime = 1.0f;  // NOLINT(readability-identifier-naming): an established name

protected:
    void Start() override;

private:
    engine::Routine Wait();
};

} // namespace Tarvik
