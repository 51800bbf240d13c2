/*
 * Fills a set of widgets with one timed or world offer and sends its purchase to the shop. Each
 * Setup stores its offer and clears the other, then shows the plates, title, picture, price and
 * rewards that suit the kind. That pair of optionals also decides what ForAnalytics and Purchase
 * act on. A timed offer listens for timer events as well, and since the listener holds this view,
 * the owner has to call Reset or destroy the view to end it.
 */
#include "screens/offers/OfferView.h"

#include <cmath>
#include <cstdio>

#include "battle/quogui/QuogFactory.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/settings/LocalSettings.h"
#include "core/timers/TimersManager.h"
#include "core/util/U.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/offers/OfferSettings.h"
#include "meta/shop/ShopManager.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik {
namespace {

// Parts are optional: a reference that resolves to null is skipped, so a template may omit a
// widget.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

RewardItem QuogItem(QuogRaceID race) {
    RewardItem item;
    item.rewardType = RewardType::Quog;
    item.quogRaceID = race;
    return item;
}

RewardItem RarityItem(QuogRarity rarity) {
    RewardItem item;
    item.rewardType = RewardType::QuogRarity;
    item.quogRarity = rarity;
    return item;
}

RewardItem CurrencyItem(CurrencyType type, int amount) {
    RewardItem item;
    item.rewardType = RewardType::Currency;
    item.currencyType = type;
    item.currencyAmount = amount;
    return item;
}

} // namespace

std::string OfferView::DiscountText(float discount) {
    // Rounding matters: 0.35 as a float times 100 gives about 34.9999994, which a bare cast would
    // cut to 34 and nearbyint makes 35.
    return std::to_string(static_cast<long>(std::nearbyint(static_cast<double>(discount) * 100.0))) + "%\nOFF";
}

std::optional<std::string> OfferView::PriceText(const std::string& gameItemId) {
    if (ShopManager::VerifiedProductList().empty()) {
        U::LogWarning("KModules.ShopCore.ShopModule.verifiedProductList is null");
        return std::nullopt;
    }
    const auto product = ShopManager::GetShopItemDataFromGameItemID(gameItemId);
    if (!product) return std::nullopt;
    char price[32];
    std::snprintf(price, sizeof price, "%.2f", static_cast<double>(product->price()));
    return product->priceCurrencyCode() + " " + price;
}

void OfferView::Setup(const OffersManager::TimedOffer& offer) {
    m_timedOffer = offer;
    m_worldOffer.reset();
    const QuogRarity rarity = QuogLoadingInfo::GetQuogRarity(offer.quogRaceId);
    SetActive(m_parts.discountPlate, true);
    SetText(m_parts.discountText, DiscountText(OfferSettings::GetTimedOfferDiscount(rarity)));
    SetActive(m_parts.timerPlate, true);
    // Written at once so that the plate does not stay blank or stale until the first timer event.
    SetText(m_parts.timerText, TimersManager::Format(static_cast<float>(OffersManager::TimedOfferSecondsLeft()), 2));
    m_timerListener = KEventManager::EventManager::Instance().AddListener<GameEvents::TimerSecondsChanged>(
        [this](const GameEvents::TimerSecondsChanged& e) { OnTimerSecondsChanged(e); });
    SetText(m_parts.titleText, LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(offer.quogRaceId)));
    ShowPicture(offer.quogRaceId, std::nullopt);
    ShowPriceAndRewards(offer.gameItemId, {QuogItem(offer.quogRaceId), CurrencyItem(offer.currencyType, offer.currencyAmount)});
}

void OfferView::Setup(const OffersManager::WorldOffer& offer) {
    m_worldOffer = offer;
    m_timedOffer.reset();
    // A view reused after a timed offer would otherwise keep its countdown listener.
    m_timerListener.Reset();
    SetActive(m_parts.discountPlate, false);
    SetActive(m_parts.timerPlate, false);
    SetText(m_parts.titleText, "Mystery quog");
    ShowPicture(std::nullopt, offer.quogRarity);
    ShowPriceAndRewards(offer.gameItemId, {RarityItem(offer.quogRarity), CurrencyItem(offer.currencyType, offer.currencyAmount)});
}

void OfferView::ShowPicture(std::optional<QuogRaceID> race, std::optional<QuogRarity> rarity) {
    if (RarityStars* stars = m_parts.rarityStars.Get()) {
        stars->gameObject()->SetActive(rarity.has_value() || race.has_value());
        // A given rarity wins over the creature's own. The Origin fallback is reached only with
        // neither, when the stars have just been hidden.
        stars->SetRarity(rarity ? *rarity : QuogLoadingInfo::GetQuogRarity(race.value_or(QuogRaceID::Origin)));
    }
    engine::ui::RectTransform* image = m_parts.image.Get();
    if (!image) return;
    // The template's own mystery picture shows for a rarity; a creature type brings its model.
    for (engine::Transform* child : image->gameObject()->transform().children())
        child->gameObject()->SetActive(!race.has_value());
    // The model is made after the loop, so the loop cannot hide it along with the badge.
    if (race) QuogFactory::CreateUIQuog(*race, image->gameObject(), QuogLoadingInfo::GetHumanColorPreset(*race));
}

void OfferView::ShowPriceAndRewards(const std::string& gameItemId, std::vector<RewardItem> items) {
    // Without a price the label keeps its previous text, at first the template's dashes.
    if (const auto price = PriceText(gameItemId)) SetText(m_parts.priceText, *price);
    // The offer's own creature and currency are listed first, then the contents of the product's
    // pack, if it has one.
    if (const auto pack = ShopManager::GetRewardPack(gameItemId))
        items.insert(items.end(), pack->itemsInPack.begin(), pack->itemsInPack.end());
    SetText(m_parts.rewardText, RewardPack::GetRewardString(items));
}

void OfferView::OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e) {
    if (e.timerId != TimerId::TimedOfferExpire || !m_timedOffer) return;
    SetText(m_parts.timerText, TimersManager::Format(e.secondsLeft, 2));
}

AnalyticsOffer OfferView::ForAnalytics() const {
    if (m_timedOffer) return OffersManager::ForAnalytics(*m_timedOffer);
    if (m_worldOffer) return OffersManager::ForAnalytics(*m_worldOffer);
    return {};
}

bool OfferView::Purchase(const std::string& from, const engine::Component* owner, std::function<void()> onBought) {
    if (!m_timedOffer && !m_worldOffer) return false;
    // At this point one of the two offers is set, never both, because each Setup resets the other.
    const OffersManager::OfferPurchase purchase{m_timedOffer, m_worldOffer, from};
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID(purchase.gameItemId()),
                                     [onBought = std::move(onBought)](bool success) {
                                         // The card passes no callback, so an empty one is
                                         // allowed.
                                         if (success && onBought) onBought();
                                     },
                                     from, purchase.offerContent(), owner, purchase);
    // True says that the shop was asked; the outcome reaches the callback.
    return true;
}

} // namespace Tarvik
