#pragma once
// The UI's painter and metrics on the display: UiRenderer's calls become sprite, shape and
// text draws, and layout measures with the real sprite sizes and fonts.
//
// Fonts: the UI names a font by path; the display has the DejaVu faces only. An empty path
// or the regular face draws regular; a path naming a bold face ("Bold" in it) draws bold;
// any other font is logged once and drawn with the regular face.
//
// Text: each label's text is rasterised once into a TextBlock kept while it is drawn; a
// block not drawn for kTextKeepFrames frames is dropped. Alpha alone (fades, canvas groups)
// never rasterises again.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Text.h"
#include "engine/ui/Painter.h"
#include "engine/ui/UiMetrics.h"

namespace engine {

class UiPainter final : public ui::Painter {
public:
    static constexpr long kTextKeepFrames = 10;

    // The painter RenderSystem draws the canvases with.
    static UiPainter& Shared();

    UiPainter();
    ~UiPainter() override;
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Around one UiRenderer::Draw: starts unclipped; the end drops stale text blocks and
    // any clip left pushed (logged, it is a painter misuse).
    void BeginFrame();
    void EndFrame();

    void FillRect(const ui::Rect& screenRect, const Color& color) override;
    void DrawImage(const std::string& spritePath, const ui::Rect& screenRect, const Color& color,
                   const ui::ImageFill& fill, float rotationDegrees, Vector2 rotationCenter) override;
    // Whole sprites take the look on their pixels through a material; fills tint the colour.
    void DrawImageWithEffect(const std::string& spritePath, const ui::Rect& screenRect, const Color& color,
                             const ui::ImageFill& fill, float rotationDegrees, Vector2 rotationCenter,
                             const ui::EffectTint& effect) override;
    void DrawText(const std::string& text, const ui::Rect& screenRect, const ui::TextStyle& style) override;
    void PushClip(const ui::Rect& screenRect) override;
    void PopClip() override;
    void DrawWorldView(const ui::WorldView& view) override;

    // Text blocks alive, and how many times their text was rasterised in all.
    size_t cachedTextCount() const { return m_text.size(); }
    long textRasterCount() const { return m_rasterCount; }
    // Drops every text block (their textures go with them).
    void ClearTextCache();

    // The part of the unit square [0, 1]^2 (x right, y up) a fill shows, as an outline that
    // is star-shaped about its first point (so a fan from it covers it); empty for nothing.
    static std::vector<Vector2> FillOutline(const ui::ImageFill& fill);

private:
    struct CachedText {
        TextBlock block;
        long lastFrame = 0;
    };
    void ApplyClip();

    std::unordered_map<std::string, CachedText> m_text;
    std::vector<ui::Rect> m_clips;
    bool m_clipEmpty = false; // the current clip has no pixels: draw nothing
    long m_frame = 0;
    long m_rasterCount = 0;
};

class UiRenderMetrics final : public ui::UiMetrics {
public:
    static UiRenderMetrics& Shared();
    // Installs Shared() as the UI's metrics.
    static void Install();

    // Null for an empty path or a missing sprite.
    std::optional<Vector2> SpriteSize(const std::string& path) override;
    // Text::Measure of the label (outline included), wrapped at maxWidth (outline inside it).
    Vector2 MeasureText(const std::string& text, const ui::TextStyle& style, float maxWidth) override;

private:
    // Layout asks the same questions many times per frame; bounded, cleared when full.
    static constexpr size_t kMaxMeasures = 4096;
    std::unordered_map<std::string, Vector2> m_measures;
};

// The display text style that paints a UI label: wrapped at wrapWidth (0: no wrapping),
// alignment from the anchor's column, face from the font path, full alpha (the caller applies
// style.color.a when drawing; the outline keeps its alpha relative to the face's).
TextStyle ToDisplayTextStyle(const std::string& text, const ui::TextStyle& style, float wrapWidth);

} // namespace engine
