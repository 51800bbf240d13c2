#pragma once
// Text placed in the world (floating texts over units): its box is centred on the object and
// its sizes are world units, so it zooms with the camera.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float worldUnits) { m_fontSize = worldUnits; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment a) { m_alignment = a; }
    // Wrapping width in world units; 0: no wrapping.
    float width() const { return m_width; }
    void SetWidth(float worldUnits) { m_width = worldUnits; }
    Color outlineColor() const { return m_outlineColor; }
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutline(Color color, float worldUnits) {
        m_outlineColor = color;
        m_outlineWidth = worldUnits;
    }

    // Preferred size in world units, as the main camera shows it now.
    Vector2 PreferredSize() const;

    void Draw(const CameraView& view) override;
    int rasterCount() const { return m_block.rasterCount(); }

private:
    TextStyle StyleAt(float pixelsPerUnit) const;

    std::string m_text;
    float m_fontSize = 0.5f;
    Color m_color{1, 1, 1, 1};
    bool m_bold = false;
    TextAlignment m_alignment = TextAlignment::Center;
    float m_width = 0;
    Color m_outlineColor{0, 0, 0, 1};
    float m_outlineWidth = 0;
    TextBlock m_block;
};

} // namespace engine
