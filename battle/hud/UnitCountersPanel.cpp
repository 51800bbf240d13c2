/*
 * Creates a counter for each participant in MatchInfo, stacks them downwards and feeds them unit
 * counts from the match. Setup must run first, since Refresh, the lookups and the slide animations
 * work on the counters it registers. The map finds a counter by player index, while m_order fixes
 * the order of the rows and of the animations.
 */
#include "battle/hud/UnitCountersPanel.h"

#include "battle/hud/InOutHUDTransition.h"
#include "battle/hud/UnitCounter.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/PlayerManager.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

// A repeated call destroys the earlier counters first, so the panel never shows two sets.
void UnitCountersPanel::Setup() {
    for (const auto& [index, counter] : m_unitCounters)
        if (counter) engine::Destroy(counter->gameObject());
    m_unitCounters.clear();
    m_order.clear();
    auto* panel = GetComponent<engine::ui::RectTransform>();
    for (const auto& participant : MatchInfo::instance().playersInfos) {
        if (!participant) continue;
        engine::GameObject* go = engine::Resources::Instantiate(m_unitCounterTemplate);
        if (!go) return;
        auto* counter = go->GetComponent<UnitCounter>();
        auto* rect = go->GetComponent<engine::ui::RectTransform>();
        if (!counter || !rect) {
            U::LogError("The template " + m_unitCounterTemplate + " makes no unit counter");
            engine::Destroy(go);
            return;
        }
        rect->SetParent(panel);
        const float h = rect->rect().height;
        // The number of counters registered so far is the row, so skipped participants leave no
        // gap. With height 60 and the default space of 14 the rows stand at 0, -74 and -148.
        rect->SetAnchoredPosition({0, -(h + m_unitCountersSpace) * static_cast<float>(m_order.size())});
        counter->SetupColor(participant->quogColorPreset.bodyColor);
        m_unitCounters[participant->index] = counter;
        m_order.push_back(participant->index);
    }
    Refresh();
}

// Goes through the current participants rather than the counters, so one without a counter is
// logged and skipped while the rest still update.
void UnitCountersPanel::Refresh() {
    const GameManager* match = GameManager::Instance();
    for (const auto& participant : MatchInfo::instance().playersInfos) {
        if (!participant) continue;
        UnitCounter* counter = Find(participant->index);
        if (!counter) {
            U::LogWarning("An attempt to update the quogs number for an unknown player");
            continue;
        }
        const PlayerManager* side = match ? match->GetPlayerManager(participant->index) : nullptr;
        // A side without a manager, or no match at all, shows 0.
        counter->UpdateValue(side ? side->QuogsCount() : 0);
    }
}

// Stays silent on a miss, which leaves each caller to decide whether to warn.
UnitCounter* UnitCountersPanel::Find(int playerIndex) const {
    const auto it = m_unitCounters.find(playerIndex);
    return it == m_unitCounters.end() ? nullptr : it->second.Get();
}

UnitCounter* UnitCountersPanel::GetUnitCounter(int playerIndex) const {
    UnitCounter* counter = Find(playerIndex);
    if (!counter) U::LogWarning("An attempt to get the quogs number for an unknown player");
    return counter;
}

void UnitCountersPanel::PlayShowAnimations() {
    float delay = 0;
    for (int index : m_order) {
        if (UnitCounter* counter = Find(index))
            if (InOutHUDTransition* slide = counter->transition()) slide->PlayIn(delay);
        // Advances even when a counter or its transition is absent, so the others keep their
        // turns: 0, 0.08 and 0.16 seconds by default.
        delay += m_animationsDelay;
    }
}

// Uses the same order as showing, so the first counter is also the first to leave.
void UnitCountersPanel::PlayHideAnimations() {
    float delay = 0;
    for (int index : m_order) {
        if (UnitCounter* counter = Find(index))
            if (InOutHUDTransition* slide = counter->transition()) slide->PlayOut(delay);
        delay += m_animationsDelay;
    }
}

} // namespace Tarvik
