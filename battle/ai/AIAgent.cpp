/*
 * Runs one computer side as a small state machine driven by Update. While a decision is pending, a
 * countdown leads to cast attempts; otherwise a gain in whole mana points, or full mana, starts a
 * think. Think lists the decisions, which also refreshes the blob, leaf and ground caches, has the
 * evaluators score them against those caches and draws one. ApplyDecision then places the circle
 * and starts the countdown. The circle, the pending flag and the failure count belong together and
 * are cleared together.
 */
#include "battle/ai/AIAgent.h"

#include "battle/sandbox/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/ai/DecisionEvaluator.h"
#include "battle/match/GameManager.h"
#include "battle/arena/GameLayers.h"
#include "battle/match/MatchMetagame.h"
#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace Tarvik {

namespace {
constexpr const char* kLeafTag = "Leaf";

// Equal up to a relative millionth, as the engine's float comparison goes.
bool Approximately(float a, float b) {
    // The tolerance grows with the values: near 10 it is about 0.00001, so 9.999995 counts as 10.
    // The tiny second term lets 0 equal 0, which the strict comparison would otherwise refuse.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       8.0f * std::numeric_limits<float>::denorm_min());
}

float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt(a.SqrLength() * b.SqrLength());
    // Written as a negated test so that a NaN length also ends here, along with a vector of no
    // length, before the division.
    if (!(lengths > 1e-15f)) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(engine::Vector2::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979f;
}
} // namespace

// [SECTION] authoring and state

bool AIAgent::SandboxRunning() { return Sandbox::instance() != nullptr; }

PlayerManager* AIAgent::Player() const {
    const GameManager* match = GameManager::Instance();
    return match ? match->GetPlayerManager(playerIndex) : nullptr;
}

float AIAgent::CurrentQuogPoints() const {
    const PlayerManager* player = Player();
    return player ? player->manaPoints() : 0.0f;
}

bool AIAgent::HasFullQuogPoints() const {
    const PlayerManager* player = Player();
    if (!player || !player->playerConfiguration) return false;
    return Approximately(player->manaPoints(), static_cast<float>(player->playerConfiguration->GetMaxManaPoints()));
}

void AIAgent::BuildEvaluatorsBySpell() {
    // Emptied first, so a rebuild after the list has changed keeps no evaluator that left it.
    m_decisionEvaluatorsBySpell.clear();
    for (const engine::Ref<DecisionEvaluator>& evaluator : m_decisionEvaluators)
        if (evaluator) m_decisionEvaluatorsBySpell[evaluator->Spell()] = evaluator;
}

void AIAgent::Start() { BuildEvaluatorsBySpell(); }

void AIAgent::OnDestroy() {
    // A circle left behind would go on selecting the side's units.
    if (m_pointerObject) engine::Destroy(m_pointerObject.Get());
}

// Leaves the countdown alone: once the pending flag is off, Update no longer waits for it and may
// think in the next frame.
void AIAgent::DropPendingDecision() {
    if (m_pointerObject) engine::Destroy(m_pointerObject.Get());
    m_pointerObject.Reset();
    m_shouldPendingDecision = false;
    m_failedCastAttempts = 0;
}

void AIAgent::Update() {
    if (SandboxRunning()) return;
    const GameManager* match = GameManager::Instance();
    // Leaving before the countdown is reduced freezes a pending cast during a pause; it resumes
    // with the time it had left.
    if (!match || match->gameIsPreparing() || match->gameHasEnded() || match->isPaused()) return;
    // Covers both an empty player list and an index past its end.
    PlayerManager* player = match->GetPlayerManager(playerIndex);
    if (!player) return;

    // Runs on below zero while nothing is pending; ApplyDecision sets it anew, so the leftover
    // value never shortens a wait.
    m_hasPendingDecision -= engine::Time::deltaTime();
    if (m_shouldPendingDecision) {
        if (m_hasPendingDecision >= 0) {
            // Followed during the wait too, so points earned meanwhile don't start a think
            // afterwards. If mana climbs from 3.2 to 4.1 while waiting, the next think needs 5 or
            // a full bar.
            m_lastQuogPoints = CurrentQuogPoints();
            return;
        }
        engine::GameObject* circle = m_pointerObject.Get();
        const bool cast = circle && player->CastSpell(m_pendingDecision.spellId, circle->transform().position(),
                                                      circle->transform().localScale().x);
        // A successful cast falls through to the mana check below in the same frame; a failed one
        // returns before it.
        if (cast) {
            DropPendingDecision();
        } else {
            ++m_failedCastAttempts;
            // A circle that holds none of the side's units (they moved off or died) cannot
            // cast by waiting: the agent thinks afresh instead of sitting on its mana.
            if (!circle || player->ActiveSpellQuogs.empty()) {
                DropPendingDecision();
            } else if (m_failedCastAttempts >= kMaxFailedCastAttempts) {
                U::Log("AI of player " + std::to_string(playerIndex) + " gives up casting " +
                                  std::string(engine::EnumName(m_pendingDecision.spellId)) + " after " +
                                  std::to_string(m_failedCastAttempts) + " failed attempts");
                DropPendingDecision();
            }
            m_hasPendingDecision = kCastRetryInterval;
            m_lastQuogPoints = CurrentQuogPoints();
            return;
        }
    }

    const float mana = CurrentQuogPoints();
    // Compares whole points: 3.98 to 4.03 starts a think, 4.03 to 4.6 doesn't. At full mana no
    // further point can be crossed, so the second test keeps the agent thinking each frame until a
    // decision is pending.
    if (std::floor(mana) > std::floor(m_lastQuogPoints) || HasFullQuogPoints())
        if (const std::optional<Decision> decision = Think()) ApplyDecision(*decision);
    m_lastQuogPoints = CurrentQuogPoints();
}

