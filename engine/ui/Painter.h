#pragma once
// What the UI asks of a renderer. The UI draws nothing itself: UiRenderer walks the
// canvases and calls a Painter, which the platform renderer implements (and tests fake).
//
// Every rectangle is in screen pixels, y up, origin at the lower-left corner: a y-down
// display flips it (y' = screenHeight - y - height). Colours arrive with their final
// alpha (canvas groups applied). Calls come in drawing order, back to front.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/EffectTint.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
// Horizontal origin: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360 origin: 0 bottom, 1 right, 2 top, 3 left; the wedge grows from there.
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct ImageFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;      // [0, 1]; only for Filled
    int origin = 0;
    bool clockwise = true; // Radial360 only
    friend bool operator==(const ImageFill&, const ImageFill&) = default;
};

// A window onto the world: the renderers of objects on the masked layers, seen by an
// orthographic view centred on `center` that shows orthographicSize world units above and
// below it, fitted into the screen rectangle and clipped to it.
struct WorldView {
    Vector2 center;
    float orthographicSize = 5;
    unsigned layerMask = 0;
    Rect screenRect;
};

struct TextStyle {
    std::string font;       // font asset path; empty: the default font
    float fontSize = 36;    // pixels when painted, canvas units when measured
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0; // pixels when painted; 0: no outline
    bool richText = true;   // tags such as <sprite=3> and <color=#fff> are the painter's to render
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void FillRect(const Rect& screenRect, const Color& color) = 0;
    // The sprite stretched over the rectangle, rotated by rotationDegrees (counter-clockwise)
    // about rotationCenter. An empty sprite path is a solid quad of the colour. For a
    // Filled image only the fill's part of the sprite is drawn.
    virtual void DrawImage(const std::string& spritePath, const Rect& screenRect, const Color& color,
                           const ImageFill& fill, float rotationDegrees, Vector2 rotationCenter) = 0;
    // The same with an effect tint over the sprite's pixels (a greyed-out look). `color` is
    // the colour before the look. Painters that cannot tint pixels apply the look to the
    // colour instead, which is exact for solid quads and white sprites.
    virtual void DrawImageWithEffect(const std::string& spritePath, const Rect& screenRect, const Color& color,
                                     const ImageFill& fill, float rotationDegrees, Vector2 rotationCenter,
                                     const EffectTint& effect) {
        DrawImage(spritePath, screenRect, effect.Apply(color), fill, rotationDegrees, rotationCenter);
    }
    // Text laid out in the rectangle (wrapped at its width), rich-text tags passed through.
    virtual void DrawText(const std::string& text, const Rect& screenRect, const TextStyle& style) = 0;
    // Clips later calls to the rectangle until the matching PopClip. Clips nest; the
    // rectangle given is already the intersection with the enclosing clip.
    virtual void PushClip(const Rect& screenRect) = 0;
    virtual void PopClip() = 0;
    // Draws the world view now, over what the UI drew before it. A painter without a world
    // to draw (a test's) draws nothing.
    virtual void DrawWorldView(const WorldView& view) { (void)view; }
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::ImageType, {Simple, "Simple"}, {Filled, "Filled"})
ENGINE_ENUM_NAMES(engine::ui::FillMethod, {Horizontal, "Horizontal"}, {Vertical, "Vertical"}, {Radial360, "Radial360"})
