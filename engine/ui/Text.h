#pragma once
// A text label. Rich-text tags are passed to the painter as written. With auto-size the
// font size is the largest whole size in [fontSizeMin, fontSizeMax] at which the text fits
// the rectangle (measured by UiMetrics); fontSizeMin when nothing fits.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    const std::string& font() const { return m_font; }
    void SetFont(std::string fontPath);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool richText() const { return m_richText; }
    void SetRichText(bool on) { m_richText = on; }
    Color outlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color color) { m_outlineColor = color; }
    float outlineWidth() const { return m_outlineWidth; } // canvas units
    void SetOutlineWidth(float width) { m_outlineWidth = width; }

    bool autoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    float fontSizeMin() const { return m_fontSizeMin; }
    float fontSizeMax() const { return m_fontSizeMax; }
    // A minimum above the maximum is swapped, with a warning.
    void SetAutoSizeRange(float minSize, float maxSize);
    // The size the text is drawn at, in canvas units.
    float resolvedFontSize() const;

    // The style at a given size, in canvas units and without group alpha.
    TextStyle StyleAt(float fontSize) const;

    // Unwrapped width and the height when wrapped at the current width, at fontSize.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(Painter& painter, float groupAlpha) const override;

private:
    void SetDirty();

    std::string m_text;
    std::string m_font;
    float m_fontSize = 36;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    Color m_outlineColor{0, 0, 0, 1};
    float m_outlineWidth = 0;
    bool m_autoSize = false;
    float m_fontSizeMin = 18;
    float m_fontSizeMax = 72;
};

} // namespace engine::ui
