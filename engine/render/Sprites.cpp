/*
 * Loads sprite files into a process-wide cache and derives from each image what drawing needs.
 * LoadSprite fills the cache, one entry per requested path; SpriteSurface makes grey and
 * silhouette copies in memory on first use, and SpriteTexture turns a surface into a texture of
 * the current renderer, again on first use. Surfaces last until ClearCache, while textures are
 * tied to a renderer generation and are rebuilt from the surfaces when it changes. The pixel code
 * here counts on 32-bit ARGB with alpha in the top byte.
 */
#include "engine/render/Sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace render_internal {
namespace {
// Nulling the pointers lets it be called again on the same image without a double free.
void FreeSurfaces(SpriteImage& image) {
    for (SDL_Surface* s : {image.surface, image.graySurface, image.silhouetteSurface})
        if (s) SDL_FreeSurface(s);
    image.surface = image.graySurface = image.silhouetteSurface = nullptr;
}

SDL_Rect OpaqueBounds(const SDL_Surface* s) {
    // The bounds start inside out, so the first pixel with nonzero alpha sets all four. Pixels in
    // columns 2 to 4 of row 1 alone give {2, 1, 3, 1}; a fully transparent image leaves x1 at -1
    // and gives an empty rectangle.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct Cache {
    std::map<std::string, std::unique_ptr<SpriteImage>, std::less<>> images;
    ~Cache() {
        for (auto& [path, image] : images) FreeSurfaces(*image);
    }
};
Cache& C() {
    static Cache c;
    return c;
}

std::filesystem::path Resolve(std::string_view path) {
    std::filesystem::path p(path);
    if (p.is_absolute() && std::filesystem::exists(p)) return p;
    const auto base = Resources::DataDir() / p;
    if (p.has_extension() && std::filesystem::exists(base)) return base;
    for (const char* ext : {".png", ".svg"}) {
        auto candidate = base;
        // Appends rather than replaces: "a.b" is tried as "a.b.png", then "a.b.svg".
        candidate += ext;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

SDL_Surface* LoadArgb(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    // One pixel format for every file, because the loops here read pixels as Uint32. A failed
    // conversion gives null like a failed load.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// A copy of the sprite's pixels with each colour replaced by `recolour(r, g, b)`.
template <class F>
SDL_Surface* Recoloured(const SDL_Surface* src, F recolour) {
    SDL_Surface* out = SDL_ConvertSurface(const_cast<SDL_Surface*>(src), src->format, 0);
    if (!out) return nullptr;
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 rgb = recolour((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
            row[x] = (p & 0xff000000u) | rgb;
        }
    }
    return out;
}

SDL_Texture* MakeTexture(const SDL_Surface* surface) {
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(Renderer(), const_cast<SDL_Surface*>(surface)) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
} // namespace

SpriteImage* LoadSprite(std::string_view path) {
    Cache& c = C();
    // Failures are cached too, as an entry with no surface, so a missing file is searched for and
    // logged once per path until ClearCache.
    if (auto it = c.images.find(path); it != c.images.end()) return it->second->surface ? it->second.get() : nullptr;
    auto image = std::make_unique<SpriteImage>();
    const auto file = Resolve(path);
    if (file.empty()) {
        Log::Error("Sprite not found: '" + std::string(path) + "' (looked in " + Resources::DataDir().string() + ")");
    } else if (!(image->surface = LoadArgb(file))) {
        Log::Error("Sprite cannot be read: " + file.string() + " (" + IMG_GetError() + ")");
    } else {
        image->opaque = OpaqueBounds(image->surface);
    }
    SpriteImage* raw = image->surface ? image.get() : nullptr;
    c.images.emplace(std::string(path), std::move(image));
    return raw;
}

const SDL_Surface* SpriteSurface(SpriteImage& image, SpriteVariant variant) {
    if (!image.surface) return nullptr;
    switch (variant) {
    case SpriteVariant::Normal: return image.surface;
    case SpriteVariant::Gray:
        // A copy that could not be made leaves null, and the next request tries again.
        if (!image.graySurface)
            image.graySurface = Recoloured(image.surface, [](Uint32 r, Uint32 g, Uint32 b) {
                // The weights add up to 256, so the shift brings the sum back to 0..255: white
                // stays 255, pure red becomes 53.
                const Uint32 l = (r * 54 + g * 183 + b * 19) >> 8; // Rec. 709 weights
                return (l << 16) | (l << 8) | l;
            });
        return image.graySurface;
    case SpriteVariant::Silhouette:
        if (!image.silhouetteSurface)
            image.silhouetteSurface = Recoloured(image.surface, [](Uint32, Uint32, Uint32) { return 0xffffffu; });
        return image.silhouetteSurface;
    }
    return nullptr;
}

SDL_Texture* SpriteTexture(SpriteImage& image, SpriteVariant variant) {
    if (!Renderer() || !image.surface) return nullptr;
    if (image.generation != Generation()) {
        // The renderer that made these destroyed them with itself.
        image.texture = image.gray = image.silhouette = nullptr;
        image.generation = Generation();
    }
    SDL_Texture** slot = variant == SpriteVariant::Gray         ? &image.gray
                         : variant == SpriteVariant::Silhouette ? &image.silhouette
                                                                : &image.texture;
    if (!*slot) *slot = MakeTexture(SpriteSurface(image, variant));
    return *slot;
}

void DropSpriteTextures() {
    for (auto& [path, image] : C().images) {
        // Textures of an earlier generation went with their renderer, and destroying them again
        // would be an error; their pointers are only forgotten.
        if (image->generation == Generation()) {
            for (SDL_Texture* t : {image->texture, image->gray, image->silhouette})
                if (t) SDL_DestroyTexture(t);
        }
        image->texture = image->gray = image->silhouette = nullptr;
        image->generation = -1;
    }
}

SDL_Surface* NewArgbSurface(int width, int height) {
    // Sizes below 1 are raised to 1, and the surface starts fully transparent. The caller frees
    // it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Blends src over dst with its top left corner at (ox, oy); what falls outside dst is skipped, so
// negative offsets are allowed. Both surfaces must be 32-bit ARGB with straight alpha.
void CompositeOver(SDL_Surface* dst, const SDL_Surface* src, int ox, int oy) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = oy + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = ox + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 s = srow[sx];
            const float sa = static_cast<float>(s >> 24) / 255.0f;
            // Skipping clear pixels also keeps oa above zero for the division below.
            if (sa <= 0) continue;
            const Uint32 d = drow[dx];
            const float da = static_cast<float>(d >> 24) / 255.0f;
            const float oa = sa + da * (1 - sa);
            auto channel = [&](int shift) {
                const float sc = static_cast<float>((s >> shift) & 0xff);
                const float dc = static_cast<float>((d >> shift) & 0xff);
                // White at alpha 128 over opaque black: oa is 1 and 255 * 128/255 gives 128. Over
                // a clear pixel oa equals sa, so the source colour comes through unchanged.
                return static_cast<Uint32>((sc * sa + dc * da * (1 - sa)) / oa + 0.5f) & 0xff;
            };
            drow[dx] = (static_cast<Uint32>(oa * 255.0f + 0.5f) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
}

} // namespace render_internal

bool Sprites::Exists(std::string_view path) { return render_internal::LoadSprite(path) != nullptr; }

Vector2 Sprites::PixelSize(std::string_view path) {
    const auto* image = render_internal::LoadSprite(path);
    return image ? Vector2{static_cast<float>(image->surface->w), static_cast<float>(image->surface->h)} : Vector2{};
}

void Sprites::ClearCache() {
    auto& images = render_internal::C().images;
    // Textures go first, while the entries that point to them still exist. Once the map is
    // cleared, pointers obtained earlier from LoadSprite and SpriteSurface are dangling.
    render_internal::DropSpriteTextures();
    for (auto& [path, image] : images) render_internal::FreeSurfaces(*image);
    images.clear();
}

} // namespace engine
