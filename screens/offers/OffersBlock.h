#pragma once
// The shop's offers block: a card for the timed offer, then one for the world offer, each
// while its offer runs. Ending an offer takes its card away; the block leaves the strip at
// the end of a frame that left it without cards, so a world offer replaced at once (its
// clear, then its refresh) keeps the block with the new card.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "screens/offers/OfferItem.h"

namespace Tarvik {

class OffersBlock : public engine::Component {
public:
    static constexpr const char* kTemplate = "Shop/OffersBlock";

    OfferItem* timedCard() const { return m_timedCard.Get(); }
    OfferItem* worldCard() const { return m_worldCard.Get(); }
    // Registers the block for the shop's Offers tab, shown while an offer runs.
    static void RegisterBlock();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    OfferItem* CreateCard();
    void DropCard(engine::Ref<OfferItem>& card);
    void LayOut();

    engine::Ref<OfferItem> m_timedCard;
    engine::Ref<OfferItem> m_worldCard;
    bool m_emptied = false;
    bool m_removed = false;
    engine::Subscription m_timedOfferCleared;
    engine::Subscription m_worldOfferCleared;
    engine::Subscription m_worldOfferRefreshed;
};

} // namespace Tarvik
