#pragma once
// One creature type's card on the selection screen, and the carousel item that makes it.
// The card shows the type's model, title, level, power and spells, whether it is locked,
// selected or on offer, and whether an upgrade is affordable; it refreshes itself on every
// upgrade while it is enabled.
#include <vector>

#include "battle/quogui/SpellIcon.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/carousel/Carousel.h"
#include "ui/carousel/CarouselItem.h"
#include "ui/widgets/DisabledEffect.h"

namespace Tarvik {

class QuogSelectionCard;

// The carousel's card slot content: takes the creature type at its index in catalogue order
// and builds that type's card under itself.
class QuogCardCarouselProxy : public CarouselItem {
public:
    void OnAddedToCarousel(Carousel& carousel) override;
    void OnAnimationFinishedSelected() override {}

    Carousel* carousel() const { return m_carousel.Get(); }
    // Null when the card's template was missing (the slot stays empty).
    QuogSelectionCard* card() const { return m_card.Get(); }

private:
    engine::Ref<Carousel> m_carousel;
    engine::Ref<QuogSelectionCard> m_card;
};

class QuogSelectionCard : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::ui::Button> m_infoButton;
    engine::Ref<engine::GameObject> m_quogIconContainer;
    engine::Ref<engine::ui::Text> m_levelText;
    engine::Ref<engine::ui::Text> m_quogText;
    std::vector<engine::Ref<SpellIcon>> m_spellsIcons;
    engine::Ref<engine::GameObject> m_selectButton;
    engine::Ref<engine::ui::Text> m_statusText;
    engine::Ref<engine::GameObject> m_selectedOutline;
    engine::Ref<engine::ui::Text> m_selectedText;
    engine::Ref<engine::GameObject> m_upgradeRibbon;
    engine::Ref<engine::GameObject> m_upgradeArrow;
    engine::Ref<DisabledEffect> m_disabledEffect;
    engine::Ref<engine::ui::Text> m_powerRating; // optional

    void Setup(QuogRaceID quogRaceId, QuogCardCarouselProxy* proxy);
    void Refresh();
    void Unlock();
    void Lock();
    void RefreshLevelString();
    void SetupSpellsIcons();
    void CheckAvailableUpgrades();
    void UpdatePower();
    void RefreshStatusVisual();
    void OnInfoButtonPressed();
    void OnSelectButtonPressed();
    engine::GameObject* GetSelectButton() const { return m_selectButton.Get(); }

    QuogRaceID quogRaceId() const { return m_quogRaceId; }
    QuogRarity quogRarity() const;
    // The proxy's index in the carousel; -1 without a proxy.
    int indexInCarousel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnQuogUpgraded(const GameEvents::QuogUpgraded& e);
    void WireButtons();

    QuogRaceID m_quogRaceId = QuogRaceID::Origin;
    engine::Ref<QuogCardCarouselProxy> m_proxy;
    engine::Subscription m_upgradedListener;
    engine::Subscription m_infoClick;
    engine::Subscription m_selectClick;
};

} // namespace Tarvik
