#pragma once
// The shop scene's root: starts a shop tutorial step when one is due, shows the unlock popup
// for every creature type unlocked while the shop is open, and leads back out.
#include "core/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

namespace Tarvik {

class Shop : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::ui::Button> m_backButton;
    engine::Ref<engine::ui::Button> m_restoreButton;

    void OnQuogUnlocked(const GameEvents::QuogUnlocked& e);
    void OnBackButtonPressed();
    void OnRestorePurchasesButtonPressed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription m_quogUnlocked;
    engine::Subscription m_backClick;
    engine::Subscription m_restoreClick;
};

} // namespace Tarvik
