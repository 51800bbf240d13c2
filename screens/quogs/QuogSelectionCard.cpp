/*
 * Builds a creature card for a carousel slot and keeps its look in step with the player's
 * progress. The proxy turns its index into a type, creates the card and calls Setup, which stores
 * type and proxy before anything else because the other methods read them. Refresh redraws what an
 * upgrade can change, Lock and Unlock set the look of the two lock states, and RefreshStatusVisual
 * decides between selected, on offer and merely available. Button presses go to the selection
 * controller, which holds the actual operations.
 */
#include "screens/quogs/QuogSelectionCard.h"

#include <algorithm>
#include <string>

#include "battle/quogui/QuogFactory.h"
#include "battle/quogui/ShortQuogCard.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "screens/quogs/QuogSelectionController.h"

namespace Tarvik {
namespace {
PlayerProgressManager& Progress() { return MetagameInfo::Instance()->PlayerProgress(); }
} // namespace

// [proxy]

void QuogCardCarouselProxy::OnAddedToCarousel(Carousel& carousel) {
    // Stored before the card is set up: the card's status asks this proxy for the carousel and
    // would otherwise find none and withhold the select button.
    m_carousel = &carousel;
    const QuogRaceID race = QuogLoadingInfo::GetQuogRaceIDByIndex(index);
    engine::GameObject* object = QuogFactory::CreateQuogSelectionCard(QuogLoadingInfo::GetQuogRarity(race), gameObject());
    if (!object) return;
    auto* card = object->GetComponentInChildren<QuogSelectionCard>(true);
    if (!card) {
        U::LogError("The card template " + QuogFactory::SelectionCardPath(QuogLoadingInfo::GetQuogRarity(race)) +
                    " holds no selection card; the card is left out");
        // Removes the whole created object, not just the card reference, so no half-built card
        // stays in the slot.
        engine::Destroy(object);
        return;
    }
    m_card = card;
    card->Setup(race, this);
}

// [card]

QuogRarity QuogSelectionCard::quogRarity() const { return QuogLoadingInfo::GetQuogRarity(m_quogRaceId); }

int QuogSelectionCard::indexInCarousel() const {
    const QuogCardCarouselProxy* proxy = m_proxy.Get();
    return proxy ? proxy->index : -1;
}

void QuogSelectionCard::Setup(QuogRaceID quogRaceId, QuogCardCarouselProxy* proxy) {
    m_proxy = proxy;
    m_quogRaceId = quogRaceId;
    WireButtons();
    UpdatePower();
    if (engine::ui::Text* title = m_quogText.Get())
        title->SetText(LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(quogRaceId)));
    QuogFactory::CreateUIQuog(quogRaceId, m_quogIconContainer.Get());
    Refresh();
    // Refresh leaves the info button and the disabled effect alone, so the lock state is applied
    // separately.
    if (Progress().IsQuogUnlocked(quogRaceId))
        Unlock();
    else
        Lock();
}

void QuogSelectionCard::WireButtons() {
    // The listeners capture this card by raw pointer, so their subscriptions are kept in members
    // and dropped in OnDestroy.
    if (engine::ui::Button* info = m_infoButton.Get())
        m_infoClick = info->onClick().AddListener([this] { OnInfoButtonPressed(); });
    if (engine::GameObject* select = m_selectButton.Get())
        if (auto* button = select->GetComponent<engine::ui::Button>())
            m_selectClick = button->onClick().AddListener([this] { OnSelectButtonPressed(); });
}

// Enough after an upgrade of an unlocked type. A type that has just been unlocked needs Unlock and
// its spell icons filled as well.
void QuogSelectionCard::Refresh() {
    RefreshLevelString();
    SetupSpellsIcons();
    CheckAvailableUpgrades();
    UpdatePower();
}

// Changes only the card's look, not the player's progress. Its status text still comes from the
// progress, so call it only for a type that is unlocked there.
void QuogSelectionCard::Unlock() {
    if (engine::ui::Button* info = m_infoButton.Get()) info->SetInteractable(true);
    RefreshLevelString();
    RefreshStatusVisual();
    const size_t unlocked = Progress().GetUnlockedSpellsForQuog(m_quogRaceId, -1, false).size();
    // The first icons stand for the unlocked spells and the rest are locked: with 4 icons and 2
    // spells, icons 0 and 1 open and 2 and 3 stay locked.
    for (size_t i = 0; i < m_spellsIcons.size(); ++i)
        if (SpellIcon* icon = m_spellsIcons[i].Get()) i < unlocked ? icon->Unlock() : icon->Lock();
    if (DisabledEffect* effect = m_disabledEffect.Get()) effect->Off();
}

void QuogSelectionCard::Lock() {
    if (engine::ui::Button* info = m_infoButton.Get()) info->SetInteractable(false);
    if (engine::ui::Text* level = m_levelText.Get()) level->SetText("Locked");
    RefreshStatusVisual();
    for (const auto& icon : m_spellsIcons)
        if (SpellIcon* spell = icon.Get()) spell->Lock();
    if (DisabledEffect* effect = m_disabledEffect.Get()) effect->On();
}

