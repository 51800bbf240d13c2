/*
 * Builds one page for each distinct configured tab that is available and scrolls a container
 * sideways to show one of them. Start fills a list of tab id and page, whose order gives the page
 * positions, the bar captions and the button indexes alike, so a change to it is followed by a new
 * layout and new labels. The scroll position is kept as a fraction, not in pixels. Opening and
 * block removal leave a pending choice that Update carries out; a press calls ChooseTab directly
 * and Update animates the move.
 */
#include "screens/shop/TabController.h"

#include <algorithm>

#include "core/events/EventManager.h"
#include "services/analytics/AnalyticsController.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "meta/shop/ShopManager.h"
#include "screens/shop/ShopBlocks.h"

namespace Tarvik {

using KEventManager::EventManager;
namespace {
// Eases in and out: the slope is zero at both ends. For example 0.25 gives 0.0625 * 2.5 = 0.156,
// while 0.5 stays 0.5.
float SmoothStep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
} // namespace

// blockLocalX is the block's centre, hence the half width taken off to reach its left edge. With a
// view of 1000 and three blocks, the middle one is centred at 1500: (1500 - 500) / (3000 - 1000) =
// 0.5.
float TabController::ScrollTarget(float blockLocalX, float blockWidth, float containerWidth, float viewWidth) {
    const float room = containerWidth - viewWidth;
    // One block (or none) fills the view: there is nowhere to scroll.
    if (room <= 0) return 0;
    return std::clamp((blockLocalX - blockWidth * 0.5f) / room, 0.0f, 1.0f);
}

void TabController::Awake() {
    m_viewedTabs.clear();
    m_blockRemoved = EventManager::Instance().AddListener<GameEvents::ShopBlockRemoved>(this, &TabController::OnShopBlockRemoved);
}

// The click handlers capture this, so their subscriptions are dropped along with the component.
void TabController::OnDestroy() {
    m_blockRemoved.Reset();
    m_tabClicks.clear();
}

void TabController::Start() {
    engine::ui::RectTransform* container = m_container.Get();
    if (!container) {
        U::LogError("The shop's strip has no container: no blocks are shown");
        return;
    }
    // The order of m_tabBlocks becomes the page order. A repeated id, an unregistered block, one
    // whose isShown says no and one that fails to build are skipped, so page indexes can differ
    // from indexes in m_tabBlocks.
    for (const ShopTab& tab : m_tabBlocks) {
        if (IndexOf(tab.tabId) >= 0) continue;
        const ShopBlock* block = ShopBlocks::Find(tab.tabId);
        if (!block || (block->isShown && !block->isShown())) continue;
        engine::GameObject* object = block->build();
        if (!object) continue;
        auto* rect = engine::ui::RectTransform::Require(object);
        rect->SetParent(container);
        m_tabsContent.emplace_back(tab.tabId, rect);
    }
    LayOutBlocks();
    RefreshLabels();
    // The stored number is cast unchecked; if no present tab has that id, Update falls back to the
    // first one.
    StartChooseSequence(static_cast<ShopTabId>(engine::Prefs::GetInt(ShopManager::tabToShowPrefsKey, 0)));
}

std::vector<ShopTabId> TabController::presentTabs() const {
    std::vector<ShopTabId> tabs;
    for (const auto& [id, rect] : m_tabsContent) tabs.push_back(id);
    return tabs;
}

engine::GameObject* TabController::BlockOf(ShopTabId tabId) const {
    const int index = IndexOf(tabId);
    if (index < 0) return nullptr;
    engine::ui::RectTransform* rect = m_tabsContent[static_cast<size_t>(index)].second.Get();
    return rect ? rect->gameObject() : nullptr;
}

// Gives the page index, which is also the button index in the bar, or -1 when the tab is not
// present. Callers test for -1 before indexing.
int TabController::IndexOf(ShopTabId tabId) const {
    for (size_t i = 0; i < m_tabsContent.size(); ++i)
        if (m_tabsContent[i].first == tabId) return static_cast<int>(i);
    return -1;
}

// Captions come from the configured tabs, with the enum name as a fallback. Runs again after a
// removal or a resize, as the buttons must match m_tabsContent one to one.
void TabController::RefreshLabels() {
    NavigationTab* bar = m_navigationTab.Get();
    if (!bar) return;
    std::vector<std::string> captions;
    for (const auto& entry : m_tabsContent) {
        const ShopTabId id = entry.first;
        const auto it = std::find_if(m_tabBlocks.begin(), m_tabBlocks.end(), [id](const ShopTab& t) { return t.tabId == id; });
        captions.push_back(it == m_tabBlocks.end() ? engine::EnumName(id) : it->tabName);
    }
    m_tabClicks.clear();
    bar->RefreshItems(captions);
    for (size_t i = 0; i < m_tabsContent.size(); ++i)
        if (engine::ui::Button* button = bar->GetButton(static_cast<int>(i))) {
            // The handler keeps the id rather than the index, because indexes shift when a block
            // is removed.
            const ShopTabId id = m_tabsContent[i].first;
            m_tabClicks.push_back(button->onClick().AddListener([this, id] { ChooseTab(id, true); }));
        }
    // More tabs than the row holds: the bar shrinks to fit the view.
    auto* barRect = engine::ui::RectTransform::Require(bar->gameObject());
    const float width = barRect->rect().width;
    const float room = ViewWidth() - 20;
    // With a view of 1000 the room is 980, so a bar 1225 wide is scaled to 0.8. The width > 0 test
    // keeps an empty bar from dividing by zero when the room is negative.
    const float scale = width > room && width > 0 ? room / width : 1.0f;
    barRect->transform().SetLocalScale({scale, scale});
}

void TabController::StartChooseSequence(ShopTabId tabId) { m_pendingChoice = tabId; }

float TabController::ViewWidth() const {
    const auto* view = GetComponent<engine::ui::RectTransform>();
    return view ? view->rect().width : 0;
}

// Gives each page the width of the view and the container the sum of them. The container is
// anchored and pivoted at its left edge, so moving it by a negative x brings later pages into
// view.
void TabController::LayOutBlocks() {
    engine::ui::RectTransform* container = m_container.Get();
    if (!container) return;
    const float width = ViewWidth();
    container->SetAnchors({0, 0}, {0, 1});
    container->SetPivot({0, 0.5f});
    container->SetSizeDelta({width * static_cast<float>(m_tabsContent.size()), 0});
    for (size_t i = 0; i < m_tabsContent.size(); ++i)
        if (engine::ui::RectTransform* block = m_tabsContent[i].second.Get()) {
            block->SetAnchors({0, 0}, {0, 1});
            block->SetPivot({0.5f, 0.5f});
            block->SetSizeDelta({width, 0});
            block->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * width, 0});
        }
    // Update compares this with the current width to notice a resize. The fraction is then applied
    // again, since the same position means another pixel offset at the new width.
    m_laidOutWidth = width;
    SetPosition(m_position);
}

