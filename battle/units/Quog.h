#pragma once
// The battle unit: one creature body owned by one side. It holds the size, the health meter
// whose fills make it grow or give birth, the eating of enemy units with the shrink
// accounting, infection, takeover by another side, subdivision, freezing, the tower and
// mirror moves and death below the arena.
//
// The unit has no per-frame or per-step callback of its own: its side calls QuogUpdate and
// QuogFixedStep, so the match controller sets the order in which sides and units run.
//
// [SECTION] records and queries  [SECTION] life operations  [SECTION] per-step work
#include <array>
#include <optional>

#include "core/catalogues/SpellID.h"
#include "battle/units/QuogPhysics.h"
#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogVisualInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
} // namespace engine

namespace Tarvik {

class PlayerManager;
class QuogCollision;
class QuogVisual;

class Quog : public engine::Component {
public:
    // [SECTION] records and queries
    struct BattleData {
        int attack = 0;
        int defence = 0;
        int power = 0;
        float eatingAbility = 1;
        int needToShrinkAmount = 0; // shrink steps owed
    };
    struct Infection {
        float timer = -3.4028235e38f;
        int infectionPlayerIndex = -1;
    };
    struct ArrangeProcedure {
        float timer = 0;
        float duration = 0;
        engine::Vector2 arrangedPos;
        engine::Vector2 originalPos;
        float arrangedRotation = 0; // degrees
        float originalRotation = 0;
    };
    struct State {
        float sizeFactor = 1;
        float impulseFactor = 1;
        engine::Vector2 position;
        float rotation = 0; // degrees
        QuogPhysics::State physicsState;
    };

    // One offspring per physics step while subdividing.
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline float SubdivideTime = 0.0001f;
    static constexpr float TimeToArrangeTower = 0.5f;
    static constexpr float TimeToArrangeMirror = 0.5f;
    // NOLINTEND(readability-identifier-naming)
    // Below this a unit has fallen out of the arena.
    static constexpr float kDeathHeight = -10.0f;
    // A meter maximum of 0 or less would never empty: it is floored to this.
    static constexpr float kLeastMaximumHP = 1.0f;

    // Links the sibling components; the unit template calls it once they all exist.
    void LinkComponents(QuogPhysics* physics, QuogCollision* collision, QuogVisual* visual,
                        engine::Rigidbody2D* body, engine::BoxCollider2D* box);

    const std::optional<BattleData>& GetBattleData() const { return m_battleData; }
    QuogPhysics* GetPhysics() const { return m_physics; }
    QuogVisual* GetVisual() const { return m_visual; }
    QuogCollision* GetCollision() const { return m_collision; }
    engine::Rigidbody2D* GetRigidbody() const { return m_rigidbody; }

    float currentHP = 0;
    float maximumHP = 0;

    // -1 without a side.
    int playerIndex() const;
    bool isHuman() const;
    PlayerManager* playerManager() const { return m_playerManager.Get(); }
    float sizeFactor() const { return m_sizeFactor; }
    // Every change of size goes through here: the scale follows and kept contacts are re-checked.
    void SetSizeFactor(float size);
    // (size − 1) / step rounded half to even; 0 when the step is not positive.
    int sizeLevel() const;
    bool IsKilled() const { return m_isDestroying; }
    bool isUnteamed() const { return m_unteamed; }
    bool isInfected() const { return m_infection && m_infection->timer > 0; }
    const std::optional<Infection>& infection() const { return m_infection; }
    engine::Vector2 BoxSize() const;
    float XCoord() const;
    State GetState() const;
    int GetAccumulatedSpellValue(SpellID spell) const;
    // One count per spell, at the spell's value; an array, so a unit made or removed allocates none.
    using SpellCounts = std::array<int, std::size(engine::EnumTraits<SpellID>::entries)>;
    const SpellCounts& accumulatedSpells() const { return m_accumulatedSpells; }
    float impulseForce() const { return m_impulseForce; }
    float healthGrowth() const { return m_healthGrowth; }
    bool isTutorialActive() const { return m_isTutorialActive; }
    float convertDelay() const { return m_convertDelay; }
    Quog* convertedBy() const { return m_convertedBy.Get(); }
    bool isArranging() const { return m_arrangeProcedure.has_value(); }
    float freezingTimer() const { return m_freezingTimer; }
    int numSubdivides() const { return m_numSubdivides; }

