#pragma once
// An offer's card in the shop's offers block; bought from the shop ("offer_shop_item"). The
// block removes it when its offer ends.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "screens/offers/OfferView.h"

namespace Tarvik {

class OfferItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Shop/OfferItem";

    OfferView& view() { return m_view; }
    void Setup(const OffersManager::TimedOffer& offer) { m_view.Setup(offer); }
    void Setup(const OffersManager::WorldOffer& offer) { m_view.Setup(offer); }
    void OnPurchaseButtonPressed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    OfferView m_view;
    engine::Subscription m_buyClick;
};

} // namespace Tarvik
