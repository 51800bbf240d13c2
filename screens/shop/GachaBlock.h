#pragma once
// The shop's gacha: one entry per rarity the gacha offers, each with its roll price, how
// many of the rarity's types are acquired, the odds of the types still to win and the roll
// button. A roll spends creature points and unlocks one locked type of the rarity (the shop
// then shows the unlock popup); an entry whose rarity is complete hides its button.
#include <map>
#include <string>
#include <vector>

#include "core/catalogues/QuogRarity.h"
#include "core/events/GameEvents.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/gacha/GachaSettings.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik {

class GachaItem : public engine::Component {
public:
    struct VisualDescription {
        QuogRarity rarity = QuogRarity::Common;
        engine::Color borderColor, topColor, bottomColor, rarityTextColor;
        std::string sprite;
        std::string label;
        engine::Color completedStripesColor, completedTextColor;
    };

    // Editor values.
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::ui::Image> m_border;
    engine::Ref<engine::ui::Image> m_top;
    engine::Ref<engine::ui::Image> m_bottom;
    engine::Ref<engine::ui::Text> m_buttonText;
    engine::Ref<engine::ui::Text> m_rarityText;
    engine::Ref<engine::ui::Text> m_counterText;
    engine::Ref<engine::ui::Text> m_completedText;
    engine::Ref<engine::ui::Text> m_oddsText;
    engine::Ref<engine::ui::Image> m_completedBlock;
    engine::Ref<engine::ui::Button> m_rollButton;
    engine::Ref<RarityStars> m_stars;
    std::vector<VisualDescription> m_visualDescriptions;

    void SetRarity(QuogRarity rarity) { m_rarity = rarity; }
    QuogRarity rarity() const { return m_rarity; }
    void OnPurchaseButtonPressed();
    void MarkComplete();
    bool complete() const { return m_complete; }
    // What the last roll of this entry did.
    const GachaRoll& lastRoll() const { return m_lastRoll; }

    // "2 / 4 acquired".
    static std::string CounterText(QuogRarity rarity);
    // The chance of each type still to win, in weight order: "Blob 50%  Turtle 50%".
    static std::string OddsText(QuogRarity rarity);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnQuogUnlocked(const GameEvents::QuogUnlocked& e);

    QuogRarity m_rarity = QuogRarity::Common;
    bool m_complete = false;
    GachaRoll m_lastRoll;
    engine::Subscription m_quogUnlocked;
    engine::Subscription m_rollClick;
};

class GachaBlock : public engine::Component {
public:
    // The tag of the Rare entry, the roll the tutorial teaches.
    static constexpr const char* kTutorialItemTag = "GachaShopItem";

    // Editor values.
    std::string m_gachaItemTemplate;
    engine::Ref<engine::ui::RectTransform> m_container;

    GachaItem* ItemOf(QuogRarity rarity) const;
    int itemCount() const { return static_cast<int>(m_gachaItems.size()); }

protected:
    void Start() override;
    void OnDestroy() override { m_quogUnlocked.Reset(); }

private:
    void OnQuogUnlocked(const GameEvents::QuogUnlocked& e);

    std::map<QuogRarity, engine::Ref<GachaItem>> m_gachaItems;
    engine::Subscription m_quogUnlocked;
};

} // namespace Tarvik
