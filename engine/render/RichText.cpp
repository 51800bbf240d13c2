/*
 * Turns label text into runs of one style each. The parser scans once, gathering characters in a
 * current run and holding open colours and sizes on stacks; a tag it accepts closes the run and
 * starts another in the new style, and a tag it refuses stays in the text. The size rewriting
 * works on the text itself and scans tags the same way, so its result can be parsed afterwards. A
 * separate process-wide map holds the sprite paths of inline icons.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace engine {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct SizeSpec {
    bool percent;
    float value;
};

// Good for one text: Run moves the runs out, and styles left open by missing closing tags stay on
// the stacks.
class Parser {
public:
    explicit Parser(bool tags) : m_tags(tags) {}

    std::vector<TextRun> Run(std::string_view text) {
        for (size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '<' && m_tags) {
                // A stray '<' may pair with the '>' of a later tag. That stretch is refused, only
                // the one '<' becomes text, and scanning resumes right after it, so the later tag
                // is still found.
                const size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Dropping '\r' makes "\r\n" a single break. Bytes are copied one at a time, which
            // keeps UTF-8 whole because no byte of a multi-byte character equals '<' or '\n'.
            if (c == '\n') {
                LineBreak();
            } else if (c != '\r') {
                m_current.text += c;
            }
            ++i;
        }
        Flush();
        return std::move(m_runs);
    }

private:
    TextRun Styled(TextRun::Kind kind) const {
        TextRun r;
        r.kind = kind;
        // Only the innermost open colour and size count; a closing tag uncovers the one outside
        // it. With empty stacks the TextRun defaults stand.
        if (!m_colors.empty()) r.color = m_colors.back();
        if (!m_sizes.empty()) {
            r.sizeIsPercent = m_sizes.back().percent;
            r.size = m_sizes.back().value;
        }
        r.bold = m_bold > 0;
        return r;
    }
    void Flush() {
        if (!m_current.text.empty()) m_runs.push_back(std::move(m_current));
        m_current = Styled(TextRun::Kind::Text);
    }
    // Every style change starts a new run.
    template <class F>
    bool Restyle(F change) {
        // Flush must run before the change so the gathered text keeps the style it was written in.
        // Flush drops empty runs, so tags side by side add none.
        Flush();
        change();
        m_current = Styled(TextRun::Kind::Text);
        return true;
    }
    void LineBreak() {
        Flush();
        m_runs.push_back(Styled(TextRun::Kind::LineBreak));
    }

    bool ApplyTag(std::string_view tag) {
        const std::string lower = Lower(tag);
        if (lower == "b") return Restyle([&] { ++m_bold; });
        if (lower == "/b") return m_bold > 0 && Restyle([&] { --m_bold; });
        if (lower == "/color") return !m_colors.empty() && Restyle([&] { m_colors.pop_back(); });
        if (lower == "/size") return !m_sizes.empty() && Restyle([&] { m_sizes.pop_back(); });
        if (lower == "br") {
            LineBreak();
            return true;
        }
        const size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string name = Lower(tag.substr(0, eq));
        const std::string_view value = tag.substr(eq + 1);
        if (name == "color") {
            const auto color = RichText::ParseColor(value);
            return color && Restyle([&] { m_colors.push_back(*color); });
        }
        if (name == "size") {
            const bool percent = !value.empty() && value.back() == '%';
            const std::string_view number = percent ? value.substr(0, value.size() - 1) : value;
            float v = 0;
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
            // The whole value must be a number, so "12px" is refused. !(v > 0) also refuses NaN,
            // which a test for v <= 0 would let through.
            if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || !(v > 0)) return false;
            return Restyle([&] { m_sizes.push_back({percent, v}); });
        }
        if (name == "sprite") {
            int index = -1;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || index < 0) return false;
            Flush();
            TextRun icon = Styled(TextRun::Kind::Sprite);
            icon.spriteIndex = index;
            m_runs.push_back(icon);
            return true;
        }
        return false;
    }

    bool m_tags;
    std::vector<TextRun> m_runs;
    TextRun m_current;
    std::vector<Color> m_colors;
    std::vector<SizeSpec> m_sizes;
    int m_bold = 0;
};

// The value of a valid absolute size tag ("size=N", N > 0, no '%'); none for anything else.
std::optional<float> AbsoluteSize(std::string_view tag) {
    const size_t eq = tag.find('=');
    if (eq == std::string_view::npos || Lower(tag.substr(0, eq)) != "size") return std::nullopt;
    const std::string_view number = tag.substr(eq + 1);
    float v = 0;
    // The '%' of a percent size is left over after the number, so such a tag gives none and is not
    // rewritten.
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || !(v > 0)) return std::nullopt;
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::map<int, std::string>& Icons() {
    static std::map<int, std::string> icons;
    return icons;
}
} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) { return Parser(true).Run(text); }
std::vector<TextRun> RichText::Plain(std::string_view text) { return Parser(false).Run(text); }

std::optional<Color> RichText::ParseColor(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three passes and leave alpha at 1, nine give four. "#FF8000" becomes
    // 1, 128/255 (about 0.5), 0, 1.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = Hex(hex[1 + i * 2]), lo = Hex(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void TextIcons::Register(int index, std::string spritePath) { Icons()[index] = std::move(spritePath); }

const std::string* TextIcons::Find(int index) {
    auto it = Icons().find(index);
    // The pointer reaches into the map: it stays good while other icons are registered, but not
    // past Clear.
    return it == Icons().end() ? nullptr : &it->second;
}

void TextIcons::Clear() { Icons().clear(); }

std::string RichText::AbsoluteSizesAsPercent(std::string_view text, float labelSize) {
    // A label size of zero, below zero or NaN would spoil the division below, so the text goes
    // back unchanged.
    if (!(labelSize > 0) || text.find('<') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        if (const auto size = AbsoluteSize(tag)) {
            char buffer[32];
            // Size 18 in a label of 36 becomes 50 percent, which ResolveSize turns back into 18 at
            // label size 36 and into 36 at 72.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *size / labelSize * 100.0f);
            out += "<size=" + std::string(buffer, result.ptr) + "%>";
            i = close + 1;
        } else {
            // Anything else, a tag in the making included, goes on as written.
            out += '<';
            i = open + 1;
        }
    }
    out.append(text.substr(i));
    return out;
}

} // namespace engine
