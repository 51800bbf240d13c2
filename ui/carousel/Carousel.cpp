/*
 * Lays cards out in slots along a scroll view's content and moves that content until one card
 * rests in the centre. SetParts and SetTemplates come before Setup, which clears the old strip,
 * builds the slots, sizes them in LayOut and selects a card. Clicks, wheel notches and ended drags
 * go to Animate, which picks a target and a speed; Update then moves the content each frame until
 * FinishSnap places it exactly. The selected index is always read back from the content's
 * position, and listeners are told when it changes.
 */
#include "ui/carousel/Carousel.h"

#include <algorithm>
#include <cmath>

#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiUnits.h"
#include "ui/carousel/CarouselItem.h"

namespace Tarvik {
namespace {
// Hands the scroll view's drag and wheel events to the carousel, which may live elsewhere.
class CarouselDragRelay : public engine::Component,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IEndDragHandler,
                          public engine::ui::IScrollHandler {
public:
    // Looked up at each event, as the scroll view may outlive the carousel.
    engine::Ref<Carousel> carousel;

    void OnBeginDrag(const engine::ui::PointerEventData& eventData) override {
        if (Carousel* c = carousel.Get()) c->OnCarouselBeginDrag(eventData);
    }
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override {
        if (Carousel* c = carousel.Get()) c->OnCarouselEndDrag(eventData);
    }
    void OnScroll(const engine::ui::PointerEventData& eventData) override {
        if (Carousel* c = carousel.Get()) c->OnCarouselScroll(eventData);
    }
};

// Returns null when the path yields no object, so callers check before using it.
engine::GameObject* CreateUnder(const std::string& path, engine::ui::RectTransform* parent) {
    engine::GameObject* object = engine::Resources::Instantiate(path);
    if (object) engine::ui::RectTransform::Require(object)->SetParent(parent);
    return object;
}
} // namespace

void Carousel::SetParts(engine::ui::ScrollRect* scroll, engine::ui::RectTransform* content) {
    m_carouselScroll = scroll;
    m_content = content;
    // Dropped before the null check, so the former scroll view stops reporting even when none
    // replaces it.
    m_scrollChanged.Reset();
    if (!scroll) return;
    scroll->SetContent(content);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The wheel moves whole cards here, not the content by pixels.
    scroll->SetScrollSensitivity(0);
    m_scrollChanged = scroll->onValueChanged().AddListener([this](engine::Vector2 position) { OnCarouselDrag(position); });
    // A relay already on this scroll view is reused; a second one would deliver each drag and
    // wheel event twice.
    auto* relay = scroll->GetComponent<CarouselDragRelay>();
    if (!relay) relay = scroll->gameObject()->AddComponent<CarouselDragRelay>();
    relay->carousel = this;
}

void Carousel::Setup(int itemCount, const std::string& comingSoonTemplate, int indexToSelect) {
    Setup(itemCount, [indexToSelect] { return indexToSelect; }, comingSoonTemplate);
}

void Carousel::Setup(int itemCount, const std::function<int()>& indexSelector, const std::string& comingSoonTemplate) {
    // Clearing comes first, so a refused set-up leaves an empty carousel rather than the previous
    // cards.
    ClearItems();
    engine::ui::RectTransform* content = m_content.Get();
    const std::string where = "Carousel " + gameObject()->name() + ": ";
    if (itemCount <= 0) {
        U::LogError(where + "no cards to show (" + std::to_string(itemCount) + ")");
        return;
    }
    if (!content) {
        U::LogError(where + "no content to carry the cards");
        return;
    }
    if (!engine::Resources::HasTemplate(m_itemHolder) || !engine::Resources::HasTemplate(m_itemTemplate)) {
        U::LogError(where + "the slot template \"" + m_itemHolder + "\" or the card template \"" + m_itemTemplate +
                    "\" is not registered");
        return;
    }
    const bool comingSoon = !comingSoonTemplate.empty() && engine::Resources::HasTemplate(comingSoonTemplate);
    if (!comingSoonTemplate.empty() && !comingSoon)
        U::LogError(where + "the coming-soon template \"" + comingSoonTemplate + "\" is not registered");

    // The sizes below come from the laid-out canvas.
    engine::ui::Canvas::UpdateCanvases();
    // The content hangs from the middle of its parent by its left edge and takes the full height.
    // Its anchored x is therefore the distance from the view's centre to the strip's left edge,
    // which is why GetPosForIndex gives negative values.
    content->SetAnchors({0.5f, 0}, {0.5f, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});

    // The first card is created ahead of the slots to measure the design size, then reused as card
    // 0.
    engine::GameObject* firstCard = CreateUnder(m_itemTemplate, content);
    auto* firstRect = firstCard ? firstCard->GetComponent<engine::ui::RectTransform>() : nullptr;
    const engine::Vector2 origin = firstRect ? firstRect->rect().size() : engine::Vector2{};
    const float contentHeight = content->rect().height;
    // Written as "not greater than zero" so that NaN is refused as well.
    if (!(origin.x > 0) || !(origin.y > 0) || !(contentHeight > 0)) {
        U::LogError(where + "a card of no size or a content of no height cannot be laid out");
        if (firstCard) engine::Destroy(firstCard);
        return;
    }

    m_hasComingSoon = comingSoon;
    // The coming-soon card counts as an item: 4 cards and a coming-soon card give 5 items, the
    // last at index 4.
    m_itemsCount = itemCount + (comingSoon ? 1 : 0);
    m_originItemSize = origin;
    const int n = m_itemsCount;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* slot = CreateUnder(m_itemHolder, content);
        if (!slot) continue;
        auto* slotRect = engine::ui::RectTransform::Require(slot);
        slotRect->SetAnchors({0, 0.5f}, {0, 0.5f});
        slotRect->SetPivot({0.5f, 0.5f});
        const bool isComingSoon = comingSoon && i == n - 1;
        engine::GameObject* card = i == 0 ? firstCard : CreateUnder(isComingSoon ? comingSoonTemplate : m_itemTemplate, content);
        if (card) {
            // The card keeps its design size; the slot's scale fits it to the strip.
            auto* cardRect = engine::ui::RectTransform::Require(card);
            // With both anchors in the centre the size delta is the card's full size, so the
            // coming-soon card also takes the first card's size.
            cardRect->SetParent(slotRect);
            cardRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            cardRect->SetPivot({0.5f, 0.5f});
            cardRect->SetAnchoredPosition({0, 0});
            cardRect->SetSizeDelta(m_originItemSize);
        }
        auto* button = slot->GetComponent<engine::ui::Button>();
        if (!button) button = slot->GetComponentInChildren<engine::ui::Button>(true);
        if (button)
            m_slotClicks.push_back(button->onClick().AddListener([this, i] {
                // A click only starts the snap. The selection follows as the content travels, so
                // listeners may hear of the cards passed on the way.
                Animate(i);
                UpdateSelectedIndex();
            }));
        m_slots.emplace_back(slot);
        m_items.emplace_back(card);
        if (card && !isComingSoon)
            if (auto* item = card->GetComponent<CarouselItem>()) {
                item->index = i;
                item->OnAddedToCarousel(*this);
            }
    }
    // The order matters: positions need the sizes from LayOut, and the scales need the selected
    // index. The selector runs once the cards exist; without one, card 0 is selected.
    LayOut();
    SelectItem(indexSelector ? indexSelector() : 0, false);
    ApplyScales();
}

