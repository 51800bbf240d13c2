#pragma once
// A horizontal, swipeable strip of equal cards that snaps to one selected card in the middle
// and shows it larger; it may end with a coming-soon card. Selection listeners hear
// (index, isComingSoon) whenever the card in the centre changes.
//
// Set-up (a screen): a scroll view stretched across the screen with a content rectangle,
// the Carousel given both and the slot and card templates, then Setup:
//
//   carousel->SetParts(scroll, content);
//   carousel->SetTemplates("UI/Carousel/ItemHolder", "StageCards/World");
//   m_selection = carousel->Subscribe([this](int index, bool comingSoon) { Show(index, comingSoon); });
//   carousel->Setup(worldCount, "StageCards/ComingSoon", selectedWorld);
//
// Positions are the content's anchored x in UI units: card i is centred when the content
// sits at GetPosForIndex(i). The side zones before the first and after the last card are
// half the scroll view's width, so every card can reach the centre; when the view changes
// size (the screen turns, the window is resized) the strip is laid out again on the same card. A drag, its inertia and
// the mouse wheel always end in a snap to a card (one wheel notch moves one card); screens
// leave their own buttons alone while the carousel is not idle (IsInIdle).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace Tarvik {

class Carousel : public engine::Component {
public:
    enum class State { Idle = 0, Animate = 1, Drag = 2 };
    using Listener = std::function<void(int index, bool isComingSoon)>;

    static constexpr float kSnapDistance = 2; // UI units from the target that end a snap

    // Editor values.
    void SetParts(engine::ui::ScrollRect* scroll, engine::ui::RectTransform* content);
    void SetTemplates(std::string itemHolder, std::string itemTemplate) {
        m_itemHolder = std::move(itemHolder);
        m_itemTemplate = std::move(itemTemplate);
    }
    void SetPadding(float padding) { m_padding = padding; }
    void SetItemScales(float baseScale, float selectedScale) {
        m_baseItemScale = baseScale;
        m_selectedItemScale = selectedScale;
    }

    // Builds the strip and selects the index `indexSelector` gives, without animation. No
    // cards, a missing template or a card or content of no size is refused as a data error
    // (logged; the carousel stays empty). An empty comingSoonTemplate adds no card.
    void Setup(int itemCount, const std::function<int()>& indexSelector, const std::string& comingSoonTemplate = "");
    void Setup(int itemCount, const std::string& comingSoonTemplate, int indexToSelect);

    // The index is clamped to the cards.
    void SelectItem(int index, bool animated);
    [[nodiscard]] engine::Subscription Subscribe(Listener listener);

    bool IsInIdle() const { return m_state == State::Idle; }
    State state() const { return m_state; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    int itemsCount() const { return m_itemsCount; }
    bool hasComingSoon() const { return m_hasComingSoon; }
    // The card objects in order (the coming-soon card last).
    const std::vector<engine::Ref<engine::GameObject>>& items() const { return m_items; }
    // Card i's slot: the object scaled and clicked.
    engine::GameObject* GetSlot(int index) const;

    float GetPosForIndex(int index) const;
    // The card nearest the centre for a content position, within [0, itemsCount - 1].
    int GetIndexForPos(engine::Vector2 position) const;
    // 1 with the selected card centred, 0 half a card or more away.
    float GetNormalizedDistanceFromSelection() const;
    // The content's position (its anchored x).
    float contentPosition() const;
    engine::Vector2 adaptedItemSize() const { return m_adaptedItemSize; }
    float adaptiveScale() const { return m_adaptiveScale; }
    float adaptivePadding() const { return m_adaptivePadding; }
    float sideZoneWidth() const { return m_sideZoneWidth; }

    // Drag hooks, wired to the scroll view at set-up.
    void OnCarouselDrag(engine::Vector2 position);
    void OnCarouselBeginDrag(const engine::ui::PointerEventData& eventData);
    void OnCarouselEndDrag(const engine::ui::PointerEventData& eventData);
    // One wheel notch (either axis) moves one card.
    void OnCarouselScroll(const engine::ui::PointerEventData& eventData);

protected:
    void Update() override;

private:
    void Animate(int index);
    void UpdateSelectedIndex();
    void SetContentPosition(float x);
    void FinishSnap();
    // Sizes the strip to its view and content height and places the slots.
    void LayOut();
    bool LayoutIsStale() const;
    float ViewWidth() const;
    // Every slot at the unselected scale, the selected one growing as it nears the centre.
    void ApplyScales();
    void ClearItems();

    engine::Ref<engine::ui::ScrollRect> m_carouselScroll;
    engine::Ref<engine::ui::RectTransform> m_content;
    std::string m_itemHolder;
    std::string m_itemTemplate;
    float m_padding = 40;
    float m_baseItemScale = 0.85f;
    float m_selectedItemScale = 1;

    engine::Vector2 m_originItemSize{};
    engine::Vector2 m_adaptedItemSize{};
    float m_carouselWidth = 0;
    float m_sideZoneWidth = 0;
    float m_laidOutViewWidth = 0;
    float m_laidOutHeight = 0;
    State m_state = State::Idle;
    engine::ui::UiEvent<int, bool> m_onItemSelectedAction;
    int m_selectedIndex = -1;
    float m_adaptiveScale = 1;
    float m_adaptivePadding = 0;
    float m_baseSnapSpeed = 150;
    int m_animatingToIndex = -1;
    float m_animatingSnapSpeed = 0;
    bool m_hasComingSoon = false;
    int m_itemsCount = 0;
    std::vector<engine::Ref<engine::GameObject>> m_items;
    std::vector<engine::Ref<engine::GameObject>> m_slots;
    std::vector<engine::Subscription> m_slotClicks;
    engine::Subscription m_scrollChanged;
};

} // namespace Tarvik
