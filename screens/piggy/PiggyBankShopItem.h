#pragma once
// The piggy bank's card in the shop's PiggyBank tab: what the bank holds and, once it is
// full, its countdown and the button that buys it (hidden when the store does not sell the
// tier's product). It follows the countdown and sets itself up again after every reset.
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Tarvik {

class PiggyBankShopItem : public engine::Component {
public:
    static constexpr const char* kOrigin = "shop_item";

    // The tab's block: the card in the middle of a page.
    static engine::GameObject* BuildBlock();
    // Plugs the block into the shop's strip, shown while the bank is active.
    static void RegisterBlock();

    struct Parts {
        engine::Ref<engine::ui::Text> rewardText;
        engine::Ref<engine::GameObject> timerPlate;
        engine::Ref<engine::ui::Text> timerText;
        engine::Ref<engine::ui::Button> buyButton;
        engine::Ref<engine::ui::Text> priceText;
        engine::Ref<engine::GameObject> hint; // while filling
    };
    explicit PiggyBankShopItem(Parts parts) : m_parts(std::move(parts)) {}
    const Parts& parts() const { return m_parts; }

    void Setup();
    void OnBuyPressed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e);

    Parts m_parts;
    engine::Subscription m_timerListener;
    engine::Subscription m_resetListener;
    engine::Subscription m_buyClick;
};

} // namespace Tarvik
