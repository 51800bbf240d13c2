#pragma once
// A transient gain text ("+50 coins") or any rectangle shown over the menus: it rises and
// fades, then removes itself. Instances of "UI/Generic/FadeOutUI/FadeOutUI" live
// under the scene object "PopupCanvas".
//
// Positions are screen pixels (pointer positions, RectTransform::screenRect); they are
// turned into the canvas's UI units here, so a gain shown at an element's screen centre, or
// at Camera::WorldToScreenPoint of a unit, lands on it at any window size.
//
//   FadeOutUI::ShowCurrency(150, CurrencyType::Soft, button->rectTransform()->screenRect().center());
#include <string>

#include "core/catalogues/UISettings.h"
#include "core/economy/CurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

class FadeOutUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Generic/FadeOutUI/FadeOutUI";
    static constexpr const char* kPopupCanvasName = "PopupCanvas";
    static constexpr float kCurrencyFontSize = 50;
    // The animation: it rises over kRiseSeconds, stays opaque for kHoldSeconds, then fades.
    static constexpr float kRiseSeconds = 1.2f;
    static constexpr float kRiseUnits = 140;
    static constexpr float kHoldSeconds = 0.7f;
    static constexpr float kFadeSeconds = 0.6f;

    // "+<sprite=icon>amount" in the common white outline at size 50. Null (logged) without
    // a "PopupCanvas".
    static engine::GameObject* ShowCurrency(int amount, CurrencyType type, engine::Vector2 screenPosition);
    static engine::GameObject* ShowText(const std::string& text, engine::Vector2 screenPosition,
                                        UISettings::FontMaterialId fontMaterialId, float fontSize);
    static engine::GameObject* ShowText(const std::string& text, UISettings::FontMaterialId fontMaterialId,
                                        float fontSize);
    // Moves `content` into a new instance, centred on the point. Without a "PopupCanvas"
    // the content is removed too, so nothing is left unowned.
    static engine::GameObject* ShowContent(engine::ui::RectTransform* content, engine::Vector2 screenPosition);
    // A new instance under "PopupCanvas"; null (logged) without one.
    static engine::GameObject* CreateFadeOutUI();
    // The text ShowCurrency shows.
    static std::string CurrencyText(int amount, CurrencyType type);

    void SetContainer(engine::ui::RectTransform* container, engine::ui::CanvasGroup* fade) {
        m_container = container;
        m_fade = fade;
    }
    engine::ui::RectTransform* container() const { return m_container.Get(); }
    float age() const { return m_age; }

protected:
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> m_container;
    engine::Ref<engine::ui::CanvasGroup> m_fade;
    float m_age = 0;
    bool m_removed = false;
};

} // namespace Tarvik
