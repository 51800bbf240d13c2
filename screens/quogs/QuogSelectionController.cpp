/*
 * Runs the creature selection screen: it follows the carousel, shows what can be done with the
 * type in front, and carries out selecting, upgrading and opening the information popup. The
 * carousel's callback sets the current type and the coming-soon flag, and the upgrade area and the
 * upgrade button work from those two. Cards reach the controller through its single static
 * instance, which is set in Awake and has to exist before their buttons do anything. After a
 * change of progress the controller redraws the cards, as they do not watch the selection
 * themselves.
 */
#include "screens/quogs/QuogSelectionController.h"

#include <algorithm>
#include <optional>

#include "battle/quogui/QuogFactory.h"
#include "core/catalogues/LevelUpgradeEntry.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/economy/CurrencyType.h"
#include "core/meta/MetagameHooks.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "meta/gacha/GachaSettings.h"
#include "screens/quogs/QuogInfoPopup.h"
#include "screens/quogs/QuogSelectionCard.h"
#include "screens/quogs/UpgradeQuogPopup.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik {
namespace {
PlayerProgressManager& Progress() { return MetagameInfo::Instance()->PlayerProgress(); }

// The popup template's object under the popup container; null (logged) when the template
// is missing.
engine::GameObject* CreatePopup(const std::string& path, engine::GameObject* canvas) {
    if (!engine::Resources::HasTemplate(path)) {
        U::LogError("The popup template " + path + " does not exist");
        return nullptr;
    }
    engine::GameObject* popup = engine::Resources::Instantiate(path);
    // Without a canvas the popup is still returned, just without a parent.
    if (!popup || !canvas) return popup;
    auto* rect = popup->GetComponent<engine::ui::RectTransform>();
    auto* canvasRect = canvas->GetComponent<engine::ui::RectTransform>();
    // Parents through the rect transforms when both objects have one. The false keeps the popup's
    // own local layout instead of preserving its world position.
    if (rect && canvasRect)
        rect->SetParent(canvasRect, false);
    else
        popup->transform().SetParent(&canvas->transform(), false);
    return popup;
}
} // namespace

std::string QuogSelectionController::UpgradeButtonString(int price) {
    // The size tags are not closed, so the last one holds to the end and also sizes the price.
    return "Upgrade NOW!<size=70%>\n<sprite=0><size=80%> " + std::to_string(price);
}

std::string QuogSelectionController::UpgradeQPString(int points) {
    return "Get\n<size=70%><sprite=3><size=80%> " + std::to_string(points);
}

