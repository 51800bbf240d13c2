#pragma once
// The shop's strip: one block per tab side by side in a clipped view, a page each, under a
// tab bar. A tab is shown by moving the strip to its block (animated when the player presses
// the tab). The tab first shown is the one "show_tab_id_for_showing" names, or the first
// present one.
#include <map>
#include <string>
#include <vector>

#include "core/catalogues/ShopTabId.h"
#include "core/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "screens/shop/ShopLayout.h"
#include "ui/tabs/NavigationTab.h"

namespace Tarvik {

class TabController : public engine::Component {
public:
    // Editor values: the view is this object's rectangle; the blocks go in the container.
    engine::Ref<engine::ui::RectTransform> m_container;
    engine::Ref<NavigationTab> m_navigationTab;
    std::vector<ShopTab> m_tabBlocks;
    float m_animationSpeed = 3;

    void ChooseTab(ShopTabId tabId, bool animate);

    // The strip's normalised position that shows a block: (block x - half its width) over
    // (container width - view width); 0 when the strip is no wider than the view.
    static float ScrollTarget(float blockLocalX, float blockWidth, float containerWidth, float viewWidth);

    // Position along the strip, 0 (first block) to 1 (last).
    float scrollPosition() const { return m_position; }
    bool animating() const { return m_animating; }
    ShopTabId selectedTabId() const { return m_selectedTabId; }
    const std::vector<ShopTabId>& viewedTabs() const { return m_viewedTabs; }
    std::vector<ShopTabId> presentTabs() const;
    engine::GameObject* BlockOf(ShopTabId tabId) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshLabels();
    // Shows the asked tab (or the first present one) once the layout has its sizes.
    void StartChooseSequence(ShopTabId tabId);
    void OnShopBlockRemoved(const GameEvents::ShopBlockRemoved& e);
    void LayOutBlocks();
    float ViewWidth() const;
    float TargetOf(ShopTabId tabId) const;
    void SetPosition(float position);
    int IndexOf(ShopTabId tabId) const;

    std::vector<std::pair<ShopTabId, engine::Ref<engine::ui::RectTransform>>> m_tabsContent;
    bool m_animating = false;
    float m_targetX = 0;
    float m_originX = 0;
    float m_animationTimer = 0;
    float m_position = 0;
    float m_laidOutWidth = -1;
    ShopTabId m_selectedTabId = ShopTabId::Undefined;
    std::vector<ShopTabId> m_viewedTabs;
    // The tab the choose sequence shows on the next frame.
    std::optional<ShopTabId> m_pendingChoice;
    engine::Subscription m_blockRemoved;
    std::vector<engine::Subscription> m_tabClicks;
};

} // namespace Tarvik
