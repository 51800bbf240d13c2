/*
 * Answers size questions through whichever metrics object is installed, falling back to a built-in
 * estimate. The estimate needs no font or image: it counts glyphs per line and multiplies by fixed
 * fractions of the font size. The installed pointer is looked up on every Get, so a change takes
 * effect at the next call, and the object must stay alive while it is installed.
 */
#include "engine/ui/UiMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

class EstimatedMetrics final : public UiMetrics {
public:
    std::optional<Vector2> SpriteSize(const std::string&) override { return std::nullopt; }

    Vector2 MeasureText(const std::string& text, const TextStyle& style, float maxWidth) override {
        const float glyph = style.fontSize * 0.5f;
        float widest = 0;
        int lines = 0;
        size_t start = 0;
        // The test includes the end of the text, so an empty text is one line and a trailing
        // newline adds an empty one.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const float width = Glyphs(text.substr(start, end - start), style.richText) * glyph;
            if (maxWidth > 0 && width > maxWidth) {
                lines += static_cast<int>(std::ceil(width / maxWidth));
                widest = std::max(widest, maxWidth);
            } else {
                lines += 1;
                widest = std::max(widest, width);
            }
            start = end + 1;
        }
        return {widest, static_cast<float>(lines) * style.fontSize * 1.2f};
    }

private:
    // Tags take no room, except an inline sprite, which is one glyph.
    static int Glyphs(const std::string& line, bool rich) {
        int n = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (rich && line[i] == '<') {
                const size_t close = line.find('>', i);
                // A '<' that is never closed is counted as an ordinary glyph.
                if (close != std::string::npos) {
                    if (line.compare(i, 8, "<sprite=") == 0) ++n;
                    i = close;
                    continue;
                }
            }
            // Count code points, not bytes.
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++n;
        }
        return n;
    }
};

EstimatedMetrics& Estimate() {
    static EstimatedMetrics e;
    return e;
}
UiMetrics*& Installed() {
    static UiMetrics* m = nullptr;
    return m;
}
} // namespace

void UiMetrics::Install(UiMetrics* metrics) { Installed() = metrics; }
UiMetrics& UiMetrics::Get() { return Installed() ? *Installed() : Estimate(); }

} // namespace engine::ui
