#pragma once
// A sprite placed by its transform: centred on its pivot, turned and scaled with the object.
#include <memory>
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string path) { m_sprite = std::move(path); }
    void SetSprite(const SpriteAsset& asset) { m_sprite = asset.path; }

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    // Size in world units before the object's scale; zero means the sprite's natural size
    // (pixels / Sprites::kPixelsPerUnit; one unit square for a missing sprite).
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 s) { m_size = s; }
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) { m_pivot = p; }
    // The size actually drawn, before the object's scale.
    Vector2 DrawnSize() const;

    // Shared: every renderer holding the same material shows its changes.
    const std::shared_ptr<Material>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

    void Draw(const CameraView& view) override;

private:
    std::string m_sprite;
    Color m_color{1, 1, 1, 1};
    bool m_flipX = false;
    bool m_flipY = false;
    Vector2 m_size{};
    Vector2 m_pivot{0.5f, 0.5f};
    std::shared_ptr<Material> m_material;
};

} // namespace engine
