/*
 * Fills the block at start if products are known, and otherwise shows the waiting text and tries
 * again when ShopModule reports that it is initialized. The m_filled flag lets the cards be built
 * only once.
 */
#include "screens/shop/CurrencyBlock.h"

#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "meta/shop/ShopManager.h"
#include "services/store/InAppSettings.h"
#include "screens/shop/ShopItem.h"

namespace Tarvik {

void CurrencyBlock::Start() {
    Fill();
    if (!m_filled)
        m_initialized = ShopModule::OnInitialized.AddListener([this](const VerifiedProducts&) { Fill(); });
}

void CurrencyBlock::Fill() {
    engine::ui::RectTransform* container = m_container.Get();
    const VerifiedProducts& products = ShopManager::VerifiedProductList();
    if (m_filled || !container || products.empty()) {
        // Also reached by a call after the fill, when the text must stay hidden.
        if (engine::ui::Text* waiting = m_waitingText.Get()) waiting->gameObject()->SetActive(!m_filled);
        return;
    }
    // Set before the loop, so a fill that stops halfway is not repeated and cannot double its
    // cards.
    m_filled = true;
    if (engine::ui::Text* waiting = m_waitingText.Get()) waiting->gameObject()->SetActive(false);
    for (const auto& product : products) {
        const auto pack = ShopManager::GetRewardPack(product->gameItemId());
        // The prefix may stand anywhere in the asset name, not just at its start.
        if (!pack || pack->assetName.find(m_prefix) == std::string::npos || InAppSettings::IsInAppExcluded(pack->assetName)) continue;
        if (!pack->cardTemplate) {
            U::LogError("The pack " + pack->assetName + " names no card: the shop leaves it out");
            continue;
        }
        engine::ui::RectTransform* column = m_currentVerticalContainer.Get();
        // A third card opens a new column, so five cards make columns of 2, 2 and 1. Children are
        // counted, so the column template must come without any of its own.
        if (!column || column->transform().childCount() >= 2) {
            engine::GameObject* object = engine::Resources::Instantiate(m_verticalPairContainer);
            if (!object) return;
            column = engine::ui::RectTransform::Require(object);
            column->SetParent(container);
            m_currentVerticalContainer = column;
            ++m_columns;
        }
        engine::GameObject* card = engine::Resources::Instantiate(pack->cardTemplate->path);
        if (!card) continue;
        engine::ui::RectTransform::Require(card)->SetParent(column);
        if (auto* item = card->GetComponent<ShopItem>()) item->Setup(product);
        ++m_cards;
    }
}

} // namespace Tarvik
