// [SECTION] fonts  [SECTION] layout  [SECTION] rasterising  [SECTION] TextBlock
#include "engine/render/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {

// ---- [SECTION] fonts ----

struct Fonts {
    bool initialised = false;
    bool failed = false;
    // Outline is a setting of the TTF_Font itself, so each combination of face, size and outline
    // has its own handle. A null entry records a failed open, which keeps GetFont from trying that
    // key again.
    std::map<std::tuple<bool, int, int>, TTF_Font*> open;
    std::set<std::string> reported;
    ~Fonts() {
        // Fonts have to be closed while the library is still up, so TTF_Quit comes last.
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        if (initialised) TTF_Quit();
    }
};
Fonts& F() {
    static Fonts f;
    return f;
}

// A face at a pixel size, with an outline of that many pixels (0: none). Null when the font
// file is missing (logged once).
TTF_Font* GetFont(bool bold, int px, int outline) {
    Fonts& f = F();
    // The library starts on first use and gets one attempt; after a failure each call returns null
    // without another error.
    if (!f.initialised && !f.failed) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("The font library cannot start: ") + TTF_GetError());
            f.failed = true;
        } else {
            f.initialised = true;
        }
    }
    if (!f.initialised) return nullptr;
    // Clamped before the key is built, so sizes of zero and below share the entry for one pixel.
    px = std::max(1, px);
    const auto key = std::make_tuple(bold, px, outline);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    const char* file = bold ? Text::kBoldFont : Text::kRegularFont;
    TTF_Font* font = TTF_OpenFont(file, px);
    if (!font) {
        if (f.reported.insert(file).second) Log::Error(std::string("Font cannot be opened: ") + file + " (" + TTF_GetError() + ")");
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    f.open[key] = font;
    return font;
}

// ---- [SECTION] layout ----

struct Piece {
    std::string text;      // empty for an icon
    int icon = -1;
    bool space = false;
    bool bold = false;
    int px = 0;
    Color color;           // opaque unless a colour tag said otherwise
    float x = 0, width = 0, ascent = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0, ascent = 0, height = 0;
};

struct Layout {
    std::vector<Line> lines;
    // Both exclude pad, which callers add twice per axis.
    float widest = 0, height = 0;
    int pad = 0; // outline pixels around everything
    bool ok = false;
};

// A small positive width still gives at least one pixel: 0.3 becomes 1, and 2.5 becomes 3.
int Outline(const TextStyle& s) { return s.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(s.outlineWidth))) : 0; }

