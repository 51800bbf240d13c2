/*
 * Shows one offer in a popup and sells it. ShowPendingOffer picks the offer, instantiates the
 * template and calls a Setup, which fills the shared view, sets the heading and announces the
 * popup through Shown. The buy button leads to the view's purchase, whose success closes the
 * popup, and OnDestroy sends the closing report.
 */
#include "screens/offers/OfferPopup.h"

#include "core/events/EventManager.h"
#include "core/progress/PreferenceKeys.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarvik {

void OfferPopup::Setup(const OffersManager::TimedOffer& offer) {
    m_view.Setup(offer);
    if (engine::ui::Text* heading = m_heading.Get()) heading->SetText("Special offer!");
    m_timedOfferCleared = KEventManager::EventManager::Instance().AddListener<GameEvents::TimedOfferCleared>(
        [this](const GameEvents::TimedOfferCleared&) { Close(); });
    Shown(GameEvents::TimedOfferPopupShown{});
}

void OfferPopup::Setup(const OffersManager::WorldOffer& offer) {
    m_view.Setup(offer);
    if (engine::ui::Text* heading = m_heading.Get()) heading->SetText("World offer!");
    // A listener left by an earlier timed Setup would close this popup when the timed offer ends,
    // though it now shows the world offer.
    m_timedOfferCleared.Reset();
    Shown(GameEvents::WorldOfferPopupShown{});
}

void OfferPopup::Shown(const KEventManager::GameEvent& shownEvent) {
    KEventManager::EventManager::Instance().Raise(shownEvent);
    AnalyticsController::Instance().OnOfferPopupShown(m_view.ForAnalytics());
}

void OfferPopup::Start() {
    SimplePopup::Start();
    if (engine::ui::Button* buy = m_view.parts().buyButton.Get())
        m_buyClick = buy->onClick().AddListener([this] { OnPurchaseButtonPressed(); });
}

void OfferPopup::OnDestroy() {
    // A popup that never got an offer reports no closing.
    if (m_view.timedOffer() || m_view.worldOffer()) NotifyPopupPressed(false);
    m_buyClick.Reset();
    m_timedOfferCleared.Reset();
    m_view.Reset();
}

void OfferPopup::OnPurchaseButtonPressed() {
    if (isClosing()) return;
    // Started means only that the shop was asked, so the press is reported even if the payment
    // later fails; the count of bought offers grows in the callback, on success alone.
    const bool started = m_view.Purchase(OffersManager::OfferPopupOrigin, this, [this] {
        engine::Prefs::SetInt(PreferenceKeys::OffersPurchased, engine::Prefs::GetInt(PreferenceKeys::OffersPurchased, 0) + 1);
        Close();
    });
    if (started) NotifyPopupPressed(true);
}

void OfferPopup::NotifyPopupPressed(bool purchase) const {
    AnalyticsController::Instance().OnOfferPopupPressed(m_view.ForAnalytics(), purchase);
}

OfferPopup* OfferPopup::ShowPendingOffer(engine::GameObject* parent) {
    // The manager starts the run first: an offer that ended meanwhile is over, and a running
    // one's popup may show once in the run.
    OffersManager::Instance();
    const OffersManager::OffersProgress progress = OffersManager::GetOffersProgress();
    const bool timed = progress.timedOffer.IsActive() && !progress.timedOffer.popupShown;
    // With both offers due the timed one wins, and the world offer is passed over in this call.
    const bool world = !timed && progress.worldOffer.IsActive() && !progress.worldOffer.popupShown;
    if (!timed && !world) return nullptr;
    engine::GameObject* object = Instantiate(kTemplate, parent);
    auto* popup = object ? object->GetComponent<OfferPopup>() : nullptr;
    if (!popup) return nullptr;
    if (timed)
        popup->Setup(progress.timedOffer);
    else
        popup->Setup(progress.worldOffer);
    return popup;
}

} // namespace Tarvik