// [SECTION] thinking

std::vector<Decision> AIAgent::ComputePossibleDecisions() {
    PlayerManager* player = Player();
    if (!player) {
        m_blobs.clear();
        RefreshThinkCache();
        return {};
    }
    m_blobs = BlobCalculator::Compute(player);
    RefreshThinkCache();
    std::vector<Decision> decisions;
    for (const engine::Ref<DecisionEvaluator>& evaluator : m_decisionEvaluators) {
        // Two held spells and three blobs give 2 x 3 x 2 = 12 decisions.
        if (!evaluator || !player->HasSpell(evaluator->Spell())) continue;
        for (const std::shared_ptr<Blob>& blob : m_blobs) {
            decisions.emplace_back(blob, CastingSide::Left, evaluator->Spell());
            decisions.emplace_back(blob, CastingSide::Right, evaluator->Spell());
        }
    }
    return decisions;
}

std::optional<Decision> AIAgent::Think() {
    // Has to come before any Evaluate call, since it also renews the blobs, leaf positions and
    // ground angles that evaluators can read from the agent.
    std::vector<Decision> decisions = ComputePossibleDecisions();
    if (decisions.empty()) return std::nullopt;
    // Covers a call to Think before Start has built the map.
    if (m_decisionEvaluatorsBySpell.empty()) BuildEvaluatorsBySpell();

    const bool tutorialStep = MatchMetagame::Get().IsTutorialStepActive();
    float sum = 0;
    for (Decision& decision : decisions) {
        if (tutorialStep && decision.spellId == SpellID::Grow) continue;
        const auto it = m_decisionEvaluatorsBySpell.find(decision.spellId);
        float value = it != m_decisionEvaluatorsBySpell.end() && it->second ? it->second->Evaluate(*this, decision) : 0;
        if (std::isnan(value)) {
            U::LogWarning("AI of player " + std::to_string(playerIndex) + " scored " +
                                 std::string(engine::EnumName(decision.spellId)) + " as NaN; it counts as 0");
            value = 0;
        }
        // A negative score would make the running total below fall, and the draw relies on it only
        // rising.
        decision.AddScore(std::max(0.0f, value));
        sum += decision.score;
    }

    // An infinite total leaves nothing to draw: the first decision reaching it wins.
    const float r = std::isinf(sum) ? sum : engine::Random::Range(0.0f, sum);
    // Each decision owns a stretch of the total as long as its score. With scores 1, 3, 2 and r =
    // 3.5 the running total goes 1, 4, so the second decision is drawn.
    float running = 0;
    for (const Decision& decision : decisions) {
        running += decision.score;
        if (running >= r) return decision;
    }
    return std::nullopt;
}

void AIAgent::ApplyDecision(const Decision& decision) {
    PlayerManager* player = Player();
    if (!player) return;
    // The old circle must go before its reference is overwritten, or nothing here could remove it
    // any more.
    if (m_pointerObject) engine::Destroy(m_pointerObject.Get());
    player->beingCastedSpell = decision.spellId;
    // The spell's own rule for valid units is passed along, so the casting point can be chosen
    // with regard to the units the spell accepts.
    m_pointerObject = player->CreateSpellCircle(
        decision.spellId, decision.GetCastingPoint([player](const Quog& unit) { return player->SpellValidatesQuog(unit); }));
    m_hasPendingDecision = kCastRetryInterval;
    m_shouldPendingDecision = true;
    m_pendingDecision = decision;
    m_failedCastAttempts = 0;
}

// [SECTION] per-think caches

void AIAgent::RefreshThinkCache() {
    m_enemyBlobs = BlobCalculator::GetAllEnemyBlobs(playerIndex);
    m_leafXs.clear();
    for (const engine::GameObject* leaf : engine::World::Get().FindGameObjectsWithTag(kLeafTag)) {
        const float x = leaf->transform().position().x;
        // NaN has no place in an ascending order and would break both the sort and the binary
        // search in NearestLeafDistance.
        if (!std::isnan(x)) m_leafXs.push_back(x);
    }
    std::sort(m_leafXs.begin(), m_leafXs.end());
    // Keyed by unit address: units move between thinks, and the address of a dead unit may be
    // given to a new one.
    m_groundAngles.clear();
}

std::optional<float> AIAgent::NearestLeafDistance(float x) const {
    if (m_leafXs.empty()) return std::nullopt;
    // Only the two neighbours of x can be nearest. For leaves at -4, 1, 6 and x = 2 the search
    // stops at 6, distance 4; the one before it, 1, gives the answer 1.
    const auto above = std::lower_bound(m_leafXs.begin(), m_leafXs.end(), x);
    float best = std::numeric_limits<float>::infinity();
    if (above != m_leafXs.end()) best = std::fabs(*above - x);
    if (above != m_leafXs.begin()) best = std::min(best, std::fabs(*(above - 1) - x));
    return best;
}

float AIAgent::GroundAngleBelow(const Quog* unit) const {
    if (!unit) return 0.0f;
    const auto cached = m_groundAngles.find(unit);
    if (cached != m_groundAngles.end()) return cached->second;
    const engine::LayerMask terrain = engine::PhysicsLayers::MaskOf(engine::PhysicsLayers::NameToLayer(GameLayers::kTerrain));
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(unit->transform().position(), engine::Vector2::Down(),
                                                                engine::Physics2D::kInfinity, terrain);
    const float angle = hit ? AngleBetween(engine::Vector2::Up(), hit.normal) : 0.0f;
    // A ray that hit nothing is stored as 0 too, so it isn't cast again in this think.
    m_groundAngles.emplace(unit, angle);
    return angle;
}

} // namespace Tarvik
