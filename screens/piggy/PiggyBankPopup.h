#pragma once
// The piggy bank's popup: the bank's progress while it fills; once full, its content, the
// expiry countdown and the button that buys it (hidden when the store does not sell the
// tier's product). It follows the countdown and sets itself up again after every reset.
#include <string_view>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "meta/piggy/PiggyBankController.h"
#include "ui/popups/SimplePopup.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
} // namespace engine::ui

namespace Tarvik {

class PiggyBankPopup : public SimplePopup {
public:
    static constexpr std::string_view kTemplate = PiggyBankController::kPopupTemplate;
    static constexpr const char* kOrigin = "pb_popup";

    struct Parts {
        engine::Ref<engine::ui::Button> buyButton;
        engine::Ref<engine::ui::Text> priceText;
        engine::Ref<engine::ui::Text> completeText;
        engine::Ref<engine::GameObject> timerPlate;
        engine::Ref<engine::ui::Text> timerText;
        engine::Ref<engine::GameObject> progressGroup;
        engine::Ref<engine::ui::Slider> slider;
        engine::Ref<engine::ui::Text> progressText;
    };
    void SetParts(Parts parts) { m_parts = std::move(parts); }
    const Parts& parts() const { return m_parts; }

    void Setup();
    void Purchase();

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e);

    Parts m_parts;
    engine::Subscription m_timerListener;
    engine::Subscription m_resetListener;
    engine::Subscription m_buyClick;
};

} // namespace Tarvik
