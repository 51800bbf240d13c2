#pragma once
// Text labels drawn with SDL2_ttf and the DejaVu faces, with rich-text tags (RichText.h).
// Sizes here are pixels. Measuring needs no display; drawing needs one.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    std::string text;
    float fontSize = 32;
    Color color{1, 1, 1, 1};   // runs without a colour tag; its alpha applies when drawn
    bool bold = false;
    TextAlignment alignment = TextAlignment::Left;
    float maxWidth = 0;        // wrapping width; 0: no wrapping
    float lineSpacing = 1;     // times the font's line height
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    bool richText = true;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class Text {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The preferred size: the widest line (at most the wrapping width unless one word is
    // wider) by the height of all lines, outline included. Zero when the font is missing.
    static Vector2 Measure(const TextStyle& style);
};

// One label's text, laid out and rasterised once into a texture that is reused until the
// style changes (the alpha of a draw never re-rasterises).
class TextBlock {
public:
    TextBlock();
    ~TextBlock();
    TextBlock(TextBlock&&) noexcept;
    TextBlock& operator=(TextBlock&&) noexcept;

    void SetStyle(const TextStyle& style);
    const TextStyle& style() const;
    // The size of the drawn box: the wrapping width (when set and wider) or the widest line,
    // by the height of all lines.
    Vector2 BoxSize();
    // Draws the box with its pivot (0..1 from its bottom-left) at a screen point.
    void Draw(Vector2 position, Vector2 pivot = {0.5f, 0.5f}, float rotation = 0, float alpha = 1);
    // How many times the text was rasterised so far.
    int rasterCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
