#pragma once
// The caption of a button that opens the shop: the time left of the timed offer while its
// countdown runs, else "Shop".
#include <string>

#include "core/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class ShopButton : public engine::Component {
public:
    static constexpr const char* kPlainText = "Shop";

    // Editor value.
    engine::Ref<engine::ui::Text> m_text;

    // The countdown's time, or the plain text without one.
    static std::string LabelFor(float secondsLeft);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e);
    void OnTimerFired(const GameEvents::TimerFired& e);
    void Show(const std::string& text);

    engine::Subscription m_secondsChanged;
    engine::Subscription m_fired;
};

} // namespace Tarvik