    // [SECTION] life operations
    void Init(PlayerManager* player);
    void QuogUpdate();
    void QuogFixedStep();

    // Eats another unit; kinds override it.
    virtual void ConsumeOtherQuog(Quog* other);
    // One grow step; kinds override it.
    virtual void UpgradeSize(bool playVFX);
    void DowngradeSize(bool playVFX);
    void UpgradeImpulse();
    void SetImpulseForce(float force) { m_impulseForce = force; }
    // A new unit born from this one; none without a side.
    Quog* CreateOffspring(bool triggeredBySpell);
    Quog* CreateOffspring(engine::Vector2 exitAcceleration);
    void Subdivide(float delay);
    // Ignored while a move runs.
    void ArrangeTower(engine::Vector2 position, Quog* previous, float springDuration);
    void ArrangeMirror(engine::Vector2 position);
    void FreezeDuring(float seconds);
    // Ignored while a takeover is pending.
    void ConvertTo(float delay, Quog* other);
    // This unit's side takes `other` over: a new unit in its place.
    void AssumeControl(Quog* other);
    void TakeAfter(const State& state, const std::optional<QuogVisualInfo>& visualInfo,
                   const std::optional<QuogColorPreset>& colorPreset, bool mimic);
    void IncreaseHealthPoints(float amount) { currentHP += amount; }
    // Once; destroyed at the end of the frame, so the rest of the step still runs on it.
    void Kill();
    // Leaves its team for good: grey, no longer counted, no life steps.
    void Unteam();
    void Pause();
    void Resume();
    void SetVelocity(engine::Vector2 velocity);
    void AccumulateSpell(SpellID spell);
    void SetAccumulatedSpells(const SpellCounts& spells) { m_accumulatedSpells = spells; }
    void ShouldLogEvents(bool log) { m_shouldLogEvents = log; }
    bool shouldLogEvents() const { return m_shouldLogEvents; }

protected:
    void Awake() override;
    void Start() override;

    // Shrink accounting of one victim.
    void CalculateShrinkOnConsume(const Quog& other);
    void HealthMaxedOut();

    std::optional<BattleData> m_battleData;

private:
    // [SECTION] per-step work
    // The start work (tutorial check, growth draw) runs once, before the unit's first step
    // or frame, even when it was born during a physics step.
    void EnsureStarted();
    void DeathBelowArena();
    void InfectionStep();
    void HealthStep();
    void ShrinkStep();
    void SubdivideStep();
    void ArrangeStep();
    void ConvertStep();
    void FreezeStep();
    void StartArrange(engine::Vector2 position, float duration, float arrangedRotation);
    engine::Routine SetupTowerSprings(float delay, engine::Ref<Quog> previous, float springDuration);

    float m_impulseForce = 1;
    float m_healthGrowth = 0;
    bool m_shouldLogEvents = false;
    QuogPhysics* m_physics = nullptr;
    QuogVisual* m_visual = nullptr;
    QuogCollision* m_collision = nullptr;
    engine::Rigidbody2D* m_rigidbody = nullptr;
    engine::BoxCollider2D* m_box = nullptr;
    engine::Ref<PlayerManager> m_playerManager;
    float m_sizeFactor = 1;
    bool m_isTutorialActive = false;
    bool m_isDestroying = false;
    bool m_startDone = false;
    std::optional<Infection> m_infection;
    SpellCounts m_accumulatedSpells{};
    float m_convertDelay = 0;
    engine::Ref<Quog> m_convertedBy; // may die before the takeover
    bool m_unteamed = false;
    float m_freezingTimer = 0;
    engine::Vector2 m_freezingPosition;
    float m_freezingRotation = 0;
    float m_subdivideTimer = 0;
    int m_numSubdivides = 0;
    float m_startSubdividingTimer = 0;
    std::optional<ArrangeProcedure> m_arrangeProcedure;
};

} // namespace Tarvik
