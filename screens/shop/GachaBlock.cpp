/*
 * Shows one gacha entry per rarity and sells rolls from it. GachaBlock creates the entries and
 * decides when a rarity is complete; each GachaItem draws its own look, counter and odds and runs
 * the roll when its button is pressed. Both listen for QuogUnlocked: the item to refresh its
 * texts, the block to mark the item complete once the whole rarity is unlocked.
 */
#include "screens/shop/GachaBlock.h"

#include <cmath>

#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik {

using KEventManager::EventManager;

// ---- entry ----

std::string GachaItem::CounterText(QuogRarity rarity) {
    const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    const auto weights = GachaSettings::GetDistributionWeights(rarity);
    // Counts over the rarity's full weight table and not over the roll pool, so the second number
    // stays the same as the player unlocks more: 2 of 5 reads "2 / 5 acquired".
    int acquired = 0;
    for (const auto& [race, weight] : weights)
        if (progress.IsQuogUnlocked(race)) ++acquired;
    return std::to_string(acquired) + " / " + std::to_string(weights.size()) + " acquired";
}

std::string GachaItem::OddsText(QuogRarity rarity) {
    const auto pool = GachaPool(rarity, MetagameInfo::Instance()->PlayerProgress());
    long long total = 0;
    // Negative weights count as 0 here and in the share below, so the shares cannot go negative.
    // The sum is wider than int, so large weights do not overflow it.
    for (const auto& [race, weight] : pool) total += std::max(0, weight);
    std::string text;
    for (const auto& [race, weight] : pool) {
        // All weights zero: each is as likely as the others.
        const double share = total > 0 ? static_cast<double>(std::max(0, weight)) / static_cast<double>(total)
                                        : 1.0 / static_cast<double>(pool.size());
        std::string name = LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(race));
        // A race without a title text is listed by its enum name, so its percentage never stands
        // alone.
        if (name.empty()) name = engine::EnumName(race);
        if (!text.empty()) text += "   ";
        // Each share is rounded by itself, so the figures need not add up to 100: weights 3 and 1
        // show 75% and 25%, but three equal weights show 33% each.
        text += name + " " + std::to_string(std::lround(share * 100)) + "%";
    }
    return text;
}

void GachaItem::Start() {
    // The rarity must be set before this runs, because the look, price and texts are all chosen
    // from it; GachaBlock sets it right after creating the item.
    if (RarityStars* stars = m_stars.Get()) stars->SetRarity(m_rarity);
    for (const VisualDescription& look : m_visualDescriptions) {
        if (look.rarity != m_rarity) continue;
        if (engine::ui::Image* image = m_image.Get(); image && !look.sprite.empty()) image->SetSprite(look.sprite);
        if (engine::ui::Image* image = m_border.Get()) image->SetColor(look.borderColor);
        if (engine::ui::Image* image = m_top.Get()) image->SetColor(look.topColor);
        if (engine::ui::Image* image = m_bottom.Get()) image->SetColor(look.bottomColor);
        if (engine::ui::Text* text = m_rarityText.Get()) text->SetText(look.label);
        if (engine::ui::Text* text = m_counterText.Get()) text->SetColor(look.rarityTextColor);
        if (engine::ui::Text* text = m_completedText.Get()) text->SetColor(look.completedTextColor);
        if (engine::ui::Image* image = m_completedBlock.Get()) image->SetColor(look.completedStripesColor);
        // The first look listed for the rarity wins, and later ones for the same rarity are
        // ignored.
        break;
    }
    // A rarity without a price still gets its button, with "?" in place of the number.
    const auto price = GachaSettings::GetRollPrice(m_rarity);
    if (engine::ui::Text* text = m_buttonText.Get())
        text->SetText("Get it now!\n<sprite=3> " + (price ? std::to_string(*price) : std::string("?")));
    if (engine::ui::Button* roll = m_rollButton.Get()) m_rollClick = roll->onClick().AddListener([this] { OnPurchaseButtonPressed(); });
    // MarkComplete can come before this start, as GachaBlock calls it while creating the items;
    // hiding the block regardless would undo that.
    if (!m_complete)
        if (engine::ui::Image* block = m_completedBlock.Get()) block->gameObject()->SetActive(false);
    m_quogUnlocked = EventManager::Instance().AddListener<GameEvents::QuogUnlocked>(this, &GachaItem::OnQuogUnlocked);
    Refresh();
}