// Works in two passes: runs are cut into measured pieces grouped by paragraph, then each paragraph
// is packed greedily into lines. When the base font cannot be opened, ok stays false and callers
// report zero size or no texture.
Layout DoLayout(const TextStyle& style) {
    Layout out;
    const int basePx = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TTF_Font* baseFont = GetFont(style.bold, basePx, 0);
    if (!baseFont) return out;
    out.ok = true;
    out.pad = Outline(style);
    const auto runs = style.richText ? RichText::Parse(style.text) : RichText::Plain(style.text);

    // Split runs into words and spaces; break lines on line-break runs.
    std::vector<std::vector<Piece>> paragraphs(1);
    for (const TextRun& run : runs) {
        const int px = std::max(1, static_cast<int>(std::lround(run.ResolveSize(style.fontSize))));
        const bool bold = style.bold || run.bold;
        // A colour without a tag is made opaque here because TextBlock::Draw multiplies the
        // style's alpha in; a tag's own alpha is baked into the raster and multiplied by the
        // draw's.
        const Color color = run.color ? *run.color : Color{style.color.r, style.color.g, style.color.b, 1};
        if (run.kind == TextRun::Kind::LineBreak) {
            // Two breaks in a row leave an empty paragraph, which finishLine still gives the base
            // font's height.
            paragraphs.emplace_back();
            continue;
        }
        TTF_Font* font = GetFont(bold, px, 0);
        if (!font) continue;
        if (run.kind == TextRun::Kind::Sprite) {
            Piece p;
            p.icon = run.spriteIndex;
            p.px = px;
            p.color = color;
            p.width = static_cast<float>(px);
            p.ascent = static_cast<float>(TTF_FontAscent(font));
            paragraphs.back().push_back(p);
            continue;
        }
        // Cuts the run into alternating words and gaps: "ab  c" gives "ab", two spaces and "c".
        // Comparing bytes cannot split a UTF-8 character, since no multi-byte sequence contains
        // the space byte.
        for (size_t i = 0; i < run.text.size();) {
            const bool space = run.text[i] == ' ';
            size_t j = i;
            while (j < run.text.size() && (run.text[j] == ' ') == space) ++j;
            Piece p;
            p.text = run.text.substr(i, j - i);
            p.space = space;
            p.bold = bold;
            p.px = px;
            p.color = color;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
            p.width = static_cast<float>(w);
            p.ascent = static_cast<float>(TTF_FontAscent(font));
            paragraphs.back().push_back(std::move(p));
            i = j;
        }
    }

    const float baseSkip = static_cast<float>(TTF_FontLineSkip(baseFont));
    const float baseAscent = static_cast<float>(TTF_FontAscent(baseFont));
    // Trailing spaces go first, so they count neither in the width nor in alignment. The largest
    // ascent on the line becomes its baseline offset, which lets pieces of different sizes stand
    // on one baseline. The line is moved out, so the caller must start a fresh one.
    auto finishLine = [&](Line& line) {
        while (!line.pieces.empty() && line.pieces.back().space) line.pieces.pop_back();
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
        float skip = 0;
        for (const Piece& p : line.pieces) {
            line.ascent = std::max(line.ascent, p.ascent);
            skip = std::max(skip, p.icon >= 0 ? static_cast<float>(p.px) * 1.17f
                                              : static_cast<float>(TTF_FontLineSkip(GetFont(p.bold, p.px, 0))));
        }
        if (line.pieces.empty()) {
            line.ascent = baseAscent;
            skip = baseSkip;
        }
        // Rounded up so that line tops stay on whole pixels: a skip of 23.4 at spacing 1 takes 24.
        // Negative spacing counts as zero.
        line.height = std::ceil(skip * std::max(0.0f, style.lineSpacing));
        out.widest = std::max(out.widest, line.width);
        out.height += line.height;
        out.lines.push_back(std::move(line));
    };

    for (auto& pieces : paragraphs) {
        Line line;
        float x = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            Piece& p = pieces[i];
            // A word may span several pieces when its style changes midway, so only a piece after
            // a space or at the start may trigger a break. Earlier pieces have been moved from,
            // but the move leaves their space flag intact.
            const bool wordStart = !p.space && (i == 0 || pieces[i - 1].space);
            if (wordStart && style.maxWidth > 0) {
                float word = 0;
                for (size_t k = i; k < pieces.size() && !pieces[k].space; ++k) word += pieces[k].width;
                // With a maxWidth of 100, a 60-pixel word and a 5-pixel space leave x at 65; a
                // 50-pixel word would reach 115, so it starts a new line. A line's first word
                // never wraps, however wide, which is why widest can exceed maxWidth.
                const bool lineHasWord = std::any_of(line.pieces.begin(), line.pieces.end(), [](const Piece& q) { return !q.space; });
                if (lineHasWord && x + word > style.maxWidth) {
                    finishLine(line);
                    line = Line{};
                    x = 0;
                }
            }
            p.x = x;
            x += p.width;
            line.pieces.push_back(std::move(p));
        }
        finishLine(line);
    }
    return out;
}

float BoxWidth(const TextStyle& style, const Layout& l) { return style.maxWidth > 0 ? std::max(style.maxWidth, l.widest) : l.widest; }

// ---- [SECTION] rasterising ----

SDL_Surface* IconSurface(int index, int height) {
    // Returns a new surface that the caller must free, either the scaled sprite or a placeholder
    // square.
    const std::string* path = TextIcons::Find(index);
    render_internal::SpriteImage* image = path ? render_internal::LoadSprite(*path) : nullptr;
    SDL_Surface* out = nullptr;
    if (!image) {
        static std::set<int> reported;
        if (!path && reported.insert(index).second) Log::Error("No text icon registered at index " + std::to_string(index));
        out = render_internal::NewArgbSurface(height, height);
        SDL_FillRect(out, nullptr, 0xffff00ffu); // magenta: the missing-sprite look
        return out;
    }
    const SDL_Surface* src = image->surface;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * static_cast<float>(src->w) / static_cast<float>(src->h))));
    out = render_internal::NewArgbSurface(w, height);
    SDL_SoftStretchLinear(const_cast<SDL_Surface*>(src), nullptr, out, nullptr);
    return out;
}