void QuogSelectionCard::RefreshLevelString() {
    engine::ui::Text* level = m_levelText.Get();
    if (!level) return;
    if (!Progress().IsQuogUnlocked(m_quogRaceId)) {
        level->SetText("Locked");
        return;
    }
    level->SetText(ShortQuogCard::CreateLevelString(Progress().GetQuogLevel(m_quogRaceId),
                                                    QuogLoadingInfo::GetMaxLevel(m_quogRaceId)));
}

void QuogSelectionCard::SetupSpellsIcons() {
    if (!Progress().IsQuogUnlocked(m_quogRaceId)) return;
    const std::vector<SpellID> spells = Progress().GetUnlockedSpellsForQuog(m_quogRaceId, -1, false);
    // Bounded by the shorter of the two lists, so a card with fewer icons than spells drops the
    // surplus spells and spare icons are left as they are.
    for (size_t i = 0; i < std::min(m_spellsIcons.size(), spells.size()); ++i) {
        SpellIcon* icon = m_spellsIcons[i].Get();
        if (!icon) continue;
        icon->SetIconForSpell(spells[i], m_quogRaceId);
        icon->Unlock();
    }
}

void QuogSelectionCard::CheckAvailableUpgrades() {
    // The unlock check comes first, so a locked type never shows the upgrade marks.
    const bool show = Progress().IsQuogUnlocked(m_quogRaceId) && Progress().CanUpgradeQuog(m_quogRaceId);
    if (engine::GameObject* ribbon = m_upgradeRibbon.Get()) ribbon->SetActive(show);
    if (engine::GameObject* arrow = m_upgradeArrow.Get()) arrow->SetActive(show);
}

void QuogSelectionCard::UpdatePower() {
    engine::ui::Text* power = m_powerRating.Get();
    if (!power) return;
    const int level = Progress().GetQuogLevel(m_quogRaceId);
    power->SetText(std::to_string(QuogLoadingInfo::GetQuogBattleSettings(m_quogRaceId, level, false).power));
}

void QuogSelectionCard::RefreshStatusVisual() {
    const bool unlocked = Progress().IsQuogUnlocked(m_quogRaceId);
    const bool selected = unlocked && MetagameInfo::Instance()->PlayerQuogSelected() == m_quogRaceId;
    const QuogCardCarouselProxy* proxy = m_proxy.Get();
    const Carousel* carousel = proxy ? proxy->carousel() : nullptr;
    // Only the card the carousel stands on offers selection. With the carousel at 2, an unlocked
    // card at 3 reads "Available"; once the carousel moves to 3 and the status is refreshed, the
    // button replaces that text. A card without a proxy or carousel makes no offer.
    const bool offer = unlocked && !selected && carousel && indexInCarousel() == carousel->GetSelectedIndex();
    if (engine::GameObject* outline = m_selectedOutline.Get()) outline->SetActive(selected);
    if (engine::ui::Text* text = m_selectedText.Get()) text->gameObject()->SetActive(selected);
    if (engine::GameObject* select = m_selectButton.Get()) select->SetActive(offer);
    if (engine::ui::Text* status = m_statusText.Get()) {
        // The status text gives way to the select button, so exactly one of them is meant to be
        // visible.
        status->gameObject()->SetActive(!offer);
        status->SetText(!unlocked ? "Locked" : selected ? "Selected" : "Available");
    }
}

void QuogSelectionCard::OnInfoButtonPressed() {
    if (QuogSelectionController* controller = QuogSelectionController::instance())
        controller->ShowQuogInfoPopup(m_quogRaceId);
}

void QuogSelectionCard::OnSelectButtonPressed() {
    if (QuogSelectionController* controller = QuogSelectionController::instance())
        controller->OnSelectQuogButtonPressed(m_quogRaceId);
    // Raised after the controller has stored the choice, so listeners that ask for the selected
    // type get the new one.
    KEventManager::EventManager::Instance().Raise(GameEvents::QuogSelected{});
}

void QuogSelectionCard::OnEnable() {
    m_upgradedListener = KEventManager::EventManager::Instance().AddListener<GameEvents::QuogUpgraded>(
        this, &QuogSelectionCard::OnQuogUpgraded);
}

// A disabled card does not hear of upgrades through the event.
void QuogSelectionCard::OnDisable() { m_upgradedListener.Reset(); }

void QuogSelectionCard::OnDestroy() {
    m_upgradedListener.Reset();
    m_infoClick.Reset();
    m_selectClick.Reset();
}

// The upgraded type is ignored on purpose: the coins spent can also change whether this card's own
// upgrade is affordable.
void QuogSelectionCard::OnQuogUpgraded(const GameEvents::QuogUpgraded&) { Refresh(); }

} // namespace Tarvik
