/*
 * Keeps the shop's offers block in step with the running offers, with at most one timed and one
 * world card. Start creates cards for the offers already active, and event listeners made in Awake
 * drop or replace them afterwards, with LayOut closing the gaps. When the last card has gone,
 * Update raises ShopBlockRemoved for the offers tab once.
 */
#include "screens/offers/OffersBlock.h"

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "screens/shop/ShopBlocks.h"
#include "ui/UIBuilder.h"

namespace Tarvik {
namespace {
using KEventManager::EventManager;
constexpr float kTopMargin = 40;
// A 560-high card plus a gap of 40: the cards hang at -40 and -640, and the second ends at 1200 of
// the block's 1300.
constexpr float kCardStep = 600;
} // namespace

void OffersBlock::Awake() {
    auto& bus = EventManager::Instance();
    m_timedOfferCleared = bus.AddListener<GameEvents::TimedOfferCleared>([this](const GameEvents::TimedOfferCleared&) { DropCard(m_timedCard); });
    m_worldOfferCleared = bus.AddListener<GameEvents::WorldOfferCleared>([this](const GameEvents::WorldOfferCleared&) { DropCard(m_worldCard); });
    m_worldOfferRefreshed = bus.AddListener<GameEvents::WorldOfferRefreshed>([this](const GameEvents::WorldOfferRefreshed&) {
        // The old card goes first, so an inactive new offer leaves the slot empty.
        DropCard(m_worldCard);
        const auto offer = OffersManager::GetWorldOffer();
        if (!offer.IsActive()) return;
        if (OfferItem* card = CreateCard()) {
            card->Setup(offer);
            m_worldCard = card;
        }
        LayOut();
    });
}

void OffersBlock::Start() {
    const auto progress = OffersManager::GetOffersProgress();
    if (progress.timedOffer.IsActive())
        if (OfferItem* card = CreateCard()) {
            card->Setup(progress.timedOffer);
            m_timedCard = card;
        }
    if (progress.worldOffer.IsActive())
        if (OfferItem* card = CreateCard()) {
            card->Setup(progress.worldOffer);
            m_worldCard = card;
        }
    LayOut();
}

void OffersBlock::Update() {
    // The check waits for Update because a refresh drops the world card and may create another in
    // the same handler; testing inside DropCard would report the block removed too early.
    if (!m_emptied || m_removed) return;
    m_emptied = false;
    if (m_timedCard || m_worldCard) return;
    m_removed = true;
    GameEvents::ShopBlockRemoved e;
    e.tab = ShopTabId::Offers;
    EventManager::Instance().Raise(e);
}

void OffersBlock::OnDestroy() {
    m_timedOfferCleared.Reset();
    m_worldOfferCleared.Reset();
    m_worldOfferRefreshed.Reset();
}

OfferItem* OffersBlock::CreateCard() {
    engine::GameObject* object = engine::Resources::Instantiate(OfferItem::kTemplate);
    if (!object) return nullptr;
    auto* rect = engine::ui::RectTransform::Require(object);
    rect->SetParent(GetComponent<engine::ui::RectTransform>());
    // Hung from the block's top centre, which is what the negative offsets in LayOut count from.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    return object->GetComponent<OfferItem>();
}

// Takes the slot by reference to clear it too; an empty slot returns early and does not set
// m_emptied.
void OffersBlock::DropCard(engine::Ref<OfferItem>& card) {
    if (!card) return;
    engine::Destroy(card->gameObject());
    card = nullptr;
    m_emptied = true;
    LayOut();
}

void OffersBlock::LayOut() {
    // The timed card first, the world card under it or in its place.
    float y = -kTopMargin;
    for (OfferItem* card : {m_timedCard.Get(), m_worldCard.Get()}) {
        if (!card) continue;
        card->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, y});
        y -= kCardStep;
    }
}

void OffersBlock::RegisterBlock() {
    engine::Resources::RegisterTemplate(kTemplate, [] {
        engine::ui::RectTransform* root = UIBuilder::Place("OffersBlock", nullptr, {0.5f, 0.5f}, {}, {1080, 1300});
        root->gameObject()->AddComponent<OffersBlock>();
        return root->gameObject();
    });
    ShopBlocks::Register(ShopTabId::Offers, {[] { return engine::Resources::Instantiate(kTemplate); }, [] { return OffersManager::AnyOffersActive(); }});
}

} // namespace Tarvik
