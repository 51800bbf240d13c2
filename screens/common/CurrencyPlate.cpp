/*
 * Builds a row of icon, balance and spacer texts when the plate starts, then rewrites a balance
 * each time the bank reports a change. Start keeps the icon object and balance label of each shown
 * currency in a map; the change handler and both lookups go through it, so they find nothing
 * before Start has run. Both templates have to be registered before they are instantiated, since
 * the plate makes its texts from the second one by name. The shop is reached through the service
 * hooks alone.
 */
#include "screens/common/CurrencyPlate.h"

#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"

namespace Tarvik {
namespace {
constexpr engine::Color kPlateColor{0.2f, 0.14f, 0.32f, 0.9f};
} // namespace

// The leading space sets the number off from its icon, so 120 is stored as " 120" and read back
// that way by BalanceText. A null label, as CreateText may return, is skipped.
void CurrencyPlate::CurrencyVisualInfo::SetValue(int value) const {
    if (engine::ui::Text* label = text.Get()) label->SetText(" " + std::to_string(value));
}

// Reads the shown currencies, the text parent and the button once, so they have to be set before
// this runs.
void CurrencyPlate::Start() {
    CurrencyManager& bank = MetagameInfo::Instance()->GetCurrencyManager();
    m_currencyChanged = bank.SubscribeToCurrencyChange(
        [this](CurrencyType currency, int oldValue, int newValue) { OnCurrencyChanged(currency, oldValue, newValue); });
    // Creation order is display order. Three currencies give nine texts: icon, balance and spacer
    // for each, with the wide spacer after the first two and the narrow one after the last.
    for (size_t i = 0; i < m_shownCurrencies.size(); ++i) {
        const CurrencyType currency = m_shownCurrencies[i];
        engine::ui::Text* icon = CreateText("<sprite=" + std::to_string(bank.GetTextIconIndex(currency)) + ">");
        engine::ui::Text* balance = CreateText("");
        CreateText(std::string(i + 1 < m_shownCurrencies.size() ? kSpacer : kLastSpacer));
        CurrencyVisualInfo info{icon ? icon->gameObject() : nullptr, balance};
        info.SetValue(bank.GetStoredAmount(currency));
        // List each currency once: a repeat would replace this entry, and its earlier label would
        // no longer follow the bank.
        m_currencyVisualInfos[currency] = info;
    }
    // The shop button waits for the shop.
    if (engine::ui::Button* shop = m_shopButton.Get()) {
        // Visibility is decided once, here; the click handler asks the hooks again.
        shop->gameObject()->SetActive(ServiceHooks::Installed().HasShop());
        m_shopClick = shop->onClick().AddListener([this] { OnShopButtonClick(); });
    }
    if (m_forceRebuild) ForceRebuild();
}

void CurrencyPlate::OnDestroy() {
    // Both callbacks capture this plate, so they must end with it.
    m_currencyChanged.Reset();
    m_shopClick.Reset();
}

// Returns null when the template gives no object or one without a text; the unusable copy is
// destroyed. Callers have to accept null.
engine::ui::Text* CurrencyPlate::CreateText(const std::string& text) {
    engine::ui::RectTransform* parent = m_currencyTexts.Get();
    engine::GameObject* go = engine::Resources::Instantiate(m_currencyTextTemplate);
    if (!go) return nullptr;
    auto* label = go->GetComponent<engine::ui::Text>();
    if (!label) {
        U::LogError("The currency text template " + m_currencyTextTemplate + " has no text");
        engine::Destroy(go);
        return nullptr;
    }
    if (parent) engine::ui::RectTransform::Require(go)->SetParent(parent);
    label->SetText(text);
    return label;
}

void CurrencyPlate::OnCurrencyChanged(CurrencyType currency, int /*oldValue*/, int newValue) {
    const auto it = m_currencyVisualInfos.find(currency);
    // The bank reports currencies this plate may not show; those are ignored.
    if (it == m_currencyVisualInfos.end()) return;
    it->second.SetValue(newValue);
    // A new number can be wider, as when 99 becomes 100, so the row is laid out again, whatever
    // m_forceRebuild says.
    ForceRebuild();
}

engine::GameObject* CurrencyPlate::GetSpriteGoForCurrency(CurrencyType currency) const {
    const auto it = m_currencyVisualInfos.find(currency);
    return it == m_currencyVisualInfos.end() ? nullptr : it->second.icon.Get();
}

void CurrencyPlate::OnShopButtonClick() {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    if (hooks.HasShop()) hooks.OpenShop("CURRENCY_PLATE", ShopTabId::SoftCurrency);
}

void CurrencyPlate::ForceRebuild() {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

std::string CurrencyPlate::BalanceText(CurrencyType currency) const {
    const auto it = m_currencyVisualInfos.find(currency);
    if (it == m_currencyVisualInfos.end() || !it->second.text) return {};
    return it->second.text->text();
}

// Walks the direct children instead of the map, which holds no spacers. Objects already marked for
// destruction are left out.
std::vector<std::string> CurrencyPlate::Texts() const {
    std::vector<std::string> texts;
    if (engine::ui::RectTransform* parent = m_currencyTexts.Get())
        for (engine::Transform* child : parent->transform().children())
            if (auto* label = child->gameObject()->GetComponent<engine::ui::Text>())
                if (!child->gameObject()->IsBeingDestroyed()) texts.push_back(label->text());
    return texts;
}

void CurrencyPlate::RegisterTemplates() {
    engine::Resources::RegisterTemplate(std::string(kCurrencyTextTemplate), [] {
        engine::ui::RectTransform* rect = engine::ui::RectTransform::Create("CurrencyText");
        rect->SetSizeDelta({10, 80});
        UIBuilder::AddText(rect, "", 54, engine::ui::TextAnchor::MiddleLeft);
        return rect->gameObject();
    });
    engine::Resources::RegisterTemplate(std::string(kTemplate), [] {
        // A dark rounded plate as wide as its texts, the shop's "+" at its right end.
        engine::ui::RectTransform* root = engine::ui::RectTransform::Create("CurrencyPlate");
        root->SetSizeDelta({720, 96});
        UIBuilder::AddImage(root, UIStyle::kButtonSprite, kPlateColor);
        engine::ui::RectTransform* texts = UIBuilder::Stretch("Texts", root, {24, 4}, {24, 4});
        auto* row = texts->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
        row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
        // Each text as wide as it reads.
        row->SetChildControlWidth(true);
        // Spare width is not shared out among the texts, so the row stays together in the centre
        // of the plate.
        row->SetChildForceExpandWidth(false);
        row->SetChildControlHeight(false);
        engine::ui::Button* shop =
            UIBuilder::AddButton("ShopButton", root, {1, 0.5f}, {40, 0}, {84, 84}, UIStyle::kConfirm, "+");
        auto* plate = root->gameObject()->AddComponent<CurrencyPlate>();
        // This order is the order of the row from left to right.
        plate->m_shownCurrencies = {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::QuogPoints};
        plate->m_currencyTexts = texts;
        plate->m_shopButton = shop;
        plate->m_forceRebuild = true;
        return root->gameObject();
    });
}

} // namespace Tarvik