// Falls back to the screen's width in UI units while the viewport is missing or has no width.
float Carousel::ViewWidth() const {
    const engine::ui::RectTransform* view = m_carouselScroll ? m_carouselScroll->viewport() : nullptr;
    if (view && view->rect().width > 0) return view->rect().width;
    return engine::ui::UiUnits::FromScreen({static_cast<float>(engine::ui::Screen::width()), 0}, m_content.Get()).x;
}

// The half-unit tolerance keeps rounding noise from causing a new layout every frame.
bool Carousel::LayoutIsStale() const {
    const engine::ui::RectTransform* content = m_content.Get();
    if (!content) return false;
    return std::abs(ViewWidth() - m_laidOutViewWidth) > 0.5f || std::abs(content->rect().height - m_laidOutHeight) > 0.5f;
}

// Example: 400 x 500 cards in a content 1000 high get scale 2, so they are 800 wide with padding
// 80. A 1080 view gives side zones of 540; three cards make the strip 1080 + 2400 + 160 = 3640
// wide, with centres at 940, 1820 and 2700. Without a height nothing changes and the earlier
// layout stands.
void Carousel::LayOut() {
    engine::ui::RectTransform* content = m_content.Get();
    const float height = content ? content->rect().height : 0;
    if (!content || !(height > 0)) return;
    m_laidOutViewWidth = ViewWidth();
    m_laidOutHeight = height;
    m_adaptiveScale = height / m_originItemSize.y;
    m_adaptedItemSize = m_originItemSize * m_adaptiveScale;
    m_adaptivePadding = m_padding * m_adaptiveScale;
    m_sideZoneWidth = std::floor(m_laidOutViewWidth * 0.5f);
    const float w = m_adaptedItemSize.x, p = m_adaptivePadding;
    const int n = m_itemsCount;
    m_carouselWidth = 2 * m_sideZoneWidth + w * static_cast<float>(n) + p * static_cast<float>(n - 1);
    content->SetSizeDelta({m_carouselWidth, 0});
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i)
        if (engine::GameObject* slot = m_slots[static_cast<size_t>(i)].Get()) {
            auto* rect = engine::ui::RectTransform::Require(slot);
            rect->SetSizeDelta({w, m_adaptedItemSize.y});
            rect->SetAnchoredPosition({w / 2 + m_sideZoneWidth + (w + p) * static_cast<float>(i), 0});
        }
}

