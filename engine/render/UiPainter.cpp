/*
 * Paints UI rectangles, images, text and world views onto the current renderer, and answers the
 * UI's size questions. Draws run between BeginFrame and EndFrame, in coordinates whose y grows
 * upwards; they share a clip stack whose top entry alone is in force, and they are skipped while
 * that clip is empty. Whole sprites go to Graphics, partial fills become a triangle fan, and text
 * goes through cached blocks that EndFrame drops once they have gone unused for a while. Measuring
 * and drawing convert text styles through the same function, so both wrap by the same rules.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {

int OutlinePixels(float width) { return width > 0 ? std::max(1, static_cast<int>(std::lround(width))) : 0; }

bool BoldFace(const std::string& font) {
    if (font.empty() || font == Text::kRegularFont) return false;
    if (font == Text::kBoldFont) return true;
    const bool bold = font.find("Bold") != std::string::npos;
    static std::set<std::string> reported;
    if (reported.insert(font).second)
        Log::Warning("UI font '" + font + "' is not available; drawing with DejaVu Sans" + (bold ? " Bold" : ""));
    return bold;
}

template <class T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
void Append(std::string& key, const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) Append(key, v);
}

// Every field that changes the rasterised pixels, then the text.
std::string Key(const TextStyle& s) {
    std::string key;
    key.reserve(s.text.size() + 64);
    // Fields are added one by one because copying the whole struct would take in padding bytes and
    // the string's pointer. They have fixed sizes and come before the text, so different styles
    // cannot run together into one key.
    Append(key, s.fontSize);
    Append(key, s.color);
    Append(key, s.bold);
    Append(key, s.alignment);
    Append(key, s.maxWidth);
    Append(key, s.lineSpacing);
    Append(key, s.outlineColor);
    Append(key, s.outlineWidth);
    Append(key, s.richText);
    key += s.text;
    return key;
}

// Where the point of the unit square's border lies in a direction from its centre.
Vector2 SquareBorder(float radians) {
    const float dx = std::cos(radians), dy = std::sin(radians);
    // Stretches the direction until its longer component reaches half a side: at 45 degrees both
    // do, giving (1, 1); at 0 degrees the point is (1, 0.5). Sine and cosine are never both zero,
    // so the divisor is positive.
    const float k = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

// Returns the centre, the starting border point, the corners passed and the end point, in sweep
// order. Origin 0, amount 0.25, counter-clockwise: start is -90 degrees and sweep 90, so the
// corner at -45 is taken and the one at 45 is not, giving (0.5, 0.5), (0.5, 0), (1, 0), (1, 0.5).
std::vector<Vector2> RadialOutline(float amount, int origin, bool clockwise) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kQuarter = kPi / 2;
    // Origins 0 bottom, 1 right, 2 top, 3 left, counter-clockwise from the right.
    const float start = static_cast<float>((origin & 3) - 1) * kQuarter;
    const float sweep = amount * 2 * kPi;
    const float dir = clockwise ? -1.0f : 1.0f;
    std::vector<Vector2> out{{0.5f, 0.5f}, SquareBorder(start)};
    // The square's corners sit at 45 degrees plus quarter turns; each one the wedge passes
    // is a vertex of its outline.
    float k = clockwise ? std::ceil((start - kQuarter / 2) / kQuarter) - 1 : std::floor((start - kQuarter / 2) / kQuarter) + 1;
    for (;;) {
        const float corner = kQuarter / 2 + k * kQuarter;
        if (std::abs(corner - start) >= sweep) break;
        out.push_back(SquareBorder(corner));
        k += dir;
    }
    out.push_back(SquareBorder(start + dir * sweep));
    return out;
}
} // namespace

// ---- text styles ----

TextStyle ToDisplayTextStyle(const std::string& text, const ui::TextStyle& style, float wrapWidth) {
    TextStyle s;
    s.text = text;
    s.fontSize = style.fontSize;
    s.color = {style.color.r, style.color.g, style.color.b, 1};
    s.bold = BoldFace(style.font);
    // The column is the remainder by three: value 4 gives 1, the centre. The row is left to
    // DrawText, which places the box vertically.
    switch (static_cast<int>(style.alignment) % 3) {
    case 0: s.alignment = TextAlignment::Left; break;
    case 1: s.alignment = TextAlignment::Center; break;
    default: s.alignment = TextAlignment::Right; break;
    }
    s.maxWidth = wrapWidth > 0 ? wrapWidth : 0;
    // One texture holds face and outline, so a draw's alpha scales both: the outline keeps
    // its alpha as a share of the face's (faded labels then need no new raster).
    s.outlineColor = style.outlineColor;
    // With outline alpha 0.3 and face alpha 0.6 the raster stores 0.5, and drawing at 0.6 brings
    // back 0.3. An outline more opaque than its face is held to 1; a face alpha of zero would
    // divide by zero.
    if (style.color.a > 0) s.outlineColor.a = std::clamp(style.outlineColor.a / style.color.a, 0.0f, 1.0f);
    s.outlineWidth = style.outlineWidth;
    s.richText = style.richText;
    return s;
}

// ---- painter ----

UiPainter& UiPainter::Shared() {
    static UiPainter painter;
    return painter;
}

UiPainter::UiPainter() = default;
UiPainter::~UiPainter() = default;

void UiPainter::BeginFrame() {
    ++m_frame;
    m_clips.clear();
    ApplyClip();
}

void UiPainter::EndFrame() {
    if (!m_clips.empty()) {
        Log::Warning("UI painter: " + std::to_string(m_clips.size()) + " clip(s) still pushed at the end of the frame");
        m_clips.clear();
    }
    ApplyClip();
    // Labels not drawn for kTextKeepFrames frames lose their block, and with it their texture; one
    // drawn this frame has a difference of zero.
    std::erase_if(m_text, [this](const auto& entry) { return m_frame - entry.second.lastFrame >= kTextKeepFrames; });
}

void UiPainter::ClearTextCache() { m_text.clear(); }

void UiPainter::FillRect(const ui::Rect& r, const Color& color) {
    if (m_clipEmpty || r.IsEmpty()) return;
    Graphics::FillRect({r.x, r.y, r.width, r.height}, color);
}

std::vector<Vector2> UiPainter::FillOutline(const ui::ImageFill& fill) {
    const std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (fill.type == ui::ImageType::Simple || fill.amount >= 1) return whole;
    const float a = std::max(0.0f, fill.amount);
    if (a <= 0) return {};
    switch (fill.method) {
    case ui::FillMethod::Horizontal: {
        // An odd origin fills from the far side: amount 0.3 covers 0.7 to 1 instead of 0 to 0.3.
        const float x0 = (fill.origin & 1) ? 1 - a : 0, x1 = x0 + a;
        return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case ui::FillMethod::Vertical: {
        const float y0 = (fill.origin & 1) ? 1 - a : 0, y1 = y0 + a;
        return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    case ui::FillMethod::Radial360: return RadialOutline(a, fill.origin, fill.clockwise);
    }
    return whole;
}

void UiPainter::DrawImageWithEffect(const std::string& spritePath, const ui::Rect& r, const Color& color,
                                    const ui::ImageFill& fill, float rotationDegrees, Vector2 rotationCenter,
                                    const ui::EffectTint& effect) {
    const bool whole = fill.type == ui::ImageType::Simple || fill.amount >= 1;
    if (!whole || spritePath.empty() || !render_internal::Renderer() || m_clipEmpty || r.IsEmpty() || color.a <= 0) {
        DrawImage(spritePath, r, effect.Apply(color), fill, rotationDegrees, rotationCenter);
        return;
    }
    Material look;
    look.SetFloat(Material::kColoringStrength, effect.coloringStrength);
    look.SetColor(Material::kColoringColor, effect.coloring);
    look.SetFloat(Material::kImpurityStrength, 1);
    look.SetColor(Material::kImpurityColor, effect.multiply);
    SpriteDraw d;
    d.position = rotationCenter;
    d.size = r.size();
    d.pivot = {(rotationCenter.x - r.x) / r.width, (rotationCenter.y - r.y) / r.height};
    d.rotation = rotationDegrees;
    d.tint = color;
    d.material = &look;
    Graphics::DrawSprite(spritePath, d);
}

void UiPainter::DrawImage(const std::string& spritePath, const ui::Rect& r, const Color& color, const ui::ImageFill& fill,
                          float rotationDegrees, Vector2 rotationCenter) {
    SDL_Renderer* renderer = render_internal::Renderer();
    if (!renderer || m_clipEmpty || r.IsEmpty() || color.a <= 0) return;
    const bool whole = fill.type == ui::ImageType::Simple || fill.amount >= 1;
    if (whole && !spritePath.empty()) {
        // The sprite path lands unturned copies on whole pixels and draws the missing look.
        SpriteDraw d;
        d.position = rotationCenter;
        d.size = r.size();
        d.pivot = {(rotationCenter.x - r.x) / r.width, (rotationCenter.y - r.y) / r.height};
        d.rotation = rotationDegrees;
        d.tint = color;
        Graphics::DrawSprite(spritePath, d);
        return;
    }
    const std::vector<Vector2> outline = FillOutline(fill);
    if (outline.size() < 3) return;

    SDL_Texture* texture = nullptr;
    Color c = color;
    // With no path the shape is a plain fill; a sprite that fails to load turns it the missing
    // colour but keeps the requested alpha.
    if (!spritePath.empty()) {
        if (auto* image = render_internal::LoadSprite(spritePath)) texture = render_internal::SpriteTexture(*image, render_internal::SpriteVariant::Normal);
        else c = {Graphics::kMissingSpriteColor.r, Graphics::kMissingSpriteColor.g, Graphics::kMissingSpriteColor.b, color.a};
    }
    if (texture) {
        // Vertex colours tint here; a sprite draw may have left its own modulation on the texture.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    const SDL_Color vc = render_internal::ToSdl(c);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size());
    for (Vector2 uv : outline) {
        const Vector2 local{r.x + uv.x * r.width, r.y + uv.y * r.height};
        const Vector2 screen = rotationCenter + Vector2::Rotate(local - rotationCenter, rotationDegrees);
        vertices.push_back({render_internal::ToSdl(screen), vc, {uv.x, 1 - uv.y}}); // texture rows run downwards
    }
    std::vector<int> indices;
    // A fan around vertex 0: four points give triangles 0-1-2 and 0-2-3. For a radial fill vertex
    // 0 is the centre, so the fan also holds for wedges wider than half a turn.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void UiPainter::DrawText(const std::string& text, const ui::Rect& r, const ui::TextStyle& style) {
    if (!render_internal::Renderer() || m_clipEmpty || text.empty() || style.color.a <= 0 || !(style.fontSize > 0)) return;
    // The outline grows the box on both sides: wrap so that it stays inside the rectangle.
    const float wrap = std::max(1.0f, r.width - 2.0f * static_cast<float>(OutlinePixels(style.outlineWidth)));
    // A 200-pixel rectangle with a 2-pixel outline wraps at 196, and the padding brings the box
    // back to 200. The minimum of 1 matters because a width of zero would turn wrapping off.
    const TextStyle display = ToDisplayTextStyle(text, style, wrap);
    auto [it, added] = m_text.try_emplace(Key(display));
    if (added) it->second.block.SetStyle(display);
    it->second.lastFrame = m_frame;
    TextBlock& block = it->second.block;
    const int before = block.rasterCount();
    const float fx = ui::HorizontalFraction(style.alignment), fy = 1 - ui::FractionFromTop(style.alignment);
    // The same fraction serves as anchor in the rectangle and as pivot in the box, which lines up
    // matching edges or centres. The display style's alpha is 1, so the label's alpha is applied
    // once.
    block.Draw({r.x + fx * r.width, r.y + fy * r.height}, {fx, fy}, 0, style.color.a);
    m_rasterCount += block.rasterCount() - before;
}

void UiPainter::PushClip(const ui::Rect& r) {
    // Stored as given, not intersected with the clip below it; a nested caller that wants both
    // must intersect first, as DrawWorldView does.
    m_clips.push_back(r);
    ApplyClip();
}

void UiPainter::PopClip() {
    if (m_clips.empty()) {
        Log::Warning("UI painter: PopClip without a PushClip");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

void UiPainter::DrawWorldView(const ui::WorldView& world) {
    if (!(world.orthographicSize > 0) || world.screenRect.IsEmpty()) return;
    // A view over the whole display whose scale fits the rectangle and whose centre lands on
    // the rectangle's centre; the clip keeps it inside.
    CameraView view;
    view.pixelSize = Display::size();
    const float pixelsPerUnit = world.screenRect.height / (2 * world.orthographicSize);
    view.orthographicSize = view.pixelSize.y / (2 * pixelsPerUnit);
    // On a 1000 by 800 display, a rectangle 200 high centred at (700, 400) with orthographic size
    // 5 gives 20 pixels per unit and a view size of 20. The rectangle's centre is 200 pixels right
    // of the display's, so the view sits 10 units left of world.center.
    view.position = world.center - (world.screenRect.center() - view.pixelSize * 0.5f) / pixelsPerUnit;
    const ui::Rect clip = m_clips.empty() ? world.screenRect : ui::Rect::Intersect(m_clips.back(), world.screenRect);
    PushClip(clip);
    // An empty clip leaves SDL's previous rectangle in force, so drawing now would spill into it.
    if (!m_clipEmpty) RenderSystem::DrawRenderers(view, world.layerMask);
    PopClip();
}

void UiPainter::ApplyClip() {
    m_clipEmpty = false;
    SDL_Renderer* renderer = render_internal::Renderer();
    if (!renderer) return;
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const ui::Rect& c = m_clips.back();
    const int h = render_internal::OutputHeight();
    // Edges are rounded, not sizes, so neighbouring clips share a border. SDL counts y from the
    // top: with height 800, y 100 to 300 becomes 500 to 700.
    const int x0 = static_cast<int>(std::lround(c.x)), x1 = static_cast<int>(std::lround(c.xMax()));
    const int top = h - static_cast<int>(std::lround(c.yMax())), bottom = h - static_cast<int>(std::lround(c.y));
    // SDL reads an empty clip rectangle as no clipping at all, so an empty clip skips the draws instead.
    if (x1 <= x0 || bottom <= top) {
        m_clipEmpty = true;
        return;
    }
    const SDL_Rect sdl{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer, &sdl);
}

// ---- metrics ----

UiRenderMetrics& UiRenderMetrics::Shared() {
    static UiRenderMetrics metrics;
    return metrics;
}

void UiRenderMetrics::Install() { ui::UiMetrics::Install(&Shared()); }

std::optional<Vector2> UiRenderMetrics::SpriteSize(const std::string& path) {
    // PixelSize returns zero for a missing sprite; nullopt lets the caller tell that apart.
    if (path.empty() || !Sprites::Exists(path)) return std::nullopt;
    return Sprites::PixelSize(path);
}

Vector2 UiRenderMetrics::MeasureText(const std::string& text, const ui::TextStyle& style, float maxWidth) {
    const float pad = static_cast<float>(OutlinePixels(style.outlineWidth));
    // Outline space comes off before wrapping, and Measure adds it back. The minimum of 1 keeps a
    // narrow limit from turning into no wrapping.
    TextStyle display = ToDisplayTextStyle(text, style, maxWidth > 0 ? std::max(1.0f, maxWidth - 2 * pad) : 0);
    // Colours take no room: labels differing only in colour share one answer.
    display.color = display.outlineColor = Color{};
    const std::string key = Key(display);
    if (auto it = m_measures.find(key); it != m_measures.end()) return it->second;
    // Emptying the whole cache bounds its memory; dropped entries are simply measured again.
    if (m_measures.size() >= kMaxMeasures) m_measures.clear();
    const Vector2 extent = engine::Text::Measure(display);
    m_measures.emplace(key, extent);
    return extent;
}

} // namespace engine
