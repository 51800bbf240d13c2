/*
 * Converts a label's world-unit sizes to pixels at a camera's scale, then measures them with
 * Text::Measure or draws them through one reused TextBlock.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"

namespace engine {

TextStyle TextRenderer::StyleAt(float ppu) const {
    // The absolute value keeps sizes positive for a flipped object: font size 0.5 at scale -2 and
    // 100 pixels per unit gives 100 pixels.
    const float scale = std::abs(transform().lossyScale().y);
    TextStyle s;
    s.text = m_text;
    s.fontSize = m_fontSize * scale * ppu;
    s.color = m_color;
    s.bold = m_bold;
    s.alignment = m_alignment;
    s.maxWidth = m_width * scale * ppu;
    s.outlineColor = m_outlineColor;
    s.outlineWidth = m_outlineWidth * scale * ppu;
    return s;
}

Vector2 TextRenderer::PreferredSize() const {
    const Camera* camera = Camera::main();
    CameraView view;
    view.pixelSize = Display::size();
    if (camera) view = camera->View();
    const float ppu = view.PixelsPerUnit();
    // Dividing by the same scale turns the measured pixels back into world units.
    return Text::Measure(StyleAt(ppu)) / ppu;
}

void TextRenderer::Draw(const CameraView& view) {
    // Sizes snap to whole pixels, so a still camera reuses the same raster.
    TextStyle s = StyleAt(view.PixelsPerUnit());
    s.fontSize = std::round(s.fontSize);
    s.maxWidth = std::round(s.maxWidth);
    s.color.a = 1; // alpha is applied per draw
    m_block.SetStyle(s);
    m_block.Draw(view.WorldToScreen(transform().position()), {0.5f, 0.5f}, transform().rotation() - view.rotation, m_color.a);
}

} // namespace engine
