#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {
using render_internal::Renderer;
using render_internal::ToSdl;

SDL_Vertex Vertex(Vector2 screen, SDL_Color c, SDL_FPoint uv = {0, 0}) { return {ToSdl(screen), c, uv}; }

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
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
    return {d.position + Rotate(lo, d.rotation), d.position + Rotate({hi.x, lo.y}, d.rotation),
            d.position + Rotate(hi, d.rotation), d.position + Rotate({lo.x, hi.y}, d.rotation)};
}

// Copies a whole texture with its pivot at the draw's position; an unturned copy lands on
// whole pixels exactly.
void DrawCopy(SDL_Texture* texture, const SpriteDraw& d, SDL_Color color) {
    const float h = static_cast<float>(render_internal::OutputHeight());
    const SDL_FRect dst{d.position.x - d.pivot.x * d.size.x, h - d.position.y - (1 - d.pivot.y) * d.size.y, d.size.x, d.size.y};
    const SDL_FPoint centre{d.pivot.x * d.size.x, (1 - d.pivot.y) * d.size.y};
    const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // SDL turns clockwise on its y-down screen; ours is counter-clockwise with y up.
    SDL_RenderCopyExF(Renderer(), texture, nullptr, &dst, -d.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
} // namespace

namespace render_internal {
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
    if (!Renderer() || d.tint.a <= 0) return;
    const auto quad = Corners(d);
    auto* image = render_internal::LoadSprite(path);
    if (!image) {
        const Color magenta{kMissingSpriteColor.r, kMissingSpriteColor.g, kMissingSpriteColor.b, d.tint.a};
        const Vector2 poly[4] = {quad[0], quad[1], quad[2], quad[3]};
        FillPolygon(poly, magenta);
        return;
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
        SDL_Texture* t = render_internal::SpriteTexture(*image, p.variant);
        if (!t) continue;
        SDL_SetTextureBlendMode(t, p.blend);
        DrawCopy(t, d, ToSdl(p.color));
    }
}

} // namespace engine