// Cards are children of their slots and go with them. Click subscriptions are dropped first, and
// the selected index returns to -1 so that the next selection notifies listeners even for card 0.
void Carousel::ClearItems() {
    m_slotClicks.clear();
    for (const auto& slot : m_slots)
        if (engine::GameObject* go = slot.Get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    m_slots.clear();
    m_items.clear();
    m_itemsCount = 0;
    m_hasComingSoon = false;
    m_selectedIndex = -1;
    m_state = State::Idle;
    m_animatingToIndex = -1;
    m_animatingSnapSpeed = 0;
}

engine::GameObject* Carousel::GetSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(m_slots.size())) return nullptr;
    return m_slots[static_cast<size_t>(index)].Get();
}

engine::Subscription Carousel::Subscribe(Listener listener) { return m_onItemSelectedAction.AddListener(std::move(listener)); }

// The negated centre of the card's slot: in the example above, card 1 gives -540 - 880 - 400 =
// -1820.
float Carousel::GetPosForIndex(int index) const {
    const float w = m_adaptedItemSize.x;
    return -m_sideZoneWidth - (w + m_adaptivePadding) * static_cast<float>(index) - w / 2;
}

// Inverts GetPosForIndex and rounds. With the same numbers, x = -1400 gives 460 / 880 = 0.52, so
// card 1. A result that is not finite, as from zero widths, becomes 0, and clamping before the
// cast keeps it within int range.
int Carousel::GetIndexForPos(engine::Vector2 position) const {
    if (m_itemsCount <= 0) return -1;
    const float w = m_adaptedItemSize.x;
    double nearest = engine::NumberText::RoundHalfToEven(
        -static_cast<double>(w / 2 + m_sideZoneWidth + position.x) / static_cast<double>(w + m_adaptivePadding));
    if (!std::isfinite(nearest)) nearest = 0;
    return static_cast<int>(std::clamp(nearest, 0.0, static_cast<double>(m_itemsCount - 1)));
}

// Measured against half a card step: with a half step of 440, a content 110 units off gives 1 -
// 0.25 = 0.75.
float Carousel::GetNormalizedDistanceFromSelection() const {
    const float half = (m_adaptedItemSize.x + m_adaptivePadding) * 0.5f;
    if (m_itemsCount <= 0 || !(half > 0)) return 0;
    const float d = std::abs(contentPosition() - GetPosForIndex(m_selectedIndex)) / half;
    return 1 - std::clamp(d, 0.0f, 1.0f);
}

float Carousel::contentPosition() const {
    const engine::ui::RectTransform* content = m_content.Get();
    return content ? content->anchoredPosition().x : 0;
}

