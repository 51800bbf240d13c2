/*
 * Keeps an index into the option captions and builds the open list as new objects on the canvas
 * each time it is shown. Show creates a blocker and then the list with one button per option; a
 * click on either leads to Hide, and an option's click also goes through SetValue. The ref to the
 * list doubles as the open state, so Show and Hide must keep it in step with the objects.
 * Subscriptions for all those buttons live in one vector that Hide clears.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The index is kept, not the caption: with value 1, a new list of three still selects position 1,
// whatever it now says, while value 4 falls back to 0.
void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    if (m_options.empty())
        m_value = -1;
    else if (m_value < 0 || m_value >= static_cast<int>(m_options.size()))
        m_value = 0;
    // An open list shows the old captions: it closes instead.
    Hide();
    // Needed even when the index did not move, since the caption at that index may differ.
    RefreshCaption();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // Picking the current value again stops here, so listeners hear real changes only.
    if (value < 0 || value >= static_cast<int>(m_options.size()) || value == m_value) return;
    m_value = value;
    RefreshCaption();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Dropdown::SetCaptionText(Text* text) {
    m_captionText = text;
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (Text* caption = m_captionText.Get()) caption->SetText(m_value >= 0 ? m_options[static_cast<size_t>(m_value)] : "");
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled() || !IsInteractable() || m_options.empty()) return;
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->canvas() : nullptr;
    RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    if (!root) return;

    // The blocker covers the canvas behind the list; both are the canvas's last children, so
    // they draw over everything the canvas already holds.
    RectTransform* blocker = RectTransform::Create("Dropdown Blocker", root);
    // Stretched anchors with a zero size delta make the blocker exactly as large as the root
    // rectangle.
    blocker->SetAnchors({0, 0}, {1, 1});
    blocker->SetSizeDelta({});
    Image* shade = blocker->gameObject()->AddComponent<Image>();
    // Zero alpha keeps it invisible; it is there as a raycast target, to catch clicks that miss
    // the list.
    shade->SetColor({0, 0, 0, 0});
    shade->SetRaycastTarget(true);
    Button* outside = blocker->gameObject()->AddComponent<Button>();
    m_itemClicks.push_back(outside->onClick().AddListener([this] { Hide(); }));
    m_blocker = blocker->gameObject();

    // Under the dropdown, as wide as it, one row per option.
    const auto corners = own->GetScreenCorners(); // lower-left, upper-left, upper-right, lower-right
    const Vector2 lowerLeft = root->ScreenPointToLocal(corners[0]);
    const Vector2 lowerRight = root->ScreenPointToLocal(corners[3]);
    RectTransform* list = RectTransform::Create("Dropdown List", root);
    // Both anchors sit on the root's pivot, the origin of its local space, so the local corner
    // computed above can serve directly as the anchored position. The list's own pivot is its
    // upper-left corner, which makes it hang down from the dropdown's lower-left one.
    list->SetAnchors(root->pivot(), root->pivot());
    list->SetPivot({0, 1});
    list->SetAnchoredPosition(lowerLeft);
    const float width = lowerRight.x - lowerLeft.x;
    list->SetSizeDelta({width, m_style.itemHeight * static_cast<float>(m_options.size())});
    list->gameObject()->AddComponent<Image>()->SetColor(m_style.background);
    m_list = list->gameObject();

    for (size_t i = 0; i < m_options.size(); ++i) {
        RectTransform* item = RectTransform::Create("Item " + std::to_string(i) + ": " + m_options[i], list);
        // Each row is anchored to the list's top edge and takes its full width. With an item
        // height of 80, item 2 starts 160 units below the top, and three options make a list 240
        // high.
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1});
        item->SetAnchoredPosition({0, -m_style.itemHeight * static_cast<float>(i)});
        item->SetSizeDelta({0, m_style.itemHeight});
        Image* back = item->gameObject()->AddComponent<Image>();
        back->SetColor(static_cast<int>(i) == m_value ? m_style.selected : m_style.background);
        back->SetRaycastTarget(true);
        Button* button = item->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(back);
        RectTransform* labelRect = RectTransform::Create("Label", item);
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->SetSizeDelta({});
        Text* label = labelRect->gameObject()->AddComponent<Text>();
        if (!m_style.font.empty()) label->SetFont(m_style.font);
        label->SetFontSize(m_style.fontSize);
        label->SetColor(m_style.text);
        label->SetAlignment(TextAnchor::MiddleCenter);
        // Leaves the row's Image, the button's target graphic, as the thing the pointer hits.
        label->SetRaycastTarget(false);
        label->SetText(m_options[i]);
        const int choice = static_cast<int>(i);
        // The list closes before the value changes, so onValueChanged listeners already find
        // isExpanded false.
        m_itemClicks.push_back(button->onClick().AddListener([this, choice] {
            Hide();
            SetValue(choice);
        }));
        m_items.emplace_back(item->gameObject());
    }
}

// Does nothing harmful when already closed: the vectors are empty and the refs null. SetOptions,
// OnDisable and OnDestroy rely on that and call it unconditionally.
void Dropdown::Hide() {
    m_itemClicks.clear();
    m_items.clear();
    if (GameObject* list = m_list.Get()) Destroy(list);
    if (GameObject* blocker = m_blocker.Get()) Destroy(blocker);
    m_list.Reset();
    m_blocker.Reset();
}

GameObject* Dropdown::ListItem(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return nullptr;
    return m_items[static_cast<size_t>(index)].Get();
}

// The list hangs under the root canvas, not under this object, so disabling the dropdown would
// otherwise leave it on screen.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Update() {
    Selectable::Update();
    // Switched off while open: the list goes with the choice.
    if (isExpanded() && !IsInteractable()) Hide();
}

} // namespace engine::ui
