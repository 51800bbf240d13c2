/*
 * Puts four margins in place of the screen's safe area and has the containers and separators
 * follow. Enabling the tester, or calling SetOffsets while it is active, leads to Apply; disabling
 * or destroying it undoes that.
 */
#include "ui/safearea/SafeAreaTester.h"

#include "engine/ui/Screen.h"
#include "ui/safearea/SafeAreaContainer.h"
#include "ui/safearea/SafeAreaSeparator.h"

namespace Tarvik::KSafeAreaHelper {

void SafeAreaTester::SetOffsets(float left, float right, float bottom, float top) {
    m_leftSafeOffset = left;
    m_rightSafeOffset = right;
    m_bottomSafeOffset = bottom;
    m_topSafeOffset = top;
    if (isActiveAndEnabled()) Apply();
}

void SafeAreaTester::Apply() {
    engine::ui::Screen::SetSimulatedSafeArea({m_leftSafeOffset, m_rightSafeOffset, m_bottomSafeOffset, m_topSafeOffset});
    m_applied = true;
    Rebuild();
}

void SafeAreaTester::OnDisable() {
    // OnDestroy comes here too, so the flag makes a second call do nothing.
    if (!m_applied) return;
    m_applied = false;
    engine::ui::Screen::ClearSimulatedSafeArea();
    Rebuild();
}

void SafeAreaTester::OnDestroy() { OnDisable(); }

void SafeAreaTester::Rebuild() {
    for (SafeAreaContainer* c : SafeAreaContainer::All())
        if (!c->IsBeingDestroyed()) c->SetDirty();
    for (SafeAreaSeparator* s : SafeAreaSeparator::All())
        if (!s->IsBeingDestroyed()) s->SetDirty();
}

} // namespace Tarvik::KSafeAreaHelper