float TabController::TargetOf(ShopTabId tabId) const {
    const int index = IndexOf(tabId);
    const engine::ui::RectTransform* container = m_container.Get();
    const engine::ui::RectTransform* block = index < 0 ? nullptr : m_tabsContent[static_cast<size_t>(index)].second.Get();
    if (!container || !block) return 0;
    return ScrollTarget(block->anchoredPosition().x, block->rect().width, container->rect().width, ViewWidth());
}

// Turns the fraction into an offset: at 0.5 with 2000 of hidden width the container sits at x =
// -1000. When everything fits, room is 0 and the strip stays at the left.
void TabController::SetPosition(float position) {
    m_position = position;
    engine::ui::RectTransform* container = m_container.Get();
    if (!container) return;
    const float room = std::max(0.0f, container->rect().width - ViewWidth());
    container->SetAnchoredPosition({-position * room, 0});
}

void TabController::ChooseTab(ShopTabId tabId, bool animate) {
    if (IndexOf(tabId) < 0) return;
    const float target = TargetOf(tabId);
    if (animate) {
        // Starts from the current position, so a press during a move continues from there without
        // a jump.
        m_originX = m_position;
        m_targetX = target;
        m_animationTimer = 0;
        m_animating = true;
    } else {
        m_animating = false;
        SetPosition(target);
    }
    m_selectedTabId = tabId;
    if (NavigationTab* bar = m_navigationTab.Get()) bar->SelectButtonTab(IndexOf(tabId));
    // A tab is handled here once per shop visit. One first shown without animation is marked as
    // viewed but not reported, so pressing it later sends nothing either.
    if (std::find(m_viewedTabs.begin(), m_viewedTabs.end(), tabId) != m_viewedTabs.end()) return;
    // The tab the shop opened on was reported by the opening.
    if (animate)
        AnalyticsController::Instance().OnShopOpened("SHOP_ITSELF", tabId);
    m_viewedTabs.push_back(tabId);
}

void TabController::Update() {
    // The view changed size (the screen turned): the pages follow, on the same tab.
    if (ViewWidth() != m_laidOutWidth) {
        LayOutBlocks();
        RefreshLabels();
        // A running animation or a pending choice sets the position itself, so neither is
        // overridden here.
        if (!m_animating && !m_pendingChoice && IndexOf(m_selectedTabId) >= 0) SetPosition(TargetOf(m_selectedTabId));
        if (NavigationTab* bar = m_navigationTab.Get(); bar && IndexOf(m_selectedTabId) >= 0) bar->SelectButtonTab(IndexOf(m_selectedTabId));
    }
    // Comes after the layout, because the target depends on the sizes set there. With no tabs at
    // all ChooseTab returns without effect.
    if (m_pendingChoice) {
        ShopTabId tab = *m_pendingChoice;
        m_pendingChoice.reset();
        if (IndexOf(tab) < 0 && !m_tabsContent.empty()) tab = m_tabsContent.front().first;
        ChooseTab(tab, false);
    }
    if (!m_animating) return;
    m_animationTimer += engine::Time::deltaTime() * m_animationSpeed;
    // Lands exactly on the target instead of overshooting. At speed 3 the timer reaches 1 once the
    // frame times add up to a third.
    if (m_animationTimer >= 1) {
        m_animating = false;
        SetPosition(m_targetX);
        return;
    }
    SetPosition(m_originX + (m_targetX - m_originX) * SmoothStep01(m_animationTimer));
}

// Pages after the removed one move down an index, so even a selected tab that survives needs a new
// position: with three tabs, removing the first takes the middle one from 0.5 to 0. The choice
// made in the next Update also stops a running animation, whose target belonged to the old layout.
void TabController::OnShopBlockRemoved(const GameEvents::ShopBlockRemoved& e) {
    const int index = IndexOf(e.tab);
    if (index < 0) return;
    if (engine::ui::RectTransform* block = m_tabsContent[static_cast<size_t>(index)].second.Get()) {
        block->gameObject()->SetActive(false);
        engine::Destroy(block->gameObject());
    }
    m_tabsContent.erase(m_tabsContent.begin() + index);
    LayOutBlocks();
    RefreshLabels();
    ShopTabId next = m_selectedTabId;
    if (next == e.tab || IndexOf(next) < 0) next = m_tabsContent.empty() ? ShopTabId::Undefined : m_tabsContent.front().first;
    StartChooseSequence(next);
}

} // namespace Tarvik
