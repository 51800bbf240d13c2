#pragma once
// Draws the ParticleSystem on its object, in this renderer's sorting layer and order (so
// effects sort with the rest of the scene): each particle as the sprite, tinted by its
// colour and turned by its rotation, or without a sprite as a filled circle. A particle's
// size is its diameter in world units (a sprite's longer side; it keeps its proportions).
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleRenderer : public Renderer {
public:
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string path) { m_sprite = std::move(path); }
    void SetSprite(const SpriteAsset& asset) { m_sprite = asset.path; }
    // Multiplies every particle's colour.
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

    // Nothing without a ParticleSystem on the object (logged once per renderer).
    void Draw(const CameraView& view) override;

private:
    std::string m_sprite;
    Color m_color{1, 1, 1, 1};
    bool m_reportedMissing = false;
};

} // namespace engine
