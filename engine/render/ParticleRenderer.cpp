/*
 * Finds the ParticleSystem on the same object and issues one Graphics call for each particle that
 * would show. Pixel scale and sprite proportions are worked out once before the loop; inside it,
 * each particle is taken to world space, tinted by the renderer's colour and projected through the
 * view.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprites.h"

namespace engine {

void ParticleRenderer::Draw(const CameraView& view) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system) {
        if (!m_reportedMissing) Log::Warning("ParticleRenderer on " + name() + " has no ParticleSystem to draw");
        m_reportedMissing = true;
        return;
    }
    const float ppu = view.PixelsPerUnit();
    // A sprite keeps its proportions, its longer side the particle's size.
    Vector2 shape{1, 1};
    if (!m_sprite.empty()) {
        const Vector2 px = Sprites::PixelSize(m_sprite);
        // Dividing by the longer side makes that side 1: a 64 by 32 sprite gives {1, 0.5}, so a
        // diameter of 40 draws 40 by 20. An unknown size leaves the square.
        if (px.x > 0 && px.y > 0) shape = px / std::max(px.x, px.y);
    }
    for (const Particle& local : system->particles()) {
        const Particle p = system->ToWorld(local);
        const Color c{p.color.r * m_color.r, p.color.g * m_color.g, p.color.b * m_color.b, p.color.a * m_color.a};
        const float diameter = p.size * ppu;
        if (c.a <= 0 || diameter <= 0) continue;
        const Vector2 at = view.WorldToScreen(p.position);
        if (m_sprite.empty()) {
            Graphics::FillEllipse(at, {diameter / 2, diameter / 2}, 0, c);
            continue;
        }
        SpriteDraw d;
        d.position = at;
        d.size = shape * diameter;
        d.rotation = p.rotation - view.rotation;
        d.tint = c;
        Graphics::DrawSprite(m_sprite, d);
    }
}

} // namespace engine