void GachaItem::OnDestroy() {
    m_quogUnlocked.Reset();
    m_rollClick.Reset();
}

void GachaItem::Refresh() {
    if (engine::ui::Text* text = m_counterText.Get()) text->SetText(CounterText(m_rarity));
    // A complete rarity has nothing left to roll for, so its odds are blanked while the counter
    // stays.
    if (engine::ui::Text* text = m_oddsText.Get()) text->SetText(m_complete ? "" : OddsText(m_rarity));
}

void GachaItem::OnQuogUnlocked(const GameEvents::QuogUnlocked& e) {
    // Unlocks of other rarities change neither the counter nor the odds shown here.
    if (QuogLoadingInfo::GetQuogRarity(e.quogRaceId) == m_rarity) Refresh();
}

void GachaItem::MarkComplete() {
    // Set before Refresh, which reads it to blank the odds. Nothing here sets it back, and calling
    // this again changes nothing further.
    m_complete = true;
    if (engine::ui::Image* block = m_completedBlock.Get()) block->gameObject()->SetActive(true);
    if (engine::ui::Button* roll = m_rollButton.Get()) roll->gameObject()->SetActive(false);
    Refresh();
}

void GachaItem::OnPurchaseButtonPressed() {
    MetagameInfo* meta = MetagameInfo::Instance();
    // RollGacha gets both the progress and the currency manager; this method only reacts to the
    // result, which is kept in m_lastRoll.
    m_lastRoll = RollGacha(m_rarity, meta->PlayerProgress(), meta->GetCurrencyManager());
    switch (m_lastRoll.result) {
    case GachaRollResult::NotEnoughPoints:
        SimpleTextPopup::Create("Not enough quog points", "Upgrade your quogs to gain more quog points",
                                engine::World::Get().FindWithTag("GameCanvas"));
        break;
    // The counter is not touched here: it follows the QuogUnlocked event, which is separate from
    // this one.
    case GachaRollResult::Unlocked: EventManager::Instance().Raise(GameEvents::QuogGachaBuyButtonPressed{}); break;
    case GachaRollResult::EmptyPool:
    case GachaRollResult::NoPrice: break;
    }
}

// ---- block ----

void GachaBlock::Start() {
    const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    for (QuogRarity rarity : GachaSettings::GetRarities()) {
        // A rarity listed twice gets a single entry, so the map never loses track of an item
        // already shown.
        if (m_gachaItems.contains(rarity)) continue;
        engine::GameObject* object = engine::Resources::Instantiate(m_gachaItemTemplate);
        if (!object) return;
        auto* item = object->GetComponent<GachaItem>();
        if (!item) {
            engine::Destroy(object);
            return;
        }
        if (engine::ui::RectTransform* container = m_container.Get()) engine::ui::RectTransform::Require(object)->SetParent(container);
        item->SetRarity(rarity);
        if (rarity == QuogRarity::Rare) object->SetTag(kTutorialItemTag);
        // Covers rarities finished before the block opened; OnQuogUnlocked below handles those
        // finished while it is open.
        if (progress.AreAllQuogsUnlocked(rarity)) item->MarkComplete();
        m_gachaItems[rarity] = item;
    }
    m_quogUnlocked = EventManager::Instance().AddListener<GameEvents::QuogUnlocked>(this, &GachaBlock::OnQuogUnlocked);
}

GachaItem* GachaBlock::ItemOf(QuogRarity rarity) const {
    const auto it = m_gachaItems.find(rarity);
    // Null both for a rarity without an entry and for an entry whose reference is empty, so
    // callers need one test.
    return it == m_gachaItems.end() ? nullptr : it->second.Get();
}

void GachaBlock::OnQuogUnlocked(const GameEvents::QuogUnlocked& e) {
    const QuogRarity rarity = QuogLoadingInfo::GetQuogRarity(e.quogRaceId);
    GachaItem* item = ItemOf(rarity);
    // Asks about the whole rarity after each unlock, so only the unlock that completes the set
    // switches the item over.
    if (item && MetagameInfo::Instance()->PlayerProgress().AreAllQuogsUnlocked(rarity)) item->MarkComplete();
}

} // namespace Tarvik
