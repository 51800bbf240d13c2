/*
 * Passes pointer events on to the current sandbox: press and release on the background switch
 * camera movement on and off, while entering, leaving or dropping on the players panel opens or
 * removes its empty last slot. Without a sandbox nothing happens.
 */
#include "battle/sandbox/SandboxBackground.h"

#include "battle/sandbox/Sandbox.h"

namespace Tarvik {

void SandboxBackground::OnPointerDown(const engine::ui::PointerEventData&) {
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnBGTouch();
}

void SandboxBackground::OnPointerUp(const engine::ui::PointerEventData&) {
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnBGTouchUp();
}

void SandboxPlayersPanel::OnPointerEnter(const engine::ui::PointerEventData&) {
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnPlayerManagerPointerEnter();
}

void SandboxPlayersPanel::OnPointerExit(const engine::ui::PointerEventData&) {
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnPlayerManagerPointerExit();
}

void SandboxPlayersPanel::OnDrop(const engine::ui::PointerEventData&) {
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnPlayerManagerDrop();
}

} // namespace Tarvik
