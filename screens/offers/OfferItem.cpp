#include "screens/offers/OfferItem.h"

#include "engine/ui/Button.h"

namespace Tarvik {

void OfferItem::Start() {
    if (engine::ui::Button* buy = m_view.parts().buyButton.Get())
        m_buyClick = buy->onClick().AddListener([this] { OnPurchaseButtonPressed(); });
}

void OfferItem::OnDestroy() {
    m_buyClick.Reset();
    m_view.Reset();
}

void OfferItem::OnPurchaseButtonPressed() {
    // The payout ends the offer, which takes the card away.
    m_view.Purchase(OffersManager::OfferShopItemOrigin, this, nullptr);
}

} // namespace Tarvik
