#pragma once
// The stage selection's piggy button: shown while the bank is active, with its caption while
// the bank fills, and its countdown and an exclamation badge once it is full. A press opens
// the popup.
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class AttentionMark;

class PiggyBankButton : public engine::Component {
public:
    static constexpr const char* kOrigin = "stage_selection_screen";

    // The button placed on `parent` like the menu's other round buttons.
    static PiggyBankButton* Build(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position);

    struct Parts {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Text> piggyText;
        engine::Ref<engine::GameObject> piggyTimer; // its child text shows the countdown
        engine::Ref<AttentionMark> exclamation;
    };
    explicit PiggyBankButton(Parts parts) : m_parts(std::move(parts)) {}
    const Parts& parts() const { return m_parts; }

    void SetupPiggy();
    void OnPiggyClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e);
    engine::ui::Text* TimerText() const;

    Parts m_parts;
    engine::Subscription m_click;
    engine::Subscription m_timerListener;
    engine::Subscription m_resetListener;
};

} // namespace Tarvik
