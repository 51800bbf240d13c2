#pragma once
// A control that shows one of a list of captions and, when clicked, opens the list below
// itself so another one can be picked. The list is built on the dropdown's root canvas, over
// everything else, with a transparent blocker behind it: a click outside the list closes it
// without a choice.
//
//   Dropdown* choice = object->AddComponent<Dropdown>();
//   choice->SetCaptionText(label);
//   choice->SetOptions({"Aggressive", "Passive", "Mixed"});
//   m_changed = choice->onValueChanged().AddListener([](int value) { ... });
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    // How the open list looks; sizes in canvas units.
    struct ListStyle {
        float itemHeight = 80;
        float fontSize = 40;
        Color background{0.15f, 0.15f, 0.2f, 1};
        Color selected{0.3f, 0.45f, 0.8f, 1};
        Color text{1, 1, 1, 1};
        std::string font; // empty: the label's default
    };

    const std::vector<std::string>& options() const { return m_options; }
    // Keeps the value when it is still a valid position, else 0 (-1 without options);
    // never notifies.
    void SetOptions(std::vector<std::string> options);
    // -1 only without options.
    int value() const { return m_value; }
    // A value outside [0, option count) changes nothing. Notifies onValueChanged on a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    UiEvent<int>& onValueChanged() { return m_onValueChanged; }

    // The label that shows the chosen caption.
    void SetCaptionText(Text* text);
    Text* captionText() const { return m_captionText.Get(); }
    void SetListStyle(const ListStyle& style) { m_style = style; }

    bool isExpanded() const { return static_cast<bool>(m_list); }
    // Opens the list (nothing when not interactable, without options or without a canvas).
    void Show();
    void Hide();
    // The open list's item for an option, for callers that press it from code; null when closed.
    GameObject* ListItem(int index) const;

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }
    void Update() override;

private:
    void Set(int value, bool notify);
    void RefreshCaption();

    std::vector<std::string> m_options;
    int m_value = -1;
    UiEvent<int> m_onValueChanged;
    Ref<Text> m_captionText;
    ListStyle m_style;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
    std::vector<Ref<GameObject>> m_items;
    std::vector<Subscription> m_itemClicks;
};

} // namespace engine::ui
