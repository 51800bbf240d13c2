/*
 * Wires the two buttons at start, reports the showing to MetagameInfo and to analytics, and ends
 * in ClosePopup whichever button is pressed. Each handler reports its choice first, and the rate
 * path then tries the store link before closing. The m_closed flag guards both handlers and
 * ClosePopup, so one popup gives at most one press report and one run of the close action.
 */
#include "screens/results/RateMePopup.h"

#include <algorithm>

#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/url/UrlOpener.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {
bool IsIdentifierChar(char c) {
    // Spelled out as ASCII ranges, so the answer does not change with the locale as isalnum's can.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}
} // namespace

std::optional<std::string> RateMePopup::StoreLink(std::string_view applicationId) {
    // all_of holds for an empty range, so without the first test an empty identifier would give a
    // link that names no application.
    if (applicationId.empty() || !std::all_of(applicationId.begin(), applicationId.end(), IsIdentifierChar))
        return std::nullopt;
    return std::string(kStoreLinkPrefix) + std::string(applicationId);
}

void RateMePopup::Start() {
    if (engine::ui::Text* text = m_popupText.Get()) text->SetText(LocalSettings::GetString(Keys::Popup::RateMe::popupText));
    if (engine::ui::Text* text = m_buttonText.Get()) text->SetText(LocalSettings::GetString(Keys::Popup::RateMe::buttonText));
    if (engine::ui::Button* button = m_okButton.Get()) m_okClick = button->onClick().AddListener([this] { GoToStore(); });
    if (engine::ui::Button* button = m_dontRateButton.Get())
        m_dontRateClick = button->onClick().AddListener([this] { DeclineRateMe(); });
    MetagameInfo::Instance()->OnRateMePopupShow();
    AnalyticsController::Instance().OnRateMePopupShown();
}

void RateMePopup::GoToStore() {
    if (m_closed) return;
    // Reported before the link is tried, so the press counts even when no page opens.
    AnalyticsController::Instance().OnRateMePopupPressed(true);
    const std::string applicationId = engine::Application::identifier();
    if (const auto link = StoreLink(applicationId)) {
        // Marked rated only once the page is really open: a player who never saw it may be asked again.
        if (engine::UrlOpener::Open(*link))
            MetagameInfo::Instance()->SetRateMePopupRated(true);
        else
            U::LogWarning("The store page did not open; the game is not marked rated");
    } else {
        U::LogError("The application identifier \"" + applicationId + "\" makes no store link; the game is not marked rated");
    }
    // Reached after a failed link too, so the close action still runs and the player moves on.
    ClosePopup();
}

void RateMePopup::DeclineRateMe() {
    if (m_closed) return;
    AnalyticsController::Instance().OnRateMePopupPressed(false);
    ClosePopup();
}

void RateMePopup::ClosePopup() {
    if (m_closed) return;
    m_closed = true;
    m_okClick.Reset();
    m_dontRateClick.Reset();
    engine::Destroy(gameObject());
    // Taken out first: the action may load a scene that ends this object.
    auto action = std::move(m_closeAction);
    // A moved-from function is left in an unspecified state; this makes it surely empty.
    m_closeAction = nullptr;
    if (action) action();
}

} // namespace Tarvik
