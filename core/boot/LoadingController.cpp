#include "core/boot/LoadingController.h"

#include "engine/core/Log.h"

namespace Tarvik {

LoadingController& LoadingController::Instance() {
    static LoadingController instance;
    return instance;
}

void LoadingController::Load() {
    if (m_loadAction) m_loadAction();
    engine::Log::Info("Loading screen shown");
    engine::SceneManager::LoadScene("Loading");
}

void LoadingController::OnLoadFinished() {
    engine::Log::Info("Loading screen done");
    if (m_afterLoadAction) m_afterLoadAction();
}

void Loading::Start() { StartRoutine(Wait()); }

engine::Routine Loading::Wait() {
    co_await engine::Seconds(waitTime);
    LoadingController::Instance().OnLoadFinished();
}

} // namespace Tarvik
