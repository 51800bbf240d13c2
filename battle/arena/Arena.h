#pragma once
// The battlefield of a match: the ground shapes and their colliders, the start spots, the
// physics settings and the camera margins. One per battle scene: the first arena is kept,
// any later one destroys its own object, and destroying the kept one clears `Instance`.
// Arenas are built from templates registered per resource path (see ArenaTemplates.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/ArenaBase.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ShapeRenderers.h"

namespace Tarvik {

class Arena : public ArenaBase {
public:
    // Authoring fields, set by the template builder.
    engine::Ref<engine::GameObject> m_startingSpotsTransform;
    // An alternative set for two players; may be absent and is not used for placement.
    engine::Ref<engine::GameObject> m_startingSpotsTransformTwoPlayer;
    std::string m_arenaID;
    float m_auxBottomCamLimitThreshold = 0;
    float m_auxTopCamLimitThreshold = 0;
    float m_auxRightCamLimitThreshold = 0;
    float m_auxLeftCamLimitThreshold = 0;
    engine::Color m_leavesColor{1, 1, 1, 1};
    engine::Vector2 m_gravity{0, -9.81f};
    // May be absent: the grounds then keep their own material.
    std::shared_ptr<engine::PhysicsMaterial2D> m_physicsMaterial;
    std::vector<engine::Ref<engine::PolygonCollider2D>> m_colliders;
    // A ground shape is a filled polygon among the descendants.
    std::vector<engine::Ref<engine::PolygonRenderer>> m_allGrounds;
    std::vector<engine::Ref<engine::PolygonCollider2D>> m_allGroundColliders;

    // The kept arena of the scene; null when there is none.
    static Arena* Instance() { return s_instance.Get(); }

    // Gathers the three collections from the descendants, as authoring does once.
    void CollectShapes();

    // A new list of the start spots: every descendant of the spots parent, depth first,
    // without the parent itself. Empty when there is no parent.
    std::vector<engine::Transform*> Spots() const;
    // The two-player spots, or none when that set is absent.
    std::optional<std::vector<engine::Transform*>> Spots2P() const;
    // The smallest box around every point of every path of the colliders, in each collider's
    // own coordinates (arenas are authored at identity transforms). An empty box at the
    // origin when there is no point.
    engine::Bounds2D ComputeArenaBounds() const;

    const std::string& ArenaID() const { return m_arenaID; }
    engine::Color leavesColor() const { return m_leavesColor; }
    float AuxiliarBottomCamLimitThreshold() const { return m_auxBottomCamLimitThreshold; }
    float AuxiliarTopCamLimitThreshold() const { return m_auxTopCamLimitThreshold; }
    float AuxiliarRightCamLimitThreshold() const { return m_auxRightCamLimitThreshold; }
    float AuxiliarLeftCamLimitThreshold() const { return m_auxLeftCamLimitThreshold; }

protected:
    void Awake() override;
    // Applies the gravity and the ground material when the kept arena first runs.
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Arena> s_instance;
};

} // namespace Tarvik
