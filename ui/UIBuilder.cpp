/*
 * Builds the menus' UI objects in code: canvases, rects, images, texts and buttons. Place and
 * Stretch make the rects, one at a fixed size on an anchor point and the other filling its parent,
 * and AddImage and AddText put a graphic on a rect that already exists. The button helpers combine
 * these and return the button component, from which a caller reaches the object. A canvas gets a
 * CanvasFitter that chooses how the design size is scaled to the screen. What is made belongs to
 * the engine's object tree, so the returned pointers are not for the caller to delete.
 */
#include "ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"
#include "ui/safearea/SafeAreaContainer.h"

namespace Tarvik {

using engine::Vector2;
using engine::ui::RectTransform;

// Compares the screen's aspect with the design's and matches by height on a wider screen, by width
// otherwise, so the whole design area stays in view. With a 1080 x 1920 design (0.5625), 1600 x
// 900 gives 1.78 and match 1, while 540 x 960 is exactly equal and gives 0.
void CanvasFitter::Fit() {
    auto* canvas = GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    const Vector2 reference = canvas->referenceResolution();
    const float screenAspect = static_cast<float>(engine::ui::Screen::width()) / static_cast<float>(engine::ui::Screen::height());
    const float match = screenAspect > reference.x / reference.y ? 1.0f : 0.0f;
    // Sets the value only when it changes, so calling Fit again leaves the canvas alone. The exact
    // comparison works because Fit sets nothing but 0 and 1.
    if (canvas->matchWidthOrHeight() != match) canvas->SetMatchWidthOrHeight(match);
}

engine::ui::Canvas* UIBuilder::CreateCanvas(const std::string& name, int sortOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SetReferenceResolution({UIStyle::kReferenceWidth, UIStyle::kReferenceHeight});
    canvas->SetSortOrder(sortOrder);
    // Added after the reference resolution is set, since Fit reads it from the canvas.
    go->AddComponent<CanvasFitter>();
    return canvas;
}

RectTransform* UIBuilder::CreateSafeArea(RectTransform* canvas) {
    RectTransform* rect = Stretch("SafeArea", canvas);
    // Returns the container's content and not the stretched rect: children must go under the
    // content to be kept in the safe area.
    return rect->gameObject()->AddComponent<KSafeAreaHelper::SafeAreaContainer>()->content();
}

RectTransform* UIBuilder::Place(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    // The pivot equals the anchor, so a rect hangs by the matching point: anchor {0.5, 1} with
    // position {0, -40} puts its top edge 40 below the parent's top. Both anchors are one point,
    // so the size delta below is the size itself.
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* UIBuilder::Stretch(const std::string& name, RectTransform* parent, Vector2 insetMin, Vector2 insetMax) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(insetMin);
    // Insets count inwards on both sides, while the upper offset counts outwards, hence the minus.
    // Insets {40, 200} and {40, 40} in a 500 x 640 parent leave 420 x 400.
    rect->SetOffsetMax(-insetMax);
    return rect;
}

engine::ui::Image* UIBuilder::AddImage(RectTransform* rect, const std::string& sprite, engine::Color color,
                                       bool raycastTarget) {
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::ui::Text* UIBuilder::AddText(RectTransform* rect, const std::string& text, float size,
                                     engine::ui::TextAnchor alignment, UISettings::FontMaterialId look) {
    auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    // A label takes no presses, so one on a button's caption reaches the image behind it.
    label->SetRaycastTarget(false);
    UIStyle::ApplyLook(label, look);
    return label;
}

engine::ui::Button* UIBuilder::AddButton(const std::string& name, RectTransform* parent, Vector2 anchor,
                                         Vector2 position, Vector2 size, engine::Color tint,
                                         const std::string& caption) {
    RectTransform* rect = Place(name, parent, anchor, position, size);
    auto* image = AddImage(rect, UIStyle::kButtonSprite, tint, true);
    if (!caption.empty()) {
        // The art's lip takes the bottom eighth, so the caption sits a little high; its rounded
        // ends and outline keep the caption off the sides.
        constexpr float kSide = 24;
        // For a button 100 high this leaves 12 below and 4 above, which lifts the middle of the
        // caption by 4. An empty caption makes no label at all.
        auto* label = AddText(Stretch("Caption", rect, {kSide, size.y * 0.12f}, {kSide, 4}), caption,
                              UIStyle::kButtonTextSize, engine::ui::TextAnchor::MiddleCenter,
                              UISettings::FontMaterialId::ButtonOutlineWhite);
        label->SetAutoSize(true);
        // A long caption shrinks to fit, but not below 24.
        label->SetAutoSizeRange(24, UIStyle::kButtonTextSize);
    }
    auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

engine::ui::Button* UIBuilder::AddCloseButton(RectTransform* parent, Vector2 anchor, Vector2 position, float size) {
    RectTransform* rect = Place("CloseButton", parent, anchor, position, {size, size});
    // Place has set the pivot to the anchor; with the pivot in the middle, the position names the
    // button's centre even when it is anchored to a corner.
    rect->SetPivot({0.5f, 0.5f});
    auto* image = AddImage(rect, UIStyle::kButtonSprite, UIStyle::kCancel, true);
    // The cross: two white bars turned a quarter apart, over a dark shadow copy.
    for (const float turn : {45.0f, -45.0f}) {
        // Longer and thicker than the white bar and a little lower: at size 100 it is 62 x 20 at
        // height 4, under a bar of 50 x 10 at height 6, which leaves a dark rim.
        RectTransform* shadow = Place("CrossShadow", rect, {0.5f, 0.5f}, {0, size * 0.04f}, {size * 0.62f, size * 0.2f});
        shadow->SetPivot({0.5f, 0.5f});
        shadow->transform().SetLocalRotation(turn);
        AddImage(shadow, "", UIStyle::kInk);
    }
    // A second loop, so that both shadows come before both bars. Later siblings draw on top, and
    // in a single loop the second shadow would cover the first white bar.
    for (const float turn : {45.0f, -45.0f}) {
        RectTransform* bar = Place("Cross", rect, {0.5f, 0.5f}, {0, size * 0.06f}, {size * 0.5f, size * 0.1f});
        bar->SetPivot({0.5f, 0.5f});
        bar->transform().SetLocalRotation(turn);
        AddImage(bar, "", UIStyle::kWhite);
    }
    auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace Tarvik
