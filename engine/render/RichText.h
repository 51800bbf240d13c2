#pragma once
// Rich-text tags in labels, parsed into runs of one style each:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   face colour (nests)
//   <size=N> (pixels, or world units for world text) or <size=N%> (of the label's size) ... </size>
//   <b> ... </b>                                         bold face
//   <sprite=N>                                           inline icon N of the icon sheet
//   <br> or a newline                                    line break
// A tag that is not understood, or a closing tag with nothing open, is shown as written.
// No-break spaces (U+00A0) are kept in the text; wrapping never breaks at them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;         // UTF-8; Text runs only
    int spriteIndex = -1;     // Sprite runs only
    std::optional<Color> color; // none: the label's colour
    bool sizeIsPercent = true;
    float size = 100;         // percent of the label's size, or an absolute size
    bool bold = false;

    float ResolveSize(float labelSize) const { return sizeIsPercent ? labelSize * size / 100.0f : size; }
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The whole text as one plain run (line breaks still split it), for labels without tags.
    static std::vector<TextRun> Plain(std::string_view text);
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> ParseColor(std::string_view hex);
    // The text with every absolute <size=N> written as the same size in percent of labelSize,
    // so a label drawn at another scale than it is measured keeps its inline sizes in step.
    static std::string AbsoluteSizesAsPercent(std::string_view text, float labelSize);
};

// The inline icon sheet: icon index -> sprite resource path.
class TextIcons {
public:
    static void Register(int index, std::string spritePath);
    // Unknown indices answer null.
    static const std::string* Find(int index);
    static void Clear();
};

} // namespace engine
