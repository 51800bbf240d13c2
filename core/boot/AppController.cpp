/*
 * Sets up the persistent root and passes application events on as session starts and ends. Awake
 * claims s_instance for the first object and then applies the process-wide settings; the pause,
 * focus and destroy handlers compare themselves with s_instance, so a duplicate root on its way
 * out reports nothing. No session state is kept here, so an installed hook can be called twice in
 * a row, for instance by an unpause followed by a regained focus.
 */
#include "core/boot/AppController.h"

#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {

AppController* AppController::Create() {
    return engine::GameObject::Create("AppController")->AddComponent<AppController>();
}

void AppController::Awake() {
    if (!s_instance) {
        engine::DontDestroyOnLoad(gameObject());
        s_instance = engine::Ref<AppController>(this);
    } else if (s_instance.Get() != this) {
        // A later entry into the boot scene: the first root stays. The steps below still run.
        engine::Destroy(gameObject());
    }
    // The frame-rate sampler comes with the platform services; until then there is none.
    if (engine::Resources::HasTemplate("FPSController"))
        if (engine::GameObject* fps = engine::Resources::Instantiate("FPSController"))
            fps->transform().SetParent(&transform());
    engine::Application::SetScreenNeverSleeps(true);
    // Written only when no stage is saved, so a returning player's tutorial progress is not set
    // back to 0.
    if (!engine::Prefs::HasKey(PreferenceKeys::CurrentTutorialStageNumber))
        MetagameInfo::Instance()->SetCurrentTutorialStage(0);
    engine::Application::SetTargetFrameRate(60);
}

void AppController::Start() {
    MetagameInfo* meta = MetagameInfo::Instance();
    meta->transform().SetParent(&transform());
}

void AppController::StartSession() {
    if (s_onSessionStart) s_onSessionStart();
}

void AppController::EndSession() {
    if (s_onSessionEnd) s_onSessionEnd();
}

void AppController::OnApplicationPause(bool paused) {
    if (s_instance.Get() != this) return;
    paused ? EndSession() : StartSession();
}

void AppController::OnApplicationFocus(bool focused) {
    if (s_instance.Get() != this) return;
    focused ? StartSession() : EndSession();
}

void AppController::OnApplicationQuit() { EndSession(); }

// A duplicate leaves at the first check, so its destruction neither ends the session nor clears
// the reference to the kept root. When the kept root goes, the reset lets the next Create claim
// the instance.
void AppController::OnDestroy() {
    if (s_instance.Get() != this) return;
    EndSession();
    s_instance.Reset();
}

} // namespace Tarvik
