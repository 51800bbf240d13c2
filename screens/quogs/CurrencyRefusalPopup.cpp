/*
 * Tells the player which currency a spend lacked and by how much. Register puts a builder for the
 * popup under the currency manager's path. The popup it builds starts with an empty message, and
 * Setup then fills title and message from the currency and the shortfall, so Setup has to run on
 * each popup before its text means anything.
 */
#include "screens/quogs/CurrencyRefusalPopup.h"

#include "core/economy/CurrencyManager.h"
#include "core/util/Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik {

std::string CurrencyRefusalPopup::TitleFor(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Soft: return "Not enough coins";
    case CurrencyType::Hard: return "Not enough gems";
    case CurrencyType::QuogPoints: return "Not enough quog points";
    }
    // Reached for a currency without a case above, so such a popup still gets a readable title.
    return "Not enough";
}

// The amount is printed as given, without clamping, so callers pass the shortfall and not the
// price: with a balance of 50 and a price of 300 that is 250.
std::string CurrencyRefusalPopup::MessageFor(CurrencyType currency, int missingAmount) {
    return "You need <sprite=" + std::to_string(Helper::GUI::CurrencyTypeToSpriteIndex(currency)) + "> " +
           std::to_string(missingAmount) + " more.";
}

void CurrencyRefusalPopup::Setup(CurrencyType currency, int missingAmount) {
    // The bank parents the popup by its transform: stretch it over the canvas again.
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        rect->SyncTransforms();
    }
    // Qualified because the Setup declared in this class hides the base's two-string one.
    SimpleTextPopup::Setup(TitleFor(currency), MessageFor(currency, missingAmount));
}

void CurrencyRefusalPopup::Register() {
    const std::string path(CurrencyManager::kNoMoneyPopupPath);
    // The first registration wins: a repeated call leaves the existing template alone.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, [] {
        const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("PopupNotEnoughCurrency", {820, 560});
        engine::ui::Text* message =
            UIBuilder::AddText(UIBuilder::Stretch("Description", frame.area, {70, 200}, {70, 110}), "",
                               UIStyle::kBodySize, engine::ui::TextAnchor::MiddleCenter,
                               UISettings::FontMaterialId::PopupPlainText);
        engine::ui::Button* ok = UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 56}, {380, 140},
                                                      UIStyle::kConfirm, "OK");
        auto* popup = frame.root->gameObject()->AddComponent<CurrencyRefusalPopup>();
        popup->SetArea(frame.area);
        popup->SetCloseButton(frame.closeButton);
        popup->SetOkButton(ok);
        popup->SetLabels(frame.title, message);
        return frame.root->gameObject();
    });
}

} // namespace Tarvik
