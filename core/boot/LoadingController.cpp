/*
 * Carries a scene change through the "Loading" scene: Load runs the first action and requests that
 * scene, whose Loading component waits and then calls OnLoadFinished for the second action. The
 * relay is a function-local static, so the actions outlive the scene that set them. An action that
 * was not set is skipped.
 */
#include "core/boot/LoadingController.h"

#include "core/util/U.h"


namespace Tarvik {

LoadingController& LoadingController::Instance() {
    static LoadingController instance;
    return instance;
}

void LoadingController::Load() {
    if (m_loadAction) m_loadAction();
    U::Log("Loading screen shown");
    engine::SceneManager::LoadScene("Loading");
}

void LoadingController::OnLoadFinished() {
    U::Log("Loading screen done");
    if (m_afterLoadAction) m_afterLoadAction();
}

void Loading::Start() { StartRoutine(Wait()); }

engine::Routine Loading::Wait() {
    co_await engine::Seconds(waitTime);
    LoadingController::Instance().OnLoadFinished();
}

} // namespace Tarvik
