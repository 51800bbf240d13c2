#pragma once
// The persistent application root. The first one is kept across scene loads; every later
// one (each entry into "BootScene" makes one) destroys itself in its creation step.
#include <functional>

#include "engine/core/World.h"

namespace Tarvik {

class AppController : public engine::Component {
public:
    static AppController* Instance() { return s_instance.Get(); }
    // A new root object; its creation step runs inside this call.
    static AppController* Create();

    // Analytics sessions start and end with the application's pause, focus and quit; the
    // analytics facade installs these (none: nothing to report).
    static inline std::function<void()> s_onSessionStart;
    static inline std::function<void()> s_onSessionEnd;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void StartSession();
    static void EndSession();
    static inline engine::Ref<AppController> s_instance;
};

} // namespace Tarvik
