/*
 * Builds a row of tabs from captions and selects one at a time. RefreshItems replaces the tabs,
 * sizes the bar from them and subscribes to their buttons; a click then goes to SelectButtonTab,
 * which repaints the whole row. The selection is kept in the tabs themselves, so selectedIndex
 * searches them for it.
 */
#include "ui/tabs/NavigationTab.h"

#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

NavigationTab* NavigationTab::Create(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position) {
    auto* rect = engine::ui::RectTransform::Create("NavigationTab", parent);
    rect->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the bar grows away from that point: at {0.5, 1} it stays
    // centred and hangs from the top edge whatever its width.
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({0, 0});
    auto* row = rect->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The tabs keep their templates' sizes, side by side.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    return rect->gameObject()->AddComponent<NavigationTab>();
}

void NavigationTab::RefreshItems(const std::vector<std::string>& captions) {
    // The click handlers hold raw tab pointers, so they are dropped before the tabs are destroyed.
    m_tabClicks.clear();
    for (const auto& tab : m_tabs)
        if (ButtonTab* t = tab.Get()) {
            // Out of the row now; the object itself goes at the end of the frame.
            t->gameObject()->SetActive(false);
            engine::Destroy(t->gameObject());
        }
    m_tabs.clear();

    auto* bar = engine::ui::RectTransform::Require(gameObject());
    bar->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, MiddleTemplateHeight());
    float width = 0;
    const size_t count = captions.size();
    for (size_t i = 0; i < count; ++i) {
        // Three captions give left, middle, right; two give left, right; a single one takes the
        // left template, as the first test wins.
        const std::string& path = i == 0 ? m_leftTabTemplate
                                  : (i == count - 1 && count > 1) ? m_rightTabTemplate
                                                                  : m_middleTabTemplate;
        engine::GameObject* object = engine::Resources::Instantiate(path);
        // A caption whose tab can't be built is left out, so indices count the tabs built, not the
        // captions.
        if (!object) continue;
        auto* rect = engine::ui::RectTransform::Require(object);
        rect->SetParent(bar);
        auto* tab = object->GetComponent<ButtonTab>();
        if (!tab) {
            U::LogError("The tab template " + path + " has no tab");
            engine::Destroy(object);
            continue;
        }
        m_tabs.emplace_back(tab);
        tab->SetText(captions[i]);
        // Paints the idle colours over whatever the template came with.
        tab->Unselect();
        width += rect->rect().width;
        if (engine::ui::Button* button = tab->button())
            m_tabClicks.push_back(button->onClick().AddListener([this, tab] { SelectButtonTab(tab); }));
    }
    bar->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(bar);
}

// Measures a throwaway copy, because the bar needs this height even when one or two captions use
// no middle tab. The copy is switched off at once, since destruction waits for the end of the
// frame.
float NavigationTab::MiddleTemplateHeight() {
    engine::GameObject* probe = engine::Resources::Instantiate(m_middleTabTemplate);
    if (!probe) return 0;
    const auto* rect = probe->GetComponent<engine::ui::RectTransform>();
    const float height = rect ? rect->rect().height : 0;
    probe->SetActive(false);
    engine::Destroy(probe);
    return height;
}

void NavigationTab::SelectButtonTab(const ButtonTab* tab) {
    bool found = false;
    for (const auto& t : m_tabs) found = found || t.Get() == tab;
    // An empty reference in the list also reads as null and would match a null argument, so null
    // is refused separately; otherwise the loop below would unselect the tabs.
    if (!tab || !found) return;
    for (const auto& t : m_tabs)
        if (ButtonTab* each = t.Get()) {
            if (each == tab)
                each->Select();
            else
                each->Unselect();
        }
}

void NavigationTab::SelectButtonTab(int index) {
    if (index < 0 || index >= tabCount()) return;
    SelectButtonTab(GetTab(index));
}

ButtonTab* NavigationTab::GetTab(int index) const {
    if (index < 0 || index >= tabCount()) return nullptr;
    return m_tabs[static_cast<size_t>(index)].Get();
}

engine::ui::Button* NavigationTab::GetButton(int index) const {
    ButtonTab* tab = GetTab(index);
    return tab ? tab->button() : nullptr;
}

int NavigationTab::selectedIndex() const {
    for (int i = 0; i < tabCount(); ++i)
        if (ButtonTab* tab = GetTab(i); tab && tab->selected()) return i;
    return -1;
}

} // namespace Tarvik
