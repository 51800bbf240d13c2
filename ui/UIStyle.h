#pragma once
// The look every menu shares: one palette, one bold face, a few text sizes and the sprites
// the panels and buttons are drawn with, sized for a 1080 x 1920 portrait canvas (the
// battle HUD uses the same ink and button art). Text looks are keyed by the font material
// ids the settings name, so a label asked for "PopupTitle" reads the same on every screen.
#include "core/catalogues/UISettings.h"
#include "engine/core/Color.h"
#include "engine/render/Text.h"

namespace engine::ui {
class Text;
}

namespace Tarvik {

class UIStyle {
public:
    // The canvas every menu is designed on.
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // A face the display has, so labels are measured and drawn with the same font.
    static constexpr const char* kFont = engine::Text::kBoldFont;
    static constexpr const char* kButtonSprite = "Sprites/UI/Button";
    static constexpr const char* kPanelSprite = "Sprites/UI/Panel";
    static constexpr const char* kStarSprite = "Sprites/Icons/Star";

    // Palette.
    static constexpr engine::Color kInk{0.12f, 0.08f, 0.2f, 1};         // outlines, body text
    static constexpr engine::Color kDim{0.02f, 0.01f, 0.06f, 0.6f};     // behind a popup
    static constexpr engine::Color kPanel{1, 1, 1, 1};                  // the cream panel art as drawn
    static constexpr engine::Color kPanelInset{0.93f, 0.86f, 0.74f, 1}; // boxes inside a panel
    static constexpr engine::Color kConfirm{0.42f, 0.8f, 0.35f, 1};     // ok, yes, play
    static constexpr engine::Color kCancel{0.92f, 0.38f, 0.33f, 1};     // close, no
    static constexpr engine::Color kAccent{1, 0.84f, 0.36f, 1};         // highlights, selection
    static constexpr engine::Color kInfo{0.35f, 0.62f, 0.95f, 1};       // neutral actions
    static constexpr engine::Color kHeader{0.55f, 0.36f, 0.9f, 1};      // title ribbons
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kBrown{0.42f, 0.27f, 0.14f, 1};
    static constexpr engine::Color kGold{1, 0.82f, 0.2f, 1};

    // Text sizes in canvas units.
    static constexpr float kTitleSize = 72;
    static constexpr float kHeadingSize = 56;
    static constexpr float kBodySize = 46;
    static constexpr float kButtonTextSize = 60;
    static constexpr float kSmallSize = 36;
    static constexpr float kOutlineWidth = 5;

    struct TextLook {
        engine::Color face;
        engine::Color outline;
        float outlineWidth = 0;
    };
    static TextLook Look(UISettings::FontMaterialId id);
    // The bold face and the look's colours and outline.
    static void ApplyLook(engine::ui::Text* text, UISettings::FontMaterialId id);
};

} // namespace Tarvik