// Paints into a new surface owned by the caller. Each pass walks the lines from the top again,
// pass 0 with outlined fonts and pass 1 with plain ones; without an outline only pass 1 runs.
SDL_Surface* Rasterise(const TextStyle& style, const Layout& l) {
    const float boxWidth = BoxWidth(style, l);
    SDL_Surface* canvas = render_internal::NewArgbSurface(static_cast<int>(std::ceil(boxWidth)) + 2 * l.pad,
                                                          static_cast<int>(std::ceil(l.height)) + 2 * l.pad);
    if (!canvas) return nullptr;
    const int outline = l.pad;
    // Outlines first, so that no outline covers a neighbouring glyph's face.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        float top = static_cast<float>(l.pad);
        for (const Line& line : l.lines) {
            float left = static_cast<float>(l.pad);
            if (style.alignment == TextAlignment::Center) left += std::floor((boxWidth - line.width) / 2);
            if (style.alignment == TextAlignment::Right) left += boxWidth - line.width;
            // A piece's top is the baseline minus its own ascent: with a line ascent of 30, a
            // piece of ascent 20 starts 10 pixels below the line's top.
            const float baseline = top + line.ascent;
            for (const Piece& p : line.pieces) {
                if (p.space) continue;
                const int x = static_cast<int>(std::lround(left + p.x));
                if (p.icon >= 0) {
                    if (pass == 0) continue;
                    SDL_Surface* icon = IconSurface(p.icon, p.px);
                    render_internal::CompositeOver(canvas, icon, x, static_cast<int>(std::lround(baseline - static_cast<float>(p.px) * 0.9f)));
                    SDL_FreeSurface(icon);
                    continue;
                }
                TTF_Font* font = GetFont(p.bold, p.px, pass == 0 ? outline : 0);
                if (!font) continue;
                const SDL_Color c = render_internal::ToSdl(pass == 0 ? style.outlineColor : p.color);
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), c);
                if (!glyphs) continue;
                // The outlined face grows by the outline on every side.
                const int y = static_cast<int>(std::lround(baseline - p.ascent)) - (pass == 0 ? outline : 0);
                render_internal::CompositeOver(canvas, glyphs, x - (pass == 0 ? outline : 0), y);
                SDL_FreeSurface(glyphs);
            }
            top += line.height;
        }
    }
    return canvas;
}

} // namespace

Vector2 Text::Measure(const TextStyle& style) {
    const Layout l = DoLayout(style);
    if (!l.ok) return {};
    return {l.widest + 2.0f * static_cast<float>(l.pad), l.height + 2.0f * static_cast<float>(l.pad)};
}

// ---- [SECTION] TextBlock ----

struct TextBlock::Impl {
    TextStyle style;
    bool dirty = true;
    Layout layout;
    // Kept after the upload: a new renderer can get its texture from it without another raster,
    // and Draw reads its size.
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    long generation = -1;
    int rasterCount = 0;

    ~Impl() { Release(); }
    void Release() {
        // Destroying an SDL renderer also frees its textures, so a texture from an older
        // generation must be dropped, not destroyed again.
        if (texture && generation == render_internal::Generation() && render_internal::Renderer()) SDL_DestroyTexture(texture);
        texture = nullptr;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }
    void Update() {
        if (!dirty) return;
        Release();
        layout = DoLayout(style);
        dirty = false;
    }
    SDL_Texture* Texture() {
        Update();
        if (!layout.ok || layout.lines.empty()) return nullptr;
        if (!surface) {
            surface = Rasterise(style, layout);
            ++rasterCount;
        }
        if (texture && generation != render_internal::Generation()) texture = nullptr; // gone with its renderer
        if (!texture && surface && render_internal::Renderer()) {
            texture = SDL_CreateTextureFromSurface(render_internal::Renderer(), surface);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            generation = render_internal::Generation();
        }
        return texture;
    }
};

TextBlock::TextBlock() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from block holds
// no Impl and must be assigned to before further use.
TextBlock::~TextBlock() = default;
TextBlock::TextBlock(TextBlock&&) noexcept = default;
TextBlock& TextBlock::operator=(TextBlock&&) noexcept = default;

void TextBlock::SetStyle(const TextStyle& style) {
    if (style == m_impl->style) return;
    m_impl->style = style;
    m_impl->dirty = true;
}

const TextStyle& TextBlock::style() const { return m_impl->style; }

Vector2 TextBlock::BoxSize() {
    m_impl->Update();
    const Layout& l = m_impl->layout;
    if (!l.ok) return {};
    // Has to match the canvas size computed in Rasterise, including the rounding up before
    // padding.
    return {std::ceil(BoxWidth(m_impl->style, l)) + 2.0f * static_cast<float>(l.pad),
            std::ceil(l.height) + 2.0f * static_cast<float>(l.pad)};
}

void TextBlock::Draw(Vector2 position, Vector2 pivot, float rotation, float alpha) {
    const float a = alpha * m_impl->style.color.a;
    // Tested before Texture, so an invisible label is neither laid out nor rasterised.
    if (!render_internal::Renderer() || a <= 0) return;
    SDL_Texture* texture = m_impl->Texture();
    if (!texture) return;
    SpriteDraw d;
    d.size = {static_cast<float>(m_impl->surface->w), static_cast<float>(m_impl->surface->h)};
    d.pivot = pivot;
    d.rotation = rotation;
    d.position = position;
    if (rotation == 0) {
        // Whole pixels keep unturned text sharp.
        const Vector2 corner = position - Vector2::Scale(pivot, d.size);
        // At x 100.3 with pivot 0.5 and width 51 the corner is 74.8; it rounds to 75, which moves
        // the position to 100.5.
        d.position = Vector2{std::round(corner.x), std::round(corner.y)} + Vector2::Scale(pivot, d.size);
    }
    // Colours are already in the raster, so the quad is white and carries just the alpha.
    render_internal::DrawTexturedQuad(texture, d, {255, 255, 255, render_internal::ToByte(a)});
}

int TextBlock::rasterCount() const { return m_impl->rasterCount; }

} // namespace engine
