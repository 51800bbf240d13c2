/*
 * Keeps a label's text and font settings, and turns them into a TextStyle for both measuring and
 * drawing. The setters here store a value and then mark the rectangle for layout, because a new
 * text or size changes the extents the layout reads. The preferred sizes are measured at the plain
 * font size, while Draw uses resolvedFontSize, which may search for a size that fits the box.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/ui/UiMetrics.h"

namespace engine::ui {

void Text::SetDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    SetDirty();
}

void Text::SetFont(std::string fontPath) {
    m_font = std::move(fontPath);
    SetDirty();
}

void Text::SetFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) {
        Log::Warning("Text font size must be positive; got " + std::to_string(size) + " on " + name());
        return;
    }
    m_fontSize = size;
    SetDirty();
}

void Text::SetAutoSize(bool on) {
    m_autoSize = on;
    SetDirty();
}

void Text::SetAutoSizeRange(float minSize, float maxSize) {
    if (minSize > maxSize) {
        Log::Warning("Text auto-size minimum above maximum on " + name() + "; swapped");
        std::swap(minSize, maxSize);
    }
    // Sizes below 1 are raised, and the maximum never ends below the minimum: 0.2 and 0.5 become 1
    // and 1.
    m_fontSizeMin = std::max(1.0f, minSize);
    m_fontSizeMax = std::max(m_fontSizeMin, maxSize);
    SetDirty();
}

TextStyle Text::StyleAt(float fontSize) const {
    TextStyle s;
    s.font = m_font;
    s.fontSize = fontSize;
    s.color = effectTint().Apply(Multiply(color(), transitionTint()));
    s.alignment = m_alignment;
    // The outline takes the effect tint but not the transition tint; Draw multiplies in the
    // transition's alpha, so callers that use this style alone do not get that fade.
    s.outlineColor = effectTint().Apply(m_outlineColor);
    s.outlineWidth = m_outlineWidth;
    s.richText = m_richText;
    return s;
}

float Text::resolvedFontSize() const {
    if (!m_autoSize) return m_fontSize;
    const RectTransform* rt = rectTransform();
    if (!rt) return m_fontSizeMin;
    const Vector2 box = rt->rect().size();
    UiMetrics& metrics = UiMetrics::Get();
    // Whole sizes from the top: labels are short and this stays a few dozen measures.
    for (float size = std::floor(m_fontSizeMax); size > m_fontSizeMin; size -= 1) {
        // With a range of 18 to 72.5 the sizes tried are 72, 71 and so on down to 19; 18 is
        // returned unmeasured.
        const Vector2 extent = metrics.MeasureText(m_text, StyleAt(size), box.x);
        if (extent.x <= box.x && extent.y <= box.y) return size;
    }
    return m_fontSizeMin;
}

float Text::preferredWidth() const { return UiMetrics::Get().MeasureText(m_text, StyleAt(m_fontSize), 0).x; }

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Without a rectangle the width is 0, which measures the text unwrapped.
    const float width = rt ? rt->rect().width : 0;
    return UiMetrics::Get().MeasureText(m_text, StyleAt(m_fontSize), width).y;
}

void Text::Draw(Painter& painter, float groupAlpha) const {
    if (m_text.empty()) return;
    const ScreenPlacement p = Placement();
    if (p.rect.IsEmpty()) return;
    // Style sizes are canvas units until here: 20 at a pixel scale of 1.5 is drawn at 30.
    TextStyle style = StyleAt(resolvedFontSize() * p.pixelScale);
    style.outlineWidth = m_outlineWidth * p.pixelScale;
    style.color.a *= groupAlpha;
    style.outlineColor.a *= groupAlpha * transitionTint().a;
    // Inline absolute sizes are canvas units, as the layout measured them; the painter draws pixels.
    painter.DrawText(m_richText ? RichText::AbsoluteSizesAsPercent(m_text, resolvedFontSize()) : m_text, p.rect, style);
}

} // namespace engine::ui
