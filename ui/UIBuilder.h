#pragma once
// Small builders for UI templates written in code: rectangles placed on their parent,
// images, labels and buttons in the shared look (UIStyle), and the menu canvases.
//
//   RectTransform* panel = UIBuilder::Place("Panel", root, {0.5f, 0.5f}, {0, 0}, {860, 620});
//   UIBuilder::AddImage(panel, UIStyle::kPanelSprite, UIStyle::kPanel, true);
//   engine::ui::Button* ok = UIBuilder::AddButton("Ok", panel, {0.5f, 0}, {0, 60}, {360, 130},
//                                                 UIStyle::kConfirm, "OK");
#include <string>

#include "core/catalogues/UISettings.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Alignment.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

// Keeps the whole design rectangle on screen whatever the window's shape: the canvas follows
// the screen's width when the screen is narrower than the design (a tall phone) and its
// height when it is wider (a landscape window), so nothing designed for the portrait canvas
// is cut off; the extra room goes to the stretched rectangles.
class CanvasFitter : public engine::Component {
public:
    void Fit();

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
};

class UIBuilder {
public:
    using RectTransform = engine::ui::RectTransform;

    static constexpr const char* kPopupCanvasName = "PopupCanvas";
    static constexpr int kPopupCanvasSortOrder = 100;

    // A root canvas on the design resolution with a CanvasFitter; a higher order draws on top.
    static engine::ui::Canvas* CreateCanvas(const std::string& name, int sortOrder);
    // The scene's "PopupCanvas", over the screen's own canvases: popups and gain texts open there.
    static engine::ui::Canvas* CreatePopupCanvas() { return CreateCanvas(kPopupCanvasName, kPopupCanvasSortOrder); }

    // A rectangle over the whole canvas whose content ("Content", returned) is the screen's
    // safe area: a menu's buttons and plates go inside it, its backgrounds outside.
    static RectTransform* CreateSafeArea(RectTransform* canvas);

    // A rectangle anchored at one point of its parent and pivoted on the same point.
    static RectTransform* Place(const std::string& name, RectTransform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size);
    // A rectangle covering its parent less the insets (left, bottom) and (right, top).
    static RectTransform* Stretch(const std::string& name, RectTransform* parent, engine::Vector2 insetMin = {},
                                  engine::Vector2 insetMax = {});

    static engine::ui::Image* AddImage(RectTransform* rect, const std::string& sprite, engine::Color color,
                                       bool raycastTarget = false);
    // A label in the look of the font material id; it takes no presses.
    static engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size,
                                     engine::ui::TextAnchor alignment,
                                     UISettings::FontMaterialId look = UISettings::FontMaterialId::CommonOutlineWhite);
    // A tinted button with a caption (empty: none), pressed look included.
    static engine::ui::Button* AddButton(const std::string& name, RectTransform* parent, engine::Vector2 anchor,
                                         engine::Vector2 position, engine::Vector2 size, engine::Color tint,
                                         const std::string& caption);
    // The round red close button with a white cross, pivoted on its centre.
    static engine::ui::Button* AddCloseButton(RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                              float size = 120);
};

} // namespace Tarvik
