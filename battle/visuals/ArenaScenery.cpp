/*
 * Dresses an arena by hanging sprite objects under it, placed from the outlines of its ground
 * shapes. TopEdges picks the edges that face up; the grass pass lines each with lip tiles and
 * scattered tufts, and the backdrop pass uses the same test to find the height at which the hills
 * stand. Decorate runs both and reads the arena's grounds and colliders, so these must be
 * collected before it is called. The scatter comes from a hash of a per-ground seed and a running
 * count.
 */
#include "battle/visuals/ArenaScenery.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <string>

#include "battle/arena/Arena.h"
#include "battle/camera/ParallaxCameraFollow.h"
#include "battle/visuals/BattleSorting.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik {
namespace {

using engine::Vector2;

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// The grass lip: 128 x 48 pixels with its top outline 12 pixels from the top.
constexpr float kLipHeight = 0.42f;
// The outline sits 12 of 48 pixels below the top, so 36 / 48 = 0.75 puts the pivot on it: of the
// 0.42 height, 0.315 lies below the edge and 0.105 above.
constexpr float kLipPivotY = 36.0f / 48.0f;
constexpr float kLipTile = 1.1f;
constexpr float kLipOverlap = 0.06f;
constexpr float kTuftSpacing = 1.9f;
constexpr float kBackdropMargin = 40;

// Shoelace sum, positive for counter-clockwise outlines: the square (0,0), (1,0), (1,1), (0,1)
// gives 1, and listed backwards -1.
float SignedArea(const std::vector<Vector2>& outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// A fixed scatter from the position alone.
uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

engine::SpriteRenderer* AddSprite(engine::Transform& parent, const std::string& name, const std::string& path,
                                  std::string_view layer, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(path);
    renderer->SetSortingLayerName(std::string(layer));
    renderer->SetSortingOrder(order);
    return renderer;
}

void AddGrass(engine::Transform& ground, const std::vector<Vector2>& outline, uint32_t seed) {
    engine::GameObject* holder = engine::GameObject::Create("Grass");
    holder->transform().SetParent(&ground, false);
    uint32_t count = 0;
    for (const ArenaScenery::Edge& edge : ArenaScenery::TopEdges(outline)) {
        const Vector2 d = edge.right - edge.left;
        const float length = d.Length();
        if (length <= 0) continue;
        const Vector2 dir = d / length;
        const float angle = std::atan2(d.y, d.x) * kRadToDeg;
        // Rounds to whole tiles, which are then stretched to fill the edge: length 3.0 gives
        // lround(2.73) = 3 tiles of 1.0. The max keeps one tile on very short edges and avoids a
        // division by zero below.
        const int tiles = std::max(1, static_cast<int>(std::lround(length / kLipTile)));
        const float tile = length / static_cast<float>(tiles);
        for (int i = 0; i < tiles; ++i) {
            engine::SpriteRenderer* lip = AddSprite(holder->transform(), "Lip", "Sprites/Scenery/TerrainEdge",
                                                    BattleSorting::kTerrain, 1);
            // Widened at both ends and started 0.06 early, so neighbouring lips cover each other
            // by 0.12 and no gap shows where they meet.
            lip->SetSize({tile + 2 * kLipOverlap, kLipHeight});
            lip->SetPivot({0, kLipPivotY});
            lip->transform().SetLocalPosition(edge.left + dir * (tile * static_cast<float>(i) - kLipOverlap));
            lip->transform().SetLocalRotation(angle);
        }
        // Candidates start 0.6 in and stop 0.3 before the end: length 3.0 gives 0.6 and 2.5, and
        // an edge shorter than 0.9 gets none.
        for (float at = 0.6f; at < length - 0.3f; at += kTuftSpacing) {
            // The count rises for skipped candidates too and runs on across edges, so a ground
            // does not repeat its pattern on each edge.
            const uint32_t h = Hash(seed, count++);
            if (h % 3 == 0) continue;
            const bool big = (h >> 4) % 2 == 0;
            const float jitter = static_cast<float>((h >> 8) % 100) / 100.0f * 0.8f;
            // The cap keeps a shifted tuft on the edge: at 2.5 with a shift of 0.5 on length 3.0
            // it lands at 2.8, not 3.0.
            const float t = std::min(length - 0.2f, at + jitter);
            engine::SpriteRenderer* tuft = AddSprite(
                holder->transform(), "Tuft", big ? "Sprites/Scenery/GrassTuftA" : "Sprites/Scenery/GrassTuftB",
                BattleSorting::kTerrain, 2);
            tuft->SetSize(big ? Vector2{0.5f, 0.38f} : Vector2{0.36f, 0.3f});
            tuft->SetPivot({0.5f, 0});
            tuft->SetFlipX((h >> 12) % 2 == 0);
            tuft->transform().SetLocalPosition(edge.left + dir * t + Vector2{0, 0.02f});
            tuft->transform().SetLocalRotation(angle);
        }
    }
}

void AddBackdrop(Arena& arena) {
    const engine::Bounds2D bounds = arena.ComputeArenaBounds();
    const Vector2 size = bounds.size();
    if (size.x <= 0 || size.y <= 0) return;
    // The hills rise from the mean height of the walkable surface.
    float weighted = 0, total = 0, lowest = bounds.max.y;
    for (const auto& collider : arena.m_colliders) {
        if (!collider) continue;
        for (const ArenaScenery::Edge& edge : ArenaScenery::TopEdges(collider->points())) {
            const float length = (edge.right - edge.left).Length();
            // Heights count by edge length: 6 units at height 1 and 2 units at height 3 give (6 +
            // 6) / 8 = 1.5.
            weighted += (edge.left.y + edge.right.y) * 0.5f * length;
            total += length;
            lowest = std::min({lowest, edge.left.y, edge.right.y});
        }
    }
    // Without an upward edge the total is 0, so the middle of the bounds stands in.
    const float surface = total > 0 ? weighted / total : bounds.center().y;

    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    backdrop->transform().SetParent(&arena.transform(), false);
    // Each layer follows the camera by its own share of the camera's motion.
    const auto layer = [&backdrop](const char* name, float parallax) -> engine::Transform& {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&backdrop->transform(), false);
        go->AddComponent<ParallaxCameraFollow>()->m_parallaxFactor = parallax;
        return go->transform();
    };
    engine::SpriteRenderer* sky = AddSprite(layer("SkyLayer", ArenaScenery::kSkyParallax), "Sky", "Sprites/Scenery/Sky",
                                            BattleSorting::kBackground, 0);
    sky->SetSize({size.x + 2 * kBackdropMargin, size.y + 2 * kBackdropMargin});
    sky->transform().SetLocalPosition(bounds.center());

    const float left = bounds.min.x - kBackdropMargin, right = bounds.max.x + kBackdropMargin;
    const auto row = [&](const char* name, float parallax, const char* path, Vector2 tileSize, float base, int order,
                         float shift) {
        engine::Transform& holder = layer(name, parallax);
        // Steps slightly less than a tile so neighbours overlap by 0.02; a shift starts the row
        // further left, which keeps the left side covered.
        for (float x = left - shift; x < right; x += tileSize.x - 0.02f) {
            engine::SpriteRenderer* hill = AddSprite(holder, "Hills", path, BattleSorting::kBackground, order);
            hill->SetSize(tileSize);
            hill->SetPivot({0, 0});
            hill->transform().SetLocalPosition({x, base});
        }
    };
    // Solid to the bottom, so they reach down past the lowest dip of the ground.
    const float base = std::min(lowest, surface) - 2.0f;
    // Heights are measured from base so that the tops land at a fixed offset: surface 1.5 and
    // lowest -1 give base -3, a far height of 9 and a top at 6, which is surface + 4.5.
    row("HillsFarLayer", ArenaScenery::kFarHillsParallax, "Sprites/Scenery/HillsFar", {19.2f, surface + 4.5f - base},
        base, 1, 0);
    row("HillsNearLayer", ArenaScenery::kNearHillsParallax, "Sprites/Scenery/HillsNear", {14.4f, surface + 2.0f - base},
        base, 2, 5.3f);
}

} // namespace

std::vector<ArenaScenery::Edge> ArenaScenery::TopEdges(const std::vector<Vector2>& outline) {
    std::vector<Edge> edges;
    if (outline.size() < 3) return edges;
    const float winding = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 d = b - a;
        const float length = d.Length();
        if (length <= 0) continue;
        // Counter-clockwise outlines have the outside on the right of each edge.
        const Vector2 outward = Vector2{d.y, -d.x} * (winding / length);
        // The limit of 0.55 admits slopes up to about 56 degrees from level; walls and undersides
        // drop out.
        if (outward.y < kMinUpward) continue;
        edges.push_back(a.x <= b.x ? Edge{a, b} : Edge{b, a});
    }
    return edges;
}

void ArenaScenery::Decorate(Arena& arena) {
    uint32_t seed = 1;
    for (const auto& ground : arena.m_allGrounds) {
        if (!ground) continue;
        // Each ground takes its own seed, so two grounds with the same outline still get different
        // tufts.
        AddGrass(ground->transform(), ground->points(), seed++);
    }
    AddBackdrop(arena);
}

} // namespace Tarvik
