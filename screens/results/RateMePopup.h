#pragma once
// The prompt to rate the game, shown after a claim when it is due. "Rate" opens the game's
// store page and, only when the page opened, marks the game rated for good; the other button
// just closes. Either closes the popup once, then runs the close action (the next scene).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class RateMePopup : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupRateMe";
    static constexpr std::string_view kStoreLinkPrefix = "market://details?id=";

    engine::Ref<engine::ui::Button> m_okButton;
    engine::Ref<engine::ui::Button> m_dontRateButton;
    engine::Ref<engine::ui::Text> m_popupText;
    engine::Ref<engine::ui::Text> m_buttonText;

    // The store page of an application identifier; none for an identifier that is empty or
    // holds anything beyond letters, digits, '.' and '_'.
    static std::optional<std::string> StoreLink(std::string_view applicationId);

    void GoToStore();
    void DeclineRateMe();
    // Destroys the popup, then runs the close action; later calls do nothing.
    void ClosePopup();
    void SetCloseAction(std::function<void()> action) { m_closeAction = std::move(action); }
    bool closed() const { return m_closed; }

protected:
    void Start() override;

private:
    std::function<void()> m_closeAction;
    engine::Subscription m_okClick;
    engine::Subscription m_dontRateClick;
    bool m_closed = false;
};

} // namespace Tarvik
