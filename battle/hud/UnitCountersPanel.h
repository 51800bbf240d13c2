#pragma once
// The counters of all sides, one below the other in MatchInfo order, refreshed on every
// unit-count change of any side.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class UnitCounter;

class UnitCountersPanel : public engine::Component {
public:
    static constexpr const char* kUnitCounterTemplate = "HUD/UnitCounter";

    void SetUnitCounterTemplate(std::string path) { m_unitCounterTemplate = std::move(path); }
    float unitCountersSpace() const { return m_unitCountersSpace; }
    void SetUnitCountersSpace(float space) { m_unitCountersSpace = space; }
    float animationsDelay() const { return m_animationsDelay; }
    void SetAnimationsDelay(float delay) { m_animationsDelay = delay; }

    // One counter per participant, coloured with its body colour, then Refresh.
    void Setup();
    void Refresh();
    // None, with a warning, for an index without a counter.
    UnitCounter* GetUnitCounter(int playerIndex) const;
    // Every counter slides in (or out), staggered by the animations delay in registration order.
    void PlayShowAnimations();
    void PlayHideAnimations();
    int counterCount() const { return static_cast<int>(m_order.size()); }

private:
    UnitCounter* Find(int playerIndex) const;

    std::string m_unitCounterTemplate = kUnitCounterTemplate;
    float m_unitCountersSpace = 14;
    float m_animationsDelay = 0.08f;
    std::map<int, engine::Ref<UnitCounter>> m_unitCounters;
    std::vector<int> m_order; // registration order
};

} // namespace Tarvik
