#pragma once
// Base of everything a canvas draws. A graphic fills its object's rectangle; it is hit by
// pointer raycasts when raycastTarget is on.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/EffectTint.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    // Multiplies the colour; selectables drive it for their state colours, so it never
    // overwrites the colour game code sets.
    Color transitionTint() const { return m_tint; }
    void SetTransitionTint(Color tint) { m_tint = tint; }
    // A look over the colours (the disabled look), kept apart from both of the above.
    const EffectTint& effectTint() const { return m_effectTint; }
    void SetEffectTint(const EffectTint& tint) { m_effectTint = tint; }

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // colour x transition tint under the effect tint's look, with the alpha multiplied by
    // groupAlpha.
    Color FinalColor(float groupAlpha) const;

    // Whether the screen point lies in the rectangle (rotation and scale honoured).
    virtual bool Raycast(Vector2 screenPoint) const;
    virtual void Draw(Painter& painter, float groupAlpha) const = 0;

protected:
    void Awake() override { RectTransform::Require(gameObject()); }

    // The unrotated rectangle in screen pixels with the rotation about the pivot.
    struct ScreenPlacement {
        Rect rect;
        float rotation = 0;
        Vector2 pivot;
        float pixelScale = 1; // screen pixels per local unit, vertically
    };
    ScreenPlacement Placement() const;
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    EffectTint m_effectTint;
    bool m_raycastTarget = true;
};

} // namespace engine::ui
