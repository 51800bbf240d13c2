/*
 * Passes start-up, shutdown and the per-frame update on to the input, UI and world code, keeping
 * no state of its own.
 */
#include "engine/render/Presentation.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"

namespace engine {

void Presentation::Install() { UiRenderMetrics::Install(); }

void Presentation::Uninstall() {
    ui::UiMetrics::Install(nullptr);
    UiPainter::Shared().ClearTextCache();
    ui::EventSystem::Reset();
    ui::InputBridge::Reset();
}

void Presentation::Update(float unscaledDelta) {
    Input::Poll();
    ui::InputBridge::Process();
    // The world alone is given the delta; the input steps before it take none.
    World::Get().Frame(unscaledDelta);
}

} // namespace engine
