#pragma once
// A piece of the UI that shows world objects: the renderers of the objects on its layers are
// drawn inside its rectangle, in the UI's drawing order (over what is behind it, under what
// comes after it). The view is centred on the object's own world position, so world objects
// placed under it in the hierarchy (in world units) show where they sit relative to it.
// A camera that should not show these layers itself leaves them out of its culling mask.
#include "engine/ui/Graphic.h"

namespace engine::ui {

class WorldLayerView : public Graphic {
public:
    static constexpr unsigned LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    unsigned layerMask() const { return m_layerMask; }
    void SetLayerMask(unsigned mask) { m_layerMask = mask; }
    // World units shown above and below the centre; at or below zero it is refused.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);

    WorldView View() const;
    void Draw(Painter& painter, float groupAlpha) const override;

protected:
    void Awake() override;

private:
    unsigned m_layerMask = 0;
    float m_orthographicSize = 5;
};

} // namespace engine::ui
