/*
 * Flips toggles and keeps the toggles of a group exclusive. Clicks and both public setters end in
 * Toggle::Set, which stores the state, updates the graphic, lets the group turn the others off and
 * notifies last. The group calls back into Set for those others, so the two classes recurse into
 * each other one level deep, and the others notify their listeners even when the first change was
 * silent.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

// ---- Toggle ----

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    // The last one on in a strict group stays on.
    if (!on && m_group && !m_group->allowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : m_group->ActiveToggles()) otherOn |= t != this;
        if (!otherOn) return;
    }
    // Stored before TurnedOn runs: in a strict group the others may go off only because this one
    // already counts as on.
    m_isOn = on;
    ShowGraphic();
    if (on && m_group) m_group->TurnedOn(this);
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic()) g->SetEnabled(m_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group.Get() == group) return;
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group = group;
    if (group) {
        // Registered before TurnedOn, since the strict check looks for another active toggle in
        // the group's list.
        group->Register(this);
        if (m_isOn) group->TurnedOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle* toggle) {
    // Entries whose toggle is gone are dropped here, so the list does not grow with dead
    // references.
    std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* toggle) {
    // A copy is walked because Set calls listeners, and these may register or unregister toggles.
    const auto toggles = m_toggles;
    for (const auto& t : toggles)
        if (t && t.Get() != toggle && t->isOn()) t->Set(false, true);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : m_toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = m_allowSwitchOff;
    // Lifted for the loop, or the last toggle still on would refuse to go off.
    m_allowSwitchOff = true;
    const auto toggles = m_toggles;
    for (const auto& t : toggles)
        if (t) t->SetIsOn(false);
    m_allowSwitchOff = allow;
}

} // namespace engine::ui
