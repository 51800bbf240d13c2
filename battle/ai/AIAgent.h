#pragma once
// The opponent AI of one computer side. Whenever its mana crosses a whole point (or stays
// full) it groups its units into blobs, scores every (blob, side, spell) decision with the
// spell's evaluator and draws one weighted by score; it then shows the spell circle at the
// chosen unit and casts there one second later, retrying every second while the cast fails
// and its circle still holds a unit.
//
// [SECTION] authoring and state  [SECTION] thinking  [SECTION] per-think caches
#include <map>
#include <optional>
#include <vector>

#include "battle/ai/BlobCalculator.h"
#include "battle/ai/Decision.h"
#include "battle/match/AIBehaviour.h"
#include "core/catalogues/SpellID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class DecisionEvaluator;
class PlayerManager;
class Quog;

class AIAgent : public engine::Component {
public:
    static constexpr float kCastRetryInterval = 1.0f;
    // A pending cast whose circle holds none of the side's units is dropped at its next
    // attempt. One that holds units but keeps failing (the spell costs more mana than the side
    // can hold or earn) would freeze the agent for the rest of the match: after this many
    // failed attempts in a row (~20 s at one try a second: room to save up a full 10 points at
    // the default 1.4 s a point) the decision is dropped too. Either way the circle is removed
    // and the agent thinks afresh.
    static constexpr int kMaxFailedCastAttempts = 20;

    // [SECTION] authoring and state
    // One per spell the agent knows, in authoring order.
    std::vector<engine::Ref<DecisionEvaluator>> m_decisionEvaluators;
    // Built from the list at start; a later evaluator of a spell replaces an earlier one.
    std::map<SpellID, engine::Ref<DecisionEvaluator>> m_decisionEvaluatorsBySpell;
    BlobCalculator::BlobList m_blobs; // of the last think
    float m_lastQuogPoints = 0;
    engine::Ref<engine::GameObject> m_pointerObject; // the pending decision's circle
    // Despite the name, the countdown in seconds to the next cast attempt.
    float m_hasPendingDecision = 0;
    bool m_shouldPendingDecision = false;
    Decision m_pendingDecision;
    int playerIndex = 0;
    AIBehaviour behaviour = AIBehaviour::Aggressive;

    // The side's mana; 0 without a match controller or without that side.
    float CurrentQuogPoints() const;
    // The mana equals the side's maximum, up to float rounding.
    bool HasFullQuogPoints() const;
    PlayerManager* Player() const;
    int failedCastAttempts() const { return m_failedCastAttempts; }
    void BuildEvaluatorsBySpell();
    // The developer sandbox runs: agents stand still there.
    static bool SandboxRunning();

    // [SECTION] thinking
    // The drawn decision (a NaN score counts as 0); none without decisions.
    std::optional<Decision> Think();
    void ApplyDecision(const Decision& decision);
    // Regroups the side (kept in m_blobs), refreshes the per-think caches, then for each
    // evaluator in list order whose spell the side holds, for each blob: Left, then Right.
    std::vector<Decision> ComputePossibleDecisions();

    // [SECTION] per-think caches: taken once per think, since nothing moves while it runs.
    void RefreshThinkCache();
    // BlobCalculator::GetAllEnemyBlobs of the side, as of the last think.
    const BlobCalculator::BlobList& EnemyBlobs() const { return m_enemyBlobs; }
    // The smallest |x distance| from `x` to an object tagged "Leaf"; none without leaves.
    std::optional<float> NearestLeafDistance(float x) const;
    // Degrees between up and the terrain normal straight below the unit (ray without length
    // limit against "Terrain"); 0 when the ray hits nothing or there is no unit. Cast once
    // per unit per think.
    float GroundAngleBelow(const Quog* unit) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DropPendingDecision();

    int m_failedCastAttempts = 0;
    BlobCalculator::BlobList m_enemyBlobs;
    std::vector<float> m_leafXs; // ascending
    mutable std::map<const Quog*, float> m_groundAngles;
};

} // namespace Tarvik
