/*
 * Builds the pieces from which menu templates are put together. Place and Stretch create a named
 * child rectangle, while the Add functions attach components to the object of a rectangle they are
 * given, which must not be null. Each returns what it made, so calls can be nested, as the
 * button's caption does.
 */
#include "screens/common/MenuParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvik::MenuParts {

using engine::ui::RectTransform;

RectTransform* Place(const std::string& name, RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position,
                     engine::Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // With both anchors on one point, the size delta is the real size. The pivot is that point
    // too: anchor {1, 1} with position {-20, -30} puts the top right corner 20 left of and 30
    // below the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* Stretch(const std::string& name, RectTransform* parent, engine::Vector2 insetMin,
                       engine::Vector2 insetMax) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(insetMin);
    // The upper offset counts from the parent's top right corner, so an inset has to be negative.
    // Insets {8, 10} and {8, 0} in a 200 x 100 parent leave 184 x 90.
    rect->SetOffsetMax(-insetMax);
    return rect;
}

engine::ui::Image* AddImage(RectTransform* rect, const std::string& sprite, engine::Color color, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size, engine::ui::TextAnchor alignment,
                          engine::Color color, float outline) {
    auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFont("Bold");
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetOutlineWidth(outline);
    label->SetOutlineColor(kInk);
    // Texts take no touches, so a caption never blocks the button under it.
    label->SetRaycastTarget(false);
    return label;
}

// The image takes the touches and is also the button's target graphic, so it is made first. The
// caption's bottom inset of 10 raises its centre by 5 units.
engine::ui::Button* AddButton(RectTransform* rect, engine::Color tint, const std::string& caption, float captionSize) {
    auto* image = AddImage(rect, kButtonSprite, tint, true);
    if (!caption.empty())
        AddText(Stretch("Caption", rect, {8, 10}, {8, 0}), caption, captionSize, engine::ui::TextAnchor::MiddleCenter,
                kWhite, 5);
    auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace Tarvik::MenuParts
