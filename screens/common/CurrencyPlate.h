#pragma once
// The row of currency balances at the top of the menu screens: per shown currency its inline
// icon and balance, kept up to date from the currency bank, and a shop button (shown only
// while the shop is installed).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/economy/CurrencyType.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class CurrencyPlate : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/CurrencyPlate/CurrencyPlate";
    static constexpr std::string_view kCurrencyTextTemplate = "UI/CurrencyPlate/CurrencyText";
    // Between two currencies, and after the last one.
    static constexpr std::string_view kSpacer = "\u00A0\u00A0\u00A0";
    static constexpr std::string_view kLastSpacer = "\u00A0";

    struct CurrencyVisualInfo {
        engine::Ref<engine::GameObject> icon;
        engine::Ref<engine::ui::Text> text;
        void SetValue(int value) const;
    };

    // Editor values.
    std::vector<CurrencyType> m_shownCurrencies;
    engine::Ref<engine::ui::RectTransform> m_currencyTexts;
    std::string m_currencyTextTemplate{kCurrencyTextTemplate};
    engine::Ref<engine::ui::Button> m_shopButton;
    bool m_forceRebuild = false;

    // The icon object of a shown currency; null otherwise.
    engine::GameObject* GetSpriteGoForCurrency(CurrencyType currency) const;
    void OnShopButtonClick();
    void ForceRebuild();
    // The balance text of a shown currency (" 120"); empty for another.
    std::string BalanceText(CurrencyType currency) const;
    // The texts in display order, icons and spacers included.
    std::vector<std::string> Texts() const;

    // Registers the plate's two templates.
    static void RegisterTemplates();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged(CurrencyType currency, int oldValue, int newValue);
    engine::ui::Text* CreateText(const std::string& text);

    std::map<CurrencyType, CurrencyVisualInfo> m_currencyVisualInfos;
    engine::Subscription m_currencyChanged;
    engine::Subscription m_shopClick;
};

} // namespace Tarvik
