#pragma once
// A sprite (or a solid quad without one) filling its rectangle, optionally only in part.
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string path);
    void SetSprite(const SpriteAsset& asset) { SetSprite(asset.path); }

    ImageType type() const { return m_fill.type; }
    void SetType(ImageType type) { m_fill.type = type; }
    FillMethod fillMethod() const { return m_fill.method; }
    void SetFillMethod(FillMethod method) { m_fill.method = method; }
    float fillAmount() const { return m_fill.amount; }
    void SetFillAmount(float amount); // clamped to [0, 1]
    int fillOrigin() const { return m_fill.origin; }
    void SetFillOrigin(int origin) { m_fill.origin = origin; }
    bool fillClockwise() const { return m_fill.clockwise; }
    void SetFillClockwise(bool clockwise) { m_fill.clockwise = clockwise; }
    const ImageFill& fill() const { return m_fill; }
    // Fits the sprite inside the rectangle at its own aspect, placed by the pivot. Needs
    // the sprite's size (UiMetrics); without it the sprite stretches.
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    // The sprite's size when known.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(Painter& painter, float groupAlpha) const override;

private:
    std::string m_sprite;
    ImageFill m_fill;
    bool m_preserveAspect = false;
};

} // namespace engine::ui