void QuogSelectionController::Awake() {
    // The first controller stays. A second one destroys its own object and leaves the instance
    // untouched.
    if (s_instance && s_instance.Get() != this) {
        U::LogWarning("A second creature selection controller is destroyed");
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void QuogSelectionController::OnDestroy() {
    // A rejected second controller also gets here and must not clear the instance of the first.
    if (s_instance.Get() == this) s_instance.Reset();
    m_carouselListener.Reset();
    m_clicks.clear();
}

void QuogSelectionController::BindButton(engine::ui::Button* button, void (QuogSelectionController::*operation)()) {
    // The subscription lives in m_clicks until OnDestroy, because the listener holds a raw pointer
    // to this controller.
    if (button) m_clicks.push_back(button->onClick().AddListener([this, operation] { (this->*operation)(); }));
}

void QuogSelectionController::Start() {
    // A rejected controller may still be started before its destruction takes effect; it must not
    // log the screen or set up the carousel.
    if (s_instance.Get() != this) return;
    ServiceHooks::Installed().Log("QUOGS_SCREEN_SHOWN");
    MetagameInfo& meta = *MetagameInfo::Instance();
    const std::vector<QuogRaceID> types = QuogLoadingInfo::GetQuogsIDs();
    const auto selected = std::find(types.begin(), types.end(), meta.PlayerQuogSelected());
    // The position in the catalogue list doubles as the carousel index, so that list and the index
    // lookup used by the cards must share one order. A selected type in third place starts at 2;
    // one not in the list starts at 0.
    const int startIndex = selected == types.end() ? 0 : static_cast<int>(selected - types.begin());
    if (Carousel* carousel = m_carousel.Get()) {
        // Subscribed before Setup, so that an index change reported during Setup is not missed.
        m_carouselListener = carousel->Subscribe([this](int index, bool comingSoon) { OnCarouselIndexChanged(index, comingSoon); });
        carousel->Setup(QuogLoadingInfo::GetQuogsCount(), m_comingSoonTemplate, startIndex);
    } else {
        U::LogError("The creature selection screen has no carousel");
    }
    meta.SetLastQuogsNumSeenInQuogSelectionScreen(meta.PlayerProgress().NumUnlockedQuogs());
    StartTutorialStep();
}

void QuogSelectionController::StartTutorialStep() {
    const TutorialSettings* entry = MetagameInfo::Instance()->CurrentTutorialEntry();
    if (!entry || !entry->IsQuogSelectionTutorial() || !entry->tutorialProcessor) return;
    const std::string& path = entry->tutorialProcessor->path;
    if (!engine::Resources::HasTemplate(path)) {
        U::LogError("The tutorial step template " + path + " does not exist");
        return;
    }
    engine::GameObject* step = engine::Resources::Instantiate(path);
    if (!step) return;
    m_tutorialProcessorGo = step;
    // The hook is optional, and it runs while the step has no parent yet.
    if (const auto& init = MetagameHooks::Installed().InitStep) init(step);
    step->transform().SetParent(&transform(), false);
}

// Searched anew on each call, inactive cards included, so the result follows the carousel's
// current content. The pointers are borrowed: use them at once and do not keep them.
std::vector<QuogSelectionCard*> QuogSelectionController::Cards() const {
    const Carousel* carousel = m_carousel.Get();
    if (!carousel) return {};
    return carousel->gameObject()->GetComponentsInChildren<QuogSelectionCard>(true);
}

void QuogSelectionController::RefreshCardsStatus() {
    for (QuogSelectionCard* card : Cards()) card->RefreshStatusVisual();
}

void QuogSelectionController::OnCarouselIndexChanged(int index, bool comingSoonSelected) {
    m_comingSoonSelected = comingSoonSelected;
    // The coming-soon slot has no type behind it, so the index is not looked up and the previous
    // type stays stored. That is why the upgrade handler has to check the flag before it uses the
    // type.
    if (comingSoonSelected) {
        RefreshUpgradeArea(true);
        return;
    }
    // Set before the two refreshes, as the upgrade area reads it.
    m_selectedQuogRaceId = QuogLoadingInfo::GetQuogRaceIDByIndex(index);
    RefreshCardsStatus();
    RefreshUpgradeArea(false);
}

// Chooses one of four states, tested in this order: coming soon, locked, at maximum level,
// upgradable. Each branch sets both buttons and the message, so nothing is left over from the type
// shown before.
void QuogSelectionController::RefreshUpgradeArea(bool comingSoonSelected) {
    const auto show = [](const engine::Ref<engine::GameObject>& object, bool active) {
        if (engine::GameObject* o = object.Get()) o->SetActive(active);
    };
    // A null text hides the label; any other text shows it.
    const auto message = [this](const std::string* text) {
        engine::ui::Text* label = m_upgradeText.Get();
        if (!label) return;
        label->gameObject()->SetActive(text != nullptr);
        if (text) label->SetText(*text);
    };
    if (comingSoonSelected) {
        show(m_upgradeButton, false);
        show(m_gotoGachaButton, false);
        message(nullptr);
        return;
    }
    const QuogRaceID type = m_selectedQuogRaceId;
    const PlayerProgressManager& progress = Progress();
    if (!progress.IsQuogUnlocked(type)) {
        show(m_upgradeButton, false);
        // The gacha lives in the shop: without a shop there is nowhere to send the player.
        show(m_gotoGachaButton, ServiceHooks::Installed().HasShop());
        message(&m_unlockText);
        return;
    }
    if (progress.IsQuogAtMaxLevel(type)) {
        show(m_upgradeButton, false);
        show(m_gotoGachaButton, false);
        message(&m_maxLevelText);
        return;
    }
    show(m_upgradeButton, true);
    show(m_gotoGachaButton, false);
    message(nullptr);
    if (engine::ui::Text* price = m_upgradeButtonText.Get()) price->SetText(UpgradeButtonString(progress.GetUpgradePrice(type)));
    if (engine::ui::Text* points = m_upgradeButtonQPText.Get())
        points->SetText(UpgradeQPString(
            QPRewardsSettings::GetReward(QuogLoadingInfo::GetQuogRarity(type), progress.GetQuogLevel(type))));
}

void QuogSelectionController::OnSelectQuogButtonPressed(QuogRaceID quogRaceId) {
    MetagameInfo::Instance()->SetPlayerQuogSelected(quogRaceId);
    // Runs after the choice is stored, because the cards read it back: the old one loses its
    // outline and the new one gains it.
    RefreshCardsStatus();
    ReportQuogEvent("QUOGS_QUOG_SELECTED", quogRaceId);
}

// The order matters: all checks come before the spend, price and reward are read at the old level,
// and the level rises only once the coins are taken. Redrawing, the popup and the points follow.
void QuogSelectionController::OnUpgradeButtonPressed() {
    if (m_comingSoonSelected) return;
    const QuogRaceID type = m_selectedQuogRaceId;
    PlayerProgressManager& progress = Progress();
    // Only an unlocked type below its maximum can be paid for.
    if (!progress.IsQuogUnlocked(type) || progress.IsQuogAtMaxLevel(type)) {
        U::LogWarning("The creature type " + engine::EnumName(type) + " cannot be upgraded now; nothing is spent");
        return;
    }
    const int price = progress.GetUpgradePrice(type);
    // A refusal changes nothing; the bank shows why.
    if (!MetagameInfo::Instance()->GetCurrencyManager().TryToSpend(CurrencyType::Soft, price, "upgrade_quog", "free"))
        return;
    const int level = progress.GetQuogLevel(type);
    const int grant = QPRewardsSettings::GetReward(QuogLoadingInfo::GetQuogRarity(type), level);
    progress.UpgradeQuogLevel(type);
    const int newLevel = progress.GetQuogLevel(type);
    // Stays empty when the new level has no entry of its own; the popup is then set up with the
    // empty value.
    std::optional<LevelUpgradeEntry> entry;
    for (const LevelUpgradeEntry& candidate : QuogLoadingInfo::GetLevelUpgrades(type, false))
        if (candidate.level == newLevel) {
            entry = candidate;
            break;
        }
    RefreshUpgradeArea(false);
    for (QuogSelectionCard* card : Cards())
        if (card->quogRaceId() == type) card->Refresh();
    if (engine::GameObject* popup = CreatePopup(m_spellUnlockPopup, m_popupsCanvas.Get()))
        if (auto* upgrade = popup->GetComponentInChildren<UpgradeQuogPopup>(true)) upgrade->Setup(entry, type);
    ReportQuogEvent("QUOGS_QUOG_UPGRADED", type, true);
    // Must follow the level change, since the grant counts back one level from the current one.
    GrantQPForUpgradedQuog(type);
    // The gain rises from the creature-points line of the button the player just pressed.
    engine::Vector2 at{};
    if (engine::ui::Text* points = m_upgradeButtonQPText.Get())
        if (auto* rect = points->GetComponent<engine::ui::RectTransform>()) at = rect->screenRect().center();
    // Only displays the gain; the points themselves were granted just above. Without the text or
    // its rect the display starts at the zero position.
    FadeOutUI::ShowCurrency(grant, CurrencyType::QuogPoints, at);
}

void QuogSelectionController::GrantQPForUpgradedQuog(QuogRaceID quogRaceId) {
    // Expects the level to be raised already and rewards the one that was left: after an upgrade
    // from 4 to 5 it passes 5 - 1 = 4, matching the amount shown on the button.
    GrantUpgradeQuogPoints(QuogLoadingInfo::GetQuogRarity(quogRaceId), Progress().GetQuogLevel(quogRaceId) - 1,
                           MetagameInfo::Instance()->GetCurrencyManager());
}

void QuogSelectionController::ShowQuogInfoPopup(QuogRaceID quogRaceId) {
    engine::GameObject* popup = CreatePopup(m_quogInfoPopupTemplate, m_popupsCanvas.Get());
    if (!popup) return;
    if (auto* info = popup->GetComponentInChildren<QuogInfoPopup>(true)) info->Setup(quogRaceId);
    // Reported only when a popup object was created, so a missing template does not count as a
    // shown screen.
    ReportQuogEvent("QUOGINFO_SCREEN_SHOWN", quogRaceId);
}

void QuogSelectionController::GoToStageSelectionButton() {
    // One load, however often the button is pressed before the scene goes.
    if (m_leaving) return;
    m_leaving = true;
    engine::SceneManager::LoadSceneAsync("StageSelectScene");
}

void QuogSelectionController::GoToGachaFromUnavailableQuog() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    // The same condition that shows the button in the upgrade area, checked again so the call does
    // nothing without a shop.
    if (!hooks.HasShop()) return;
    hooks.OpenShop("QUOG_SELECT_GACHA", ShopTabId::QuogGacha);
}

void QuogSelectionController::OnPopupButtonClicked() { MetagameInfo::Instance()->SetWelcomePopupShown(true); }

void QuogSelectionController::ReportQuogEvent(const std::string& event, QuogRaceID quogRaceId, bool withLevels) {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    // Leaves before any parameters are gathered when no event logger is installed.
    if (!hooks.LogEvent) return;
    AnalyticsParams params{{"quog_id", LocalSettings::GetString(QuogLoadingInfo::GetAnalyticsKey(quogRaceId))}};
    if (withLevels) {
        // Reads the level at the time of the call. The upgrade handler reports after raising it,
        // so going from 4 to 5 is logged as 5.
        params.emplace_back("level", std::int64_t{Progress().GetQuogLevel(quogRaceId)});
        params.emplace_back("max_level", std::int64_t{QuogLoadingInfo::GetMaxLevel(quogRaceId)});
    }
    hooks.Log(event, params);
}

} // namespace Tarvik