void Carousel::SetContentPosition(float x) {
    if (engine::ui::RectTransform* content = m_content.Get()) content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void Carousel::SelectItem(int index, bool animated) {
    if (m_itemsCount <= 0) return;
    index = std::clamp(index, 0, m_itemsCount - 1);
    if (animated) {
        Animate(index);
        UpdateSelectedIndex();
        return;
    }
    // Coasting left in the scroll view would carry the content off the card just selected. This
    // path does not call OnAnimationFinishedSelected.
    if (engine::ui::ScrollRect* scroll = m_carouselScroll.Get()) scroll->StopMovement();
    SetContentPosition(GetPosForIndex(index));
    UpdateSelectedIndex();
    m_state = State::Idle;
    m_animatingToIndex = -1;
    m_animatingSnapSpeed = 0;
}

void Carousel::Animate(int index) {
    if (m_itemsCount <= 0) return;
    index = std::clamp(index, 0, m_itemsCount - 1);
    // The snap owns the content from here: no inertia carries it past the card.
    if (engine::ui::ScrollRect* scroll = m_carouselScroll.Get()) scroll->StopMovement();
    m_state = State::Animate;
    m_animatingToIndex = index;
    const float distance = std::abs(contentPosition() - GetPosForIndex(index));
    // Already there: done now, rather than a speed of 150 / sqrt(0).
    if (distance < kSnapDistance) {
        FinishSnap();
        return;
    }
    // Set once per snap, as the share of the remaining way covered per second: 900 units give 5,
    // 100 units give 15. The steps shrink as the card nears.
    m_animatingSnapSpeed = m_baseSnapSpeed / std::sqrt(distance);
}

// The target is read before it is reset, and the state is idle before listeners hear of the
// change, so IsInIdle is already true for them.
void Carousel::FinishSnap() {
    SetContentPosition(GetPosForIndex(m_animatingToIndex));
    m_state = State::Idle;
    m_animatingToIndex = -1;
    m_animatingSnapSpeed = 0;
    UpdateSelectedIndex();
    const int selected = m_selectedIndex;
    // Checked after the listeners ran, since one of them may have rebuilt or emptied the strip.
    if (selected < 0 || selected >= static_cast<int>(m_items.size())) return;
    if (engine::GameObject* card = m_items[static_cast<size_t>(selected)].Get())
        if (auto* item = card->GetComponent<CarouselItem>()) item->OnAnimationFinishedSelected();
}

void Carousel::UpdateSelectedIndex() {
    const int index = GetIndexForPos({contentPosition(), 0});
    if (index == m_selectedIndex) return;
    // Stored before the call, so a listener asking GetSelectedIndex gets the new card.
    m_selectedIndex = index;
    m_onItemSelectedAction.Invoke(index, m_hasComingSoon && index == m_itemsCount - 1);
}

void Carousel::OnCarouselDrag(engine::Vector2) {
    // During a snap, Update refreshes the selection itself.
    if (m_state != State::Animate) UpdateSelectedIndex();
}

void Carousel::OnCarouselBeginDrag(const engine::ui::PointerEventData&) {
    if (m_itemsCount <= 0) return;
    m_state = State::Drag;
    m_animatingToIndex = -1;
    m_animatingSnapSpeed = 0;
}

void Carousel::OnCarouselEndDrag(const engine::ui::PointerEventData&) {
    if (m_itemsCount <= 0) return;
    // Snaps to the nearest card, which may be the one the drag began on.
    Animate(GetIndexForPos({contentPosition(), 0}));
    UpdateSelectedIndex();
}

void Carousel::OnCarouselScroll(const engine::ui::PointerEventData& eventData) {
    if (m_itemsCount <= 0 || m_state == State::Drag) return;
    const engine::Vector2 d = eventData.scrollDelta;
    // Down or right shows the next card.
    int step = 0;
    // The larger axis decides, and a tie goes to the vertical one.
    if (std::abs(d.x) > std::abs(d.y))
        step = d.x > 0 ? 1 : -1;
    else if (d.y != 0)
        step = d.y < 0 ? 1 : -1;
    if (step == 0) return;
    // Counting from the snap's target lets quick notches add up: two notches from card 1 lead to
    // card 3. Animate clamps the step at either end.
    const int from = m_state == State::Animate ? m_animatingToIndex : m_selectedIndex;
    Animate(from + step);
    UpdateSelectedIndex();
}

void Carousel::Update() {
    if (m_itemsCount <= 0) return;
    // The screen turned or the window was resized: the strip fits its view again, on the
    // same card.
    if (LayoutIsStale()) {
        // Taken before LayOut, because the old position read with the new sizes could mean another
        // card. A running snap ends at once on its target.
        const int keep = m_state == State::Animate ? m_animatingToIndex : m_selectedIndex;
        LayOut();
        SelectItem(keep, false);
    }
    const engine::ui::ScrollRect* scroll = m_carouselScroll.Get();
    if (m_state == State::Animate) {
        const float target = GetPosForIndex(m_animatingToIndex);
        // Capped at 1 so that a long frame lands on the target instead of passing it: speed 15
        // over 0.1 s would give 1.5.
        const float t = std::clamp(m_animatingSnapSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        const float x = contentPosition();
        SetContentPosition(x + (target - x) * t);
        if (std::abs(contentPosition() - target) < kSnapDistance)
            FinishSnap();
        else
            UpdateSelectedIndex();
    } else if (m_state == State::Idle && !(scroll && scroll->isDragging()) &&
               std::abs(contentPosition() - GetPosForIndex(m_selectedIndex)) >= kSnapDistance) {
        // Moved without a drag of ours (the scroll view's own spring or coasting): snap.
        Animate(GetIndexForPos({contentPosition(), 0}));
    }
    ApplyScales();
}

// The selected slot blends between the two scales: with an adaptive scale of 2 and a closeness of
// 0.75, the defaults give 1.7 + 0.3 * 0.75 = 1.925. Run after every move, so size and position
// agree within a frame.
void Carousel::ApplyScales() {
    const float base = m_baseItemScale * m_adaptiveScale;
    const float selected = m_selectedItemScale * m_adaptiveScale;
    const float k = GetNormalizedDistanceFromSelection();
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i)
        if (engine::GameObject* slot = m_slots[static_cast<size_t>(i)].Get()) {
            const float s = i == m_selectedIndex ? base + (selected - base) * k : base;
            slot->transform().SetLocalScale({s, s});
        }
}

} // namespace Tarvik
