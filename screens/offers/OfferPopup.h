#pragma once
// The offer popup that stage selection opens for an offer whose popup has not shown in this
// run: the timed offer's closes by itself when the offer ends. Every closing reports the
// popup pressed with "close"; a purchase first reports it with "purchase".
#include <string>

#include "engine/core/Subscription.h"
#include "engine/ui/Text.h"
#include "screens/offers/OfferView.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {

class OfferPopup : public SimplePopup {
public:
    static constexpr const char* kTemplate = "Popups/OfferPopup";

    OfferView& view() { return m_view; }
    // Template set-up: the ribbon's title, which names the kind of offer.
    void SetHeading(engine::ui::Text* heading) { m_heading = heading; }
    void Setup(const OffersManager::TimedOffer& offer);
    void Setup(const OffersManager::WorldOffer& offer);
    void OnPurchaseButtonPressed();
    void NotifyPopupPressed(bool purchase) const;

    // The timed offer's popup when it has not shown yet, else the world offer's; at most one.
    // Null when neither is due.
    static OfferPopup* ShowPendingOffer(engine::GameObject* parent);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Shown(const KEventManager::GameEvent& shownEvent);

    OfferView m_view;
    engine::Ref<engine::ui::Text> m_heading;
    engine::Subscription m_buyClick;
    engine::Subscription m_timedOfferCleared;
};

} // namespace Tarvik
