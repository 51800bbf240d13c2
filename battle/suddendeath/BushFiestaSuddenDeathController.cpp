/*
 * Counts down in physics steps once the base class has set m_started, and calls CreateNewBush at
 * each zero. That picks a random terrain piece, then a random upper edge of its outline, and puts
 * a copy of the bush template at the edge's middle. The timer begins at 0, so the first try comes
 * on the first step after the start.
 */
#include "battle/suddendeath/BushFiestaSuddenDeathController.h"

#include <algorithm>
#include <limits>

#include "battle/arena/Arena.h"
#include "core/util/U.h"
#include "engine/anim/ScaleTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Tarvik {
namespace {

// Shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one. The
// square (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<engine::Vector2>& path) {
    float area = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const engine::Vector2 a = path[i], b = path[(i + 1) % path.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// The centre height of a template's polygon collider, in the copy's own frame.
float ColliderCentreY(engine::GameObject& copy) {
    auto* collider = copy.GetComponentInChildren<engine::PolygonCollider2D>(true);
    if (!collider) return 0;
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const engine::Vector2 point : collider->points()) {
        // The points go through world space because the collider may sit on a child with a
        // transform of its own.
        const engine::Vector2 p = copy.transform().InverseTransformPoint(collider->transform().TransformPoint(point));
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // Without points low stays above high, and the result is 0.
    return low <= high ? (low + high) * 0.5f : 0;
}

} // namespace

std::vector<BushFiestaSuddenDeathController::Segment>
BushFiestaSuddenDeathController::GetValidSegments(const std::vector<engine::Vector2>& path) {
    std::vector<Segment> segments;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vector2 a = path[i], b = path[i + 1];
        // Testing a.x < b.x first also keeps the divisor from being zero. (0,0) to (2,1) has slope
        // 0.5 and passes, (0,0) to (1,2) has slope 2 and fails; falling edges pass however steep
        // they are.
        if (a.x < b.x && (a.y - b.y) / (a.x - b.x) < 1) segments.push_back({a, b});
    }
    return segments;
}

void BushFiestaSuddenDeathController::FixedUpdate() {
    if (!m_started) return;
    m_nextBushTimer -= engine::Time::fixedDeltaTime();
    if (m_nextBushTimer > 0) return;
    // Reset before the try, so a failed one waits a full interval instead of repeating, and
    // logging, at each step.
    m_nextBushTimer = m_newBushTimer;
    CreateNewBush();
}

engine::GameObject* BushFiestaSuddenDeathController::CreateNewBush() {
    const Arena* arena = Arena::Instance();
    if (!arena || arena->m_allGrounds.empty() || m_bushTemplates.empty()) {
        U::LogError("Bush fiesta: no terrain piece or no bush template; no bush grows");
        return nullptr;
    }
    const auto& grounds = arena->m_allGrounds;
    // The index relies on the integer Range leaving out its upper bound.
    const auto& piece = grounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(grounds.size())))];
    auto* collider = piece ? piece->gameObject()->GetComponent<engine::PolygonCollider2D>() : nullptr;
    if (!collider) {
        U::LogError("Bush fiesta: the terrain piece has no polygon collider; no bush grows");
        return nullptr;
    }
    if (collider->pathCount() != 1) U::LogWarning("Path count is not 1 as expected!");
    std::vector<engine::Vector2> path = collider->GetPath(0);
    // The segment test reads clockwise outlines; counter-clockwise ones are turned round.
    if (SignedArea(path) > 0) std::reverse(path.begin(), path.end());
    const std::vector<Segment> segments = GetValidSegments(path);
    if (segments.empty()) {
        U::LogWarning("Bush fiesta: " + piece->gameObject()->name() + " has no upper edge for a bush");
        return nullptr;
    }
    const Segment& segment = segments[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(segments.size())))];
    // Path points are in the collider's own frame, so the middle is converted to world space.
    const engine::Vector2 middle = collider->transform().TransformPoint(segment.A + (segment.B - segment.A) / 2);

    engine::GameObject* bush = engine::Resources::Instantiate(m_bushTemplates.front());
    if (!bush) return nullptr;
    // Lowered by half of the collider's centre height: a centre at 0.6 puts the object 0.3 below
    // the edge's middle.
    bush->transform().SetPosition(middle - engine::Vector2{0, ColliderCentreY(*bush) / 2});
    bush->transform().SetDepth(0);
    bush->transform().SetRotation(0);

    // The bush grows to its own template size: the curve's last key is set to it.
    std::vector<engine::Keyframe> keys = bushScaleAnimationCurve.Keys();
    if (!keys.empty()) {
        keys.back().value = bush->transform().localScale().x;
        bushScaleAnimationCurve = engine::Curve(std::move(keys));
    }
    auto* tween = bush->AddComponent<engine::ScaleTween>(engine::ScaleTweenMode::FromTo);
    tween->curve = bushScaleAnimationCurve;
    // Going from 0 to 1 makes the curve's value the scale itself, which is why the last key can
    // hold the template size.
    tween->from = {0, 0};
    tween->to = {1, 1};
    tween->Play();
    return bush;
}

} // namespace Tarvik
