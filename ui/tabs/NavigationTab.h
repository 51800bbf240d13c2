#pragma once
// A tab bar built from a list of captions, laid out in a row by a horizontal layout group
// on the same object: the first tab from the left template, the last from the right one
// (with more than one caption), the others from the middle one. The bar is as wide as its
// tabs and as high as the middle template. No tab is selected after a rebuild; the owner
// selects one and attaches its own handlers to GetButton(i):
//
//   NavigationTab* bar = NavigationTab::Create(panel, {0.5f, 1}, {0, -40});
//   bar->RefreshItems({"Offers", "Coins", "Gems"});
//   bar->SelectButtonTab(0);
//   m_tabClicks.push_back(bar->GetButton(1)->onClick().AddListener([this] { ShowCoins(); }));
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "ui/tabs/ButtonTab.h"

namespace engine::ui {
class RectTransform;
}

namespace Tarvik {

class NavigationTab : public engine::Component {
public:
    static constexpr const char* kLeftTabTemplate = "UI/Tabs/LeftTab";
    static constexpr const char* kMiddleTabTemplate = "UI/Tabs/MiddleTab";
    static constexpr const char* kRightTabTemplate = "UI/Tabs/RightTab";

    // An empty bar with its row layout under `parent`, anchored and pivoted at `anchor`.
    static NavigationTab* Create(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position);

    void SetTemplates(std::string left, std::string middle, std::string right) {
        m_leftTabTemplate = std::move(left);
        m_middleTabTemplate = std::move(middle);
        m_rightTabTemplate = std::move(right);
    }

    void RefreshItems(const std::vector<std::string>& captions);
    // A tab not on this bar, or an index outside [0, count), changes nothing.
    void SelectButtonTab(const ButtonTab* tab);
    void SelectButtonTab(int index);
    // Null outside [0, count).
    engine::ui::Button* GetButton(int index) const;

    int tabCount() const { return static_cast<int>(m_tabs.size()); }
    ButtonTab* GetTab(int index) const;
    // The index of the selected tab, -1 when none is.
    int selectedIndex() const;

private:
    float MiddleTemplateHeight();

    std::string m_leftTabTemplate = kLeftTabTemplate;
    std::string m_middleTabTemplate = kMiddleTabTemplate;
    std::string m_rightTabTemplate = kRightTabTemplate;
    std::vector<engine::Ref<ButtonTab>> m_tabs;
    std::vector<engine::Subscription> m_tabClicks;
};

} // namespace Tarvik
