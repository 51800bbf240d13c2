#pragma once
// A shop block of currency packs: one card per verified product whose pack's asset name holds
// the block's prefix, in columns of two, in product-list order. Until the store has answered
// the block says it waits and fills itself when the products arrive.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class CurrencyBlock : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::ui::RectTransform> m_container;
    std::string m_verticalPairContainer;
    std::string m_prefix;
    engine::Ref<engine::ui::Text> m_waitingText;

    int cardCount() const { return m_cards; }
    int columnCount() const { return m_columns; }

protected:
    void Start() override;
    void OnDestroy() override { m_initialized.Reset(); }

private:
    void Fill();

    engine::Ref<engine::ui::RectTransform> m_currentVerticalContainer;
    engine::Subscription m_initialized;
    bool m_filled = false;
    int m_cards = 0;
    int m_columns = 0;
};

} // namespace Tarvik
