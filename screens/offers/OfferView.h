#pragma once
// What the offer card and the offer popup share: the parts they show an offer with (countdown,
// picture, price, reward lines, discount) and the purchase of the offer's product. The offer's
// creature and currency come with the product's payout (the offers manager's pending
// purchase), so the screens keep only their own work.
#include <functional>
#include <optional>
#include <string>

#include "core/catalogues/RewardItem.h"
#include "core/events/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "meta/offers/OffersManager.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class RarityStars;

class OfferView {
public:
    struct Parts {
        engine::Ref<engine::GameObject> timerPlate;
        engine::Ref<engine::ui::Text> timerText;
        engine::Ref<engine::ui::RectTransform> image;
        engine::Ref<RarityStars> rarityStars;
        engine::Ref<engine::ui::Text> titleText;
        engine::Ref<engine::ui::Text> priceText;
        engine::Ref<engine::ui::Text> rewardText;
        engine::Ref<engine::GameObject> discountPlate;
        engine::Ref<engine::ui::Text> discountText;
        engine::Ref<engine::ui::Button> buyButton;
    };

    void SetParts(Parts parts) { m_parts = std::move(parts); }
    const Parts& parts() const { return m_parts; }

    // Shows the offer; the countdown then follows TimedOfferExpire until Reset.
    void Setup(const OffersManager::TimedOffer& offer);
    void Setup(const OffersManager::WorldOffer& offer);
    // Drops the countdown's listener.
    void Reset() { m_timerListener.Reset(); }

    const std::optional<OffersManager::TimedOffer>& timedOffer() const { return m_timedOffer; }
    const std::optional<OffersManager::WorldOffer>& worldOffer() const { return m_worldOffer; }
    // The offer shown, as the analytics report it.
    AnalyticsOffer ForAnalytics() const;

    // Buys the offer's product from `from`; `onBought` runs after a successful purchase while
    // `owner` lives. False when there is no offer.
    bool Purchase(const std::string& from, const engine::Component* owner, std::function<void()> onBought);

    // "35%\nOFF" for 0.35: whole percents, halves to even.
    static std::string DiscountText(float discount);
    // "USD 2.99": the verified product's currency code and price; none before the store
    // verified its products (logged) or without such a product.
    static std::optional<std::string> PriceText(const std::string& gameItemId);

private:
    void ShowPicture(std::optional<QuogRaceID> race, std::optional<QuogRarity> rarity);
    void ShowPriceAndRewards(const std::string& gameItemId, std::vector<RewardItem> items);
    void OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e);

    Parts m_parts;
    std::optional<OffersManager::TimedOffer> m_timedOffer;
    std::optional<OffersManager::WorldOffer> m_worldOffer;
    engine::Subscription m_timerListener;
};

} // namespace Tarvik
