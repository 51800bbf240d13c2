#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/ParallelFor.h"
#include "engine/render/Material.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {
using render_internal::Renderer;
using render_internal::ToSdl;

SDL_Vertex Vertex(Vector2 screen, SDL_Color c, SDL_FPoint uv = {0, 0}) { return {ToSdl(screen), c, uv}; }

Vector2 Rotate(Vector2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return Rotate(v, std::cos(r), std::sin(r));
}

float SignedArea(std::span<const Vector2> p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vector2::Cross(p[j], p[i]);
    return a * 0.5f;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Vector2::Cross(b - a, p - a), d2 = Vector2::Cross(c - b, p - b), d3 = Vector2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// The four corners of a sprite's quad (bottom-left, bottom-right, top-right, top-left).
std::array<Vector2, 4> Corners(const SpriteDraw& d) {
    const Vector2 lo{-d.pivot.x * d.size.x, -d.pivot.y * d.size.y};
    const Vector2 hi{lo.x + d.size.x, lo.y + d.size.y};
    const float r = d.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {d.position + Rotate(lo, c, s), d.position + Rotate({hi.x, lo.y}, c, s), d.position + Rotate(hi, c, s),
            d.position + Rotate({lo.x, hi.y}, c, s)};
}

// Copies a whole texture with its pivot at the draw's position; an unturned copy lands on
// whole pixels exactly.
void DrawCopy(SDL_Texture* texture, const SpriteDraw& d, SDL_Color color) {
    const float h = static_cast<float>(render_internal::OutputHeight());
    // SDL's software copy scales and turns through a scratch surface as large as the sprite:
    // one much larger than the screen (a backdrop close up) goes as two textured triangles.
    const float output = static_cast<float>(render_internal::OutputWidth()) * h;
    if (d.size.x * d.size.y > output) {
        const auto q = Corners(d);
        const float u0 = d.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = d.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
        // Bottom-left, bottom-right, top-right, top-left; texture rows run downwards.
        const SDL_Vertex v[4] = {Vertex(q[0], color, {u0, v1}), Vertex(q[1], color, {u1, v1}), Vertex(q[2], color, {u1, v0}),
                                 Vertex(q[3], color, {u0, v0})};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(Renderer(), texture, v, 4, idx, 6);
        return;
    }
    const SDL_FRect dst{d.position.x - d.pivot.x * d.size.x, h - d.position.y - (1 - d.pivot.y) * d.size.y, d.size.x, d.size.y};
    const SDL_FPoint centre{d.pivot.x * d.size.x, (1 - d.pivot.y) * d.size.y};
    const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // SDL turns clockwise on its y-down screen; ours is counter-clockwise with y up.
    SDL_RenderCopyExF(Renderer(), texture, nullptr, &dst, -d.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

// One texel over one pixel, in the same integer steps as SDL's own software copies (colour and
// alpha modulation, then the blend or add mode).
template <bool kModulate, bool kAdd>
inline void BlendPixel(Uint32& pixel, Uint32 s, SDL_Color mod) {
    Uint32 sa = s >> 24;
    if (!sa) return;
    Uint32 sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
    if constexpr (kModulate) {
        sr = sr * mod.r / 255;
        sg = sg * mod.g / 255;
        sb = sb * mod.b / 255;
        sa = sa * mod.a / 255;
        if (!sa) return;
    }
    if (sa == 255 && !kAdd) {
        // Opaque over anything: the blend leaves the texel (alpha stays opaque).
        pixel = 0xff000000u | (sr << 16) | (sg << 8) | sb;
        return;
    }
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const Uint32 d = pixel;
    Uint32 dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
    if constexpr (kAdd) {
        dr = std::min<Uint32>(255, sr + dr);
        dg = std::min<Uint32>(255, sg + dg);
        db = std::min<Uint32>(255, sb + db);
    } else {
        const Uint32 k = 255 - sa;
        dr = sr + k * dr / 255;
        dg = sg + k * dg / 255;
        db = sb + k * db / 255;
        da = sa + k * da / 255;
    }
    pixel = (da << 24) | (dr << 16) | (dg << 8) | db;
}

// One row of pixels x0..x1 from the texture; (u, v) = (u0, v0) + x * (du, dv), clamped to the
// texel rectangle [uLow, uHigh] x [vLow, vHigh].
struct Span {
    const Uint8* texels;
    int pitch;
    int uLow, uHigh, vLow, vHigh;
};
template <bool kModulate, bool kAdd>
void BlendSpan(Uint32* dst, const Span& t, int x0, int x1, double u0, double du, double v0, double dv, SDL_Color mod) {
    if (dv == 0) {
        // Unturned: one texel row for the whole span.
        const int ty = std::clamp(static_cast<int>(v0), t.vLow, t.vHigh);
        const auto* row = reinterpret_cast<const Uint32*>(t.texels + ty * t.pitch);
        const float fu = static_cast<float>(u0), fdu = static_cast<float>(du);
        for (int x = x0; x <= x1; ++x)
            BlendPixel<kModulate, kAdd>(dst[x], row[std::clamp(static_cast<int>(fu + fdu * static_cast<float>(x)), t.uLow, t.uHigh)], mod);
        return;
    }
    const float fu = static_cast<float>(u0), fdu = static_cast<float>(du), fv = static_cast<float>(v0), fdv = static_cast<float>(dv);
    for (int x = x0; x <= x1; ++x) {
        const float fx = static_cast<float>(x);
        const int tx = std::clamp(static_cast<int>(fu + fdu * fx), t.uLow, t.uHigh);
        const int ty = std::clamp(static_cast<int>(fv + fdv * fx), t.vLow, t.vHigh);
        BlendPixel<kModulate, kAdd>(dst[x], reinterpret_cast<const Uint32*>(t.texels + ty * t.pitch)[tx], mod);
    }
}

// Narrows [lo, hi) of pixel columns to those where start + step * x lies in [low, high).
bool Narrow(double start, double step, double low, double high, double& lo, double& hi) {
    if (std::abs(step) < 1e-9) return start >= low && start < high;
    double a = (low - start) / step, b = (high - start) / step;
    if (step < 0) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo < hi;
}

// A sprite drawn straight into the software renderer's surface: the pixels whose centres fall
// on its opaque texels, nearest texel, clipped to the renderer's clip rectangle. SDL's own
// turned or clipped scaled copies go through scratch surfaces the size of the sprite.
void BlitToTarget(SDL_Surface* target, const SDL_Surface* src, const SDL_Rect& opaque, const SpriteDraw& d, SDL_Color mod,
                  SDL_BlendMode blend, const SDL_Rect& clip) {
    if (opaque.w <= 0 || opaque.h <= 0 || d.size.x == 0 || d.size.y == 0 || mod.a == 0) return;
    // Texel coordinates are linear in the pixel: (u, v) = (u0, v0) + x * (ux, vx) + y * (uy, vy).
    const double rad = static_cast<double>(d.rotation) * std::numbers::pi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double kw = static_cast<double>(src->w) / d.size.x * (d.flipX ? -1 : 1);
    const double kh = static_cast<double>(src->h) / d.size.y * (d.flipY ? -1 : 1);
    // Pixel (x, y) has its centre at (x + 0.5, H - y - 0.5) on our y-up screen.
    const double H = static_cast<double>(target->h);
    const double dx0 = 0.5 - d.position.x, dy0 = H - 0.5 - d.position.y;
    // Local offsets from the pivot along the sprite's right and down axes.
    const double a0 = c * dx0 + s * dy0 + d.pivot.x * d.size.x, ax = c, ay = -s;
    const double b0 = (1 - d.pivot.y) * d.size.y - (-s * dx0 + c * dy0), bx = s, by = c;
    const double uBase = d.flipX ? src->w : 0, vBase = d.flipY ? src->h : 0;
    const double u0 = uBase + a0 * kw, ux = ax * kw, uy = ay * kw;
    const double v0 = vBase + b0 * kh, vx = bx * kh, vy = by * kh;

    // Rows the opaque part's corners span.
    const auto corner = [&](double u, double v) {
        // Inverse of the linear map above for one texel point.
        const double det = ux * vy - uy * vx;
        const double du = u - u0, dv = v - v0;
        return std::pair<double, double>{(du * vy - uy * dv) / det, (ux * dv - du * vx) / det};
    };
    const double uLo = opaque.x, uHi = opaque.x + opaque.w, vLo = opaque.y, vHi = opaque.y + opaque.h;
    double yMin = 1e30, yMax = -1e30;
    for (const auto& [u, v] : {std::pair{uLo, vLo}, std::pair{uHi, vLo}, std::pair{uHi, vHi}, std::pair{uLo, vHi}}) {
        const double y = corner(u, v).second;
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    const int rowFirst = std::max(clip.y, static_cast<int>(std::floor(yMin)) - 1);
    const int rowLast = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(yMax)) + 1);
    if (rowFirst > rowLast) return;
    const bool modulate = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    const bool add = blend == SDL_BLENDMODE_ADD;
    auto* pixels = static_cast<Uint8*>(target->pixels);
    const Span span{static_cast<const Uint8*>(src->pixels), src->pitch, opaque.x, opaque.x + opaque.w - 1, opaque.y,
                    opaque.y + opaque.h - 1};
    for (int y = rowFirst; y <= rowLast; ++y) {
        const double ur = u0 + uy * y, vr = v0 + vy * y;
        double lo = clip.x, hi = clip.x + clip.w;
        if (!Narrow(ur, ux, uLo, uHi, lo, hi) || !Narrow(vr, vx, vLo, vHi, lo, hi)) continue;
        // Columns x with lo <= x < hi; the texel index is clamped, so rounding at the ends is safe.
        const int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::ceil(hi)) - 1;
        if (x0 > x1) continue;
        auto* dst = reinterpret_cast<Uint32*>(pixels + y * target->pitch);
        const double dv = std::abs(vx) < 1e-9 ? 0.0 : vx;
        if (add)
            modulate ? BlendSpan<true, true>(dst, span, x0, x1, ur, ux, vr, dv, mod)
                     : BlendSpan<false, true>(dst, span, x0, x1, ur, ux, vr, dv, mod);
        else
            modulate ? BlendSpan<true, false>(dst, span, x0, x1, ur, ux, vr, dv, mod)
                     : BlendSpan<false, false>(dst, span, x0, x1, ur, ux, vr, dv, mod);
    }
}

// Sprites bound for the software surface wait here until something else draws or the frame is
// read, then go in parallel over bands of rows: each band takes every sprite in order, so each
// pixel sees the same blends as one by one.
struct PendingBlit {
    const SDL_Surface* src;
    SDL_Rect opaque;
    SpriteDraw draw;
    SDL_Color mod;
    SDL_BlendMode blend;
    SDL_Rect clip; // the clip at the time of the draw, already narrowed to the sprite's rows
};
std::vector<PendingBlit>& Pending() {
    static std::vector<PendingBlit> pending;
    return pending;
}
// Pixels the pending sprites cover at most; below kParallelPixels a flush is not worth waking
// the workers (a full-screen backdrop is, alone).
double g_pendingPixels = 0;
std::vector<render_internal::SpriteRecord>* g_spriteLog = nullptr;
constexpr double kParallelPixels = 40000;
constexpr int kBandRows = 32;

// The clip rectangle in force now, without flushing.
bool CurrentClip(SDL_Surface* target, SDL_Rect& clip) {
    clip = {0, 0, target->w, target->h};
    SDL_Renderer* renderer = render_internal::RendererForSprites();
    if (!SDL_RenderIsClipEnabled(renderer)) return true;
    SDL_Rect r;
    SDL_RenderGetClipRect(renderer, &r);
    return SDL_IntersectRect(&clip, &r, &clip);
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
} // namespace

namespace render_internal {
void FlushSprites() {
    auto& pending = Pending();
    if (pending.empty()) return;
    SDL_Surface* target = SoftwareTarget();
    if (!target) {
        pending.clear();
        g_pendingPixels = 0;
        return;
    }
    // SDL's own queued draws came before these sprites.
    SDL_RenderFlush(RendererForSprites());
    const auto blitBand = [&](int first, int last) {
        for (const PendingBlit& b : pending) {
            SDL_Rect band{b.clip.x, std::max(b.clip.y, first), b.clip.w, 0};
            band.h = std::min(b.clip.y + b.clip.h, last) - band.y;
            if (band.h > 0) BlitToTarget(target, b.src, b.opaque, b.draw, b.mod, b.blend, band);
        }
    };
    if (g_pendingPixels < kParallelPixels || ParallelWorkers() == 1) {
        blitBand(0, target->h);
    } else {
        const int bands = (target->h + kBandRows - 1) / kBandRows;
        ParallelFor(bands, [&](int i) { blitBand(i * kBandRows, std::min(target->h, (i + 1) * kBandRows)); });
    }
    pending.clear();
    g_pendingPixels = 0;
}

void SetSpriteLog(std::vector<SpriteRecord>* log) { g_spriteLog = log; }

void DrawTexturedQuad(SDL_Texture* texture, const SpriteDraw& draw, SDL_Color color) {
    if (Renderer() && texture) DrawCopy(texture, draw, color);
}
} // namespace render_internal

void Graphics::Clear(Color color) {
    if (!Renderer()) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(Renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(Renderer());
}

void Graphics::FillRect(const Rect& r, Color color) {
    const Vector2 q[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    FillPolygon(q, color);
}

std::vector<int> Graphics::Triangulate(std::span<const Vector2> p) {
    std::vector<int> out;
    const int n = static_cast<int>(p.size());
    if (n < 3 || std::abs(SignedArea(p)) < 1e-9f) return out;
    // Ear clipping over a counter-clockwise index ring.
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = i;
    if (SignedArea(p) < 0) std::reverse(ring.begin(), ring.end());
    int guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            const Vector2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)], c = p[static_cast<size_t>(ic)];
            if (Vector2::Cross(b - a, c - b) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (int k : ring)
                if (k != ia && k != ib && k != ic && InTriangle(p[static_cast<size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A self-touching outline has no ear left: drop a corner rather than loop forever.
        if (!clipped) ring.erase(ring.begin());
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

void Graphics::FillPolygon(std::span<const Vector2> points, Color color) {
    if (!Renderer() || color.a <= 0) return;
    const auto indices = Triangulate(points);
    if (indices.empty()) return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (Vector2 p : points) v.push_back(Vertex(p, c));
    SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(Renderer(), nullptr, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

void Graphics::FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, Color color) {
    if (!Renderer() || color.a <= 0 || radii.x <= 0 || radii.y <= 0) return;
    // Enough segments that the outline looks round at its size on screen.
    const int segments = std::clamp(static_cast<int>(std::max(radii.x, radii.y) * 0.75f), 16, 160);
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back(Vertex(center, c));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        v.push_back(Vertex(center + Rotate({radii.x * std::cos(t), radii.y * std::sin(t)}, rotationDegrees), c));
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    SDL_SetRenderDrawBlendMode(Renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(Renderer(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Graphics::DrawSprite(std::string_view path, const SpriteDraw& d) {
    if (!render_internal::RendererForSprites() || d.tint.a <= 0) return;
    // A quick test on the circle the quad turns within, before any other work.
    const float reach = std::hypot(std::max(std::abs(d.pivot.x), std::abs(1 - d.pivot.x)) * d.size.x,
                                   std::max(std::abs(d.pivot.y), std::abs(1 - d.pivot.y)) * d.size.y);
    if (d.position.x + reach < 0 || d.position.y + reach < 0 ||
        d.position.x - reach > static_cast<float>(render_internal::OutputWidth()) ||
        d.position.y - reach > static_cast<float>(render_internal::OutputHeight()))
        return;
    const auto quad = Corners(d);
    auto* image = render_internal::LoadSprite(path);
    if (!image) {
        const Color magenta{kMissingSpriteColor.r, kMissingSpriteColor.g, kMissingSpriteColor.b, d.tint.a};
        const Vector2 poly[4] = {quad[0], quad[1], quad[2], quad[3]};
        FillPolygon(poly, magenta);
        return;
    }
    // Sprites wholly off the screen cost nothing.
    float left = quad[0].x, right = quad[0].x, bottom = quad[0].y, top = quad[0].y;
    for (const Vector2& p : quad) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    if (right < 0 || top < 0 || left > static_cast<float>(render_internal::OutputWidth()) ||
        bottom > static_cast<float>(render_internal::OutputHeight()))
        return;
    SDL_Surface* target = render_internal::SoftwareTarget();
    SDL_Rect clip{};
    if (target) {
        if (!CurrentClip(target, clip)) return;
        // Only the sprite's own rows, so bands skip it cheaply.
        const int h = target->h;
        const int rowFirst = std::max(clip.y, static_cast<int>(std::floor(static_cast<float>(h) - top)) - 1);
        const int rowLast = std::min(clip.y + clip.h, static_cast<int>(std::ceil(static_cast<float>(h) - bottom)) + 1);
        if (rowFirst >= rowLast) return;
        clip.y = rowFirst;
        clip.h = rowLast - rowFirst;
        const float width = std::min(right, static_cast<float>(clip.x + clip.w)) - std::max(left, static_cast<float>(clip.x));
        g_pendingPixels += std::max(0.0f, width) * static_cast<float>(clip.h);
    }
    // The material's look, lerp(lerp(texel, grey, g) * tint, colouring, s) * impurity, is built
    // from up to three passes of plain blending that add up to exactly that:
    //   texel * tint * (1-g)(1-s) * imp      (normal blend)
    // + grey  * tint * g(1-s)     * imp      (added)
    // + white * colouring * s     * imp      (added, through the sprite's silhouette)
    float g = 0, s = 0;
    Color coloring{1, 1, 1, 1}, impurity{1, 1, 1, 1};
    if (const Material* m = d.material) {
        g = std::clamp(m->GetFloat(Material::kGrayscale), 0.0f, 1.0f);
        s = std::clamp(m->GetFloat(Material::kColoringStrength), 0.0f, 1.0f);
        coloring = m->GetColor(Material::kColoringColor);
        const float k = std::clamp(m->GetFloat(Material::kImpurityStrength), 0.0f, 1.0f);
        const Color ic = m->GetColor(Material::kImpurityColor);
        impurity = {1 + (ic.r - 1) * k, 1 + (ic.g - 1) * k, 1 + (ic.b - 1) * k, 1 + (ic.a - 1) * k};
    }
    const Color base = Mul(d.tint, impurity);
    struct Pass {
        render_internal::SpriteVariant variant;
        Color color;
        SDL_BlendMode blend;
    };
    const Pass passes[3] = {
        {render_internal::SpriteVariant::Normal, Scale(base, (1 - g) * (1 - s)), SDL_BLENDMODE_BLEND},
        {render_internal::SpriteVariant::Gray, Scale(base, g * (1 - s)), SDL_BLENDMODE_ADD},
        {render_internal::SpriteVariant::Silhouette,
         {coloring.r * impurity.r * s, coloring.g * impurity.g * s, coloring.b * impurity.b * s, base.a}, SDL_BLENDMODE_ADD},
    };
    for (int i = 0; i < 3; ++i) {
        const Pass& p = passes[i];
        // The first pass also lays down coverage, so it runs even when its colour is black.
        if (i > 0 && p.color.r <= 0 && p.color.g <= 0 && p.color.b <= 0) continue;
        if (g_spriteLog)
            if (const SDL_Surface* pixels = render_internal::SpriteSurface(*image, p.variant))
                g_spriteLog->push_back({pixels, d, ToSdl(p.color), p.blend});
        if (target) {
            if (const SDL_Surface* pixels = render_internal::SpriteSurface(*image, p.variant))
                Pending().push_back({pixels, image->opaque, d, ToSdl(p.color), p.blend, clip});
            continue;
        }
        SDL_Texture* t = render_internal::SpriteTexture(*image, p.variant);
        if (!t) continue;
        SDL_SetTextureBlendMode(t, p.blend);
        DrawCopy(t, d, ToSdl(p.color));
    }
}

} // namespace engine
