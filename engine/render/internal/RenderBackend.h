#pragma once
// The SDL side of the renderer, shared by the render and input .cpp files only: game code
// never sees these types.
#include <SDL.h>

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Graphics.h"

namespace engine::render_internal {

// Null while no display is open. Sprites drawn into the software surface are queued: asking
// for the renderer lands them first, so every SDL call sees them in order.
SDL_Renderer* Renderer();
// The renderer without landing the queued sprites (the sprite path itself).
SDL_Renderer* RendererForSprites();
// Lands the queued sprites now (before the frame is read or shown).
void FlushSprites();
// While set, every sprite pass drawn is noted here too (benchmarks replay them through SDL).
struct SpriteRecord {
    const SDL_Surface* surface;
    SpriteDraw draw;
    SDL_Color color;
    SDL_BlendMode blend;
};
void SetSpriteLog(std::vector<SpriteRecord>* log);
SDL_Window* Window();
// Bumped whenever the SDL renderer is replaced: textures made under an older one are gone.
long Generation();
int OutputWidth();
int OutputHeight();
// The offscreen surface the software renderer draws into (headless only, else null): sprites
// are drawn straight into it, without SDL's per-copy scratch surfaces.
SDL_Surface* SoftwareTarget();

// Our screen points have their origin at the bottom-left with y up; SDL's at the top-left.
inline SDL_FPoint ToSdl(Vector2 screen) { return {screen.x, static_cast<float>(OutputHeight()) - screen.y}; }

inline Uint8 ToByte(float channel) {
    const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<Uint8>(c * 255.0f + 0.5f);
}
inline SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// A loaded sprite: its pixels on the CPU (ARGB8888) and textures made from them on demand.
struct SpriteImage {
    SDL_Surface* surface = nullptr; // null for a missing sprite
    SDL_Surface* graySurface = nullptr;       // made on first use, like the textures
    SDL_Surface* silhouetteSurface = nullptr;
    SDL_Rect opaque{0, 0, 0, 0}; // the smallest rectangle holding every texel with some alpha
    SDL_Texture* texture = nullptr;
    SDL_Texture* gray = nullptr;       // luminance, same alpha
    SDL_Texture* silhouette = nullptr; // white, same alpha
    long generation = -1;
};
enum class SpriteVariant { Normal, Gray, Silhouette };

// Loads (once) the sprite at a resource path; a missing one logs once and answers null.
SpriteImage* LoadSprite(std::string_view path);
// A texture of the sprite for the current renderer; null without a display.
SDL_Texture* SpriteTexture(SpriteImage& image, SpriteVariant variant);
// The sprite's pixels in that variant (ARGB8888); null for a missing sprite.
const SDL_Surface* SpriteSurface(SpriteImage& image, SpriteVariant variant);
// Forgets every texture (the renderer that owned them is going away or gone).
void DropSpriteTextures();

// Blends `src` over `dst` at (x, y) with straight alpha (SDL's own blit darkens edges drawn
// onto transparent pixels). Both surfaces are ARGB8888.
void CompositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);
SDL_Surface* NewArgbSurface(int width, int height);

// Draws a whole texture on the quad a SpriteDraw describes (its tint and material unused),
// modulated by `color`.
void DrawTexturedQuad(SDL_Texture* texture, const SpriteDraw& draw, SDL_Color color);

// Hooks for the debug interface, which lives beside the renderer.
void DebugGuiAttach();
void DebugGuiDetach();
void DebugGuiProcessEvent(const SDL_Event& event);
// A press at this window point (points from the top-left) belongs to a debug window.
bool DebugGuiWantsPointerAt(float x, float y);
void DebugGuiRender();

} // namespace engine::render_internal
