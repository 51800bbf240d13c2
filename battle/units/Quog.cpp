/*
 * Runs the life of one unit: size, health, births, death and the timed states that spells and
 * contacts put on it. Calls such as Subdivide, ConvertTo and FreezeDuring only set timers;
 * QuogFixedStep works these off in a fixed order, so they advance in physics time. Births,
 * takeovers and losses go through the unit's player manager, and most work is skipped or falls
 * back to neutral values without one. Linked components are optional and are tested before use.
 */
#include "battle/units/Quog.h"

#include <cmath>
#include <limits>

#include "battle/arena/Arena.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchMetagame.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "battle/match/PlayerManager.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/spells/kinds/FogSpell.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace Tarvik {
namespace {
// The timers below count in physics steps, so the methods that use this must run from
// QuogFixedStep, not from the frame update.
float StepTime() { return engine::Time::fixedDeltaTime(); }
float SizeStep() { return LocalSettings::GetFloat(Keys::Game::Quog::upgradeSizeStep); }
float HealthStepPoints() { return LocalSettings::GetFloat(Keys::Game::Quog::upgradeHealthPoints); }
float BaseMaximumHP() { return LocalSettings::GetFloat(Keys::Game::Quog::maximumHealthPoints); }
} // namespace

// [SECTION] records and queries

void Quog::LinkComponents(QuogPhysics* physics, QuogCollision* collision, QuogVisual* visual,
                          engine::Rigidbody2D* body, engine::BoxCollider2D* box) {
    m_physics = physics;
    m_collision = collision;
    m_visual = visual;
    m_rigidbody = body;
    m_box = box;
}

void Quog::Awake() {
    // This base is also the floor that DowngradeSize holds the maximum to.
    maximumHP = BaseMaximumHP();
    m_accumulatedSpells.fill(0);
}

int Quog::playerIndex() const {
    const PlayerManager* player = playerManager();
    // -1 stands for a unit without a player manager.
    return player ? player->index() : -1;
}

bool Quog::isHuman() const {
    const PlayerManager* player = playerManager();
    return player && player->playerInfo && player->playerInfo->human;
}

void Quog::SetSizeFactor(float size) {
    const float old = m_sizeFactor;
    m_sizeFactor = size;
    // In effect a test for any change at all: an equal size skips both the rescale and the
    // collision update. OnGrown runs for a smaller size too.
    if (std::abs(size - old) > std::numeric_limits<float>::denorm_min()) {
        transform().SetLocalScale({size, size});
        if (m_collision) m_collision->OnGrown();
    }
}

int Quog::sizeLevel() const {
    const float step = SizeStep();
    // Written as a negated comparison so that a NaN step also ends here, before the division.
    if (!(step > 0)) return 0;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint((m_sizeFactor - 1) / step));
}

// Without the transform's scale, which callers must multiply in for a world size.
engine::Vector2 Quog::BoxSize() const { return m_box ? m_box->size() : engine::Vector2{}; }

float Quog::XCoord() const { return transform().position().x; }

Quog::State Quog::GetState() const {
    State state;
    state.sizeFactor = m_sizeFactor;
    state.impulseFactor = m_impulseForce;
    state.position = transform().position();
    state.rotation = transform().rotation();
    if (m_physics) state.physicsState = m_physics->GetState();
    return state;
}

static_assert(
    [] {
        // Checked at compile time, because the range tests below would silently ignore a spell
        // value that does not fit the array.
        for (const auto& [spell, name] : engine::EnumTraits<SpellID>::entries)
            if (static_cast<size_t>(spell) >= Quog::SpellCounts{}.size()) return false;
        return true;
    }(),
    "spell values must be 0 up, one per member, to index the counts");

int Quog::GetAccumulatedSpellValue(SpellID spell) const {
    const auto at = static_cast<size_t>(spell);
    return at < m_accumulatedSpells.size() ? m_accumulatedSpells[at] : 0;
}

void Quog::AccumulateSpell(SpellID spell) {
    const auto at = static_cast<size_t>(spell);
    if (at < m_accumulatedSpells.size()) ++m_accumulatedSpells[at];
}

// [SECTION] life operations

void Quog::Init(PlayerManager* player) {
    // EnsureStarted reads the player just once, for the growth rate, so this has to come before
    // the unit's first update or step.
    m_playerManager = player;
    if (!player) return;
    player->IncrementSpawnedQuogCount();
    if (const auto& settings = player->quogBattleData()) {
        // Each unit gets its own copy, as eatingAbility and needToShrinkAmount change per unit.
        // Without settings there is no battle data, and eating never makes the unit shrink.
        BattleData data;
        data.attack = settings->attack;
        data.defence = settings->defence;
        data.power = settings->power;
        m_battleData = data;
    }
    if (m_visual) {
        // When a sandbox exists its arena is the one used, even if it is null; the global arena is
        // asked only without a sandbox.
        const Sandbox* sandbox = Sandbox::instance();
        if (const Arena* arena = sandbox ? sandbox->arena() : Arena::Instance()) m_visual->SetLeavesColor(arena->leavesColor());
    }
}

void Quog::Start() { EnsureStarted(); }

void Quog::EnsureStarted() {
    // Start, QuogUpdate and QuogFixedStep all call this, so whichever comes first does the setup
    // and the others find it done.
    if (m_startDone) return;
    m_startDone = true;
    m_isTutorialActive = MatchMetagame::Get().IsTutorialStepActive();
    const PlayerManager* player = playerManager();
    const bool human = isHuman();
    const float multiplier = m_isTutorialActive && human
                                 ? LocalSettings::GetFloat(Keys::Game::Quog::tutorialReproductionRateMultiplier)
                                 : LocalSettings::GetFloat(Keys::Game::Quog::reproductionRateMultiplier);
    const float rating = player && player->playerInfo && player->playerInfo->mmrInfo
                             ? player->playerInfo->mmrInfo->reproductionRateMultiplier
                             : 0.0f;
    // The random factor is drawn once per unit, so units born together do not fill their meters in
    // step. A multiplier of 2 and a rating of 0.1 give a rate between 1.1 and 3.3.
    m_healthGrowth = engine::Random::Range(0.5f, 1.5f) * multiplier * (1 + rating);
}

void Quog::QuogUpdate() {
    EnsureStarted();
    if (m_visual) m_visual->VisualUpdate();
}

void Quog::UpgradeSize(bool playVFX) {
    if (playVFX && m_visual) m_visual->PlayEffect(QuogEffectNames::ParticleEffectGrow, 0.75f * m_sizeFactor, true);
    const PlayerManager* player = playerManager();
    const float m = player && player->playerConfiguration ? player->playerConfiguration->GetGrowSpellMultipler() : 1.0f;
    // With m = 2 and a step of 0.25, size 1 becomes 1.5. The maximum rises by the same number of
    // steps, so a bigger unit needs more health to fill its meter.
    SetSizeFactor(m_sizeFactor + m * SizeStep());
    maximumHP += m * HealthStepPoints();
}

void Quog::DowngradeSize(bool playVFX) {
    // Tested before the effect, so a unit at the lowest level shows nothing either.
    if (sizeLevel() == 0) return;
    if (playVFX && m_visual) m_visual->PlayEffect(QuogEffectNames::ParticleEffectShrink, 0.75f * m_sizeFactor, true);
    const PlayerManager* player = playerManager();
    const float m = player && player->playerConfiguration ? player->playerConfiguration->GetShrinkSpellMultipler() : 1.0f;
    SetSizeFactor(m_sizeFactor - m * SizeStep());
    maximumHP -= m * HealthStepPoints();
    // A multiplier above 1 can overshoot: size 1.25 less 2 * 0.25 is 0.75 and is raised back to 1.
    // The maximum health gets its own floor in the same way.
    SetSizeFactor(std::max(m_sizeFactor, 1.0f));
    maximumHP = std::max(maximumHP, BaseMaximumHP());
}

void Quog::UpgradeImpulse() {
    // The force scales the launch in CreateOffspring and passes on to the children through
    // TakeAfter.
    m_impulseForce += 0.4f;
    if (m_visual) m_visual->PlayEffect(QuogEffectNames::ParticleEffect, QuogVisual::kTemplateScale, false);
}

Quog* Quog::CreateOffspring(bool) {
    // With a force of 1 the child is pushed up by 4 and sideways by up to 4, so its launch stays
    // within 45° of straight up.
    const float x = engine::Random::Range(-4 * m_impulseForce, 4 * m_impulseForce);
    return CreateOffspring(engine::Vector2{x, 4 * m_impulseForce});
}

Quog* Quog::CreateOffspring(engine::Vector2 exitAcceleration) {
    PlayerManager* player = playerManager();
    if (!player) return nullptr;
    Quog* child = player->SpawnNewQuog(transform().position());
    // The spawn may yield no unit; then there is no push and nothing to inherit.
    if (!child) return nullptr;
    if (QuogPhysics* physics = child->GetPhysics()) physics->AddForce(exitAcceleration, true);
    std::optional<QuogVisualInfo> info;
    std::optional<QuogColorPreset> preset;
    if (m_visual) {
        info = m_visual->visualInfo();
        preset = m_visual->colorPreset();
    }
    // Passing false for mimic lets the child inherit size, impulse and looks while staying where
    // it was spawned.
    child->TakeAfter(GetState(), info, preset, false);
    // A newborn starts with an empty meter, whatever its parent had, and must fill it before its
    // own turn comes.
    child->currentHP = 0;
    child->SetAccumulatedSpells(m_accumulatedSpells);
    return child;
}

void Quog::TakeAfter(const State& state, const std::optional<QuogVisualInfo>& visualInfo,
                     const std::optional<QuogColorPreset>& colorPreset, bool mimic) {
    m_impulseForce = state.impulseFactor;
    SetSizeFactor(state.sizeFactor);
    if (m_visual) m_visual->TakeAfter(visualInfo, colorPreset);
    if (m_physics) m_physics->TakeAfter(state.physicsState, mimic);
    // Only a unit that takes another's place is moved and turned to match it.
    if (mimic) {
        transform().SetPosition(state.position);
        transform().SetRotation(state.rotation);
    }
}

void Quog::ConsumeOtherQuog(Quog* other) {
    // Callers hand over live units only (kept contacts are weak); a unit killed earlier in
    // this step but not destroyed yet is eaten again, and the eater credited again.
    if (!other) return;
    // Side and player are read before Kill, so the credit and the infection do not depend on what
    // the kill changes.
    const int victimSide = other->playerIndex();
    const PlayerManager* victimPlayer = other->playerManager();
    other->Kill();
    if (PlayerManager* player = playerManager()) player->OnQuogConsumed(victimSide);
    // A unit that is already infected keeps its first timer and its first infector.
    if (victimPlayer && victimPlayer->QuogRaceID() == QuogRaceID::Poisonous && !isInfected()) {
        Infection infection;
        infection.timer = LocalSettings::GetFloat(Keys::Game::infectionDuration);
        infection.infectionPlayerIndex = victimSide;
        m_infection = infection;
        if (m_visual) m_visual->OnInfected(victimSide);
    }
    // This reads the victim's battle data after Kill, so it relies on the destruction being
    // deferred.
    CalculateShrinkOnConsume(*other);
}

void Quog::CalculateShrinkOnConsume(const Quog& other) {
    if (!m_battleData || !other.m_battleData) return;
    // The result is how many such victims cost one size step. Attack 7 against defence 3 with a
    // minimum of 2 gives 4, so each victim takes 0.25 and a full eatingAbility of 1 lasts for
    // four.
    const int d = std::max(LocalSettings::GetInt(Keys::Game::minQuogsBeforeShrink),
                           m_battleData->attack - other.m_battleData->defence);
    // Guards the division below.
    if (d == 0) return;
    const float bite = 1.0f / static_cast<float>(d);
    m_battleData->eatingAbility -= bite;
    bool owed = false;
    // Bites such as 1/3 need not add up to exactly 1, so a tiny remainder counts as used up.
    if (m_battleData->eatingAbility < 0.0001f) {
        // Only noted here; ShrinkStep changes the size during the unit's own step.
        ++m_battleData->needToShrinkAmount;
        m_battleData->eatingAbility = 1;
        owed = true;
    }
    if (m_shouldLogEvents)
        U::Log("quog attack " + U::Text(m_battleData->attack) + " enemy defence " + U::Text(other.m_battleData->defence) +
                   " power delta " + U::Text(d) + " shrink by " + U::Text(bite) + " need shrink " +
                   (owed ? "True" : "False") + ", new capacity " + U::Text(m_battleData->eatingAbility),
               "gameplay");
}

void Quog::Subdivide(float delay) {
    const PlayerManager* player = playerManager();
    const int m = player && player->playerConfiguration ? player->playerConfiguration->GetSubdivideSpellMultipler() : 1;
    // The number of births still to come: level 3 with a multiplier of 2 gives 6. SubdivideStep
    // first waits out the delay, then SubdivideTime before each birth.
    m_numSubdivides = sizeLevel() * m;
    m_startSubdividingTimer = delay;
    m_subdivideTimer = SubdivideTime;
}

void Quog::StartArrange(engine::Vector2 position, float duration, float arrangedRotation) {
    ArrangeProcedure move;
    move.timer = move.duration = duration;
    move.arrangedPos = position;
    move.originalPos = transform().position();
    move.originalRotation = transform().rotation();
    move.arrangedRotation = arrangedRotation;
    m_arrangeProcedure = move;
    // Kinematic during the move, so that physics does not work against the positions ArrangeStep
    // sets; that method switches it off again at the end.
    if (m_physics) m_physics->SetKinematic(true);
}

void Quog::ArrangeTower(engine::Vector2 position, Quog* previous, float springDuration) {
    // A move under way is kept, and the new request is dropped whole, with its effect and its
    // spring.
    if (m_arrangeProcedure) return;
    StartArrange(position, TimeToArrangeTower, 0);
    if (m_visual) m_visual->PlayEffect(QuogEffectNames::ParticleEffectTower, QuogVisual::kTemplateScale, false);
    // For a tower, previous is the unit above. The routine gets a Ref because it looks at that
    // unit only after the half-second delay.
    if (previous) StartRoutine(SetupTowerSprings(0.5f, engine::Ref<Quog>(previous), springDuration));
}

void Quog::ArrangeMirror(engine::Vector2 position) {
    if (m_arrangeProcedure) return;
    // The current rotation is passed as the target, so the unit keeps its tilt, whereas a tower
    // turns it to 0.
    StartArrange(position, TimeToArrangeMirror, transform().rotation());
}

engine::Routine Quog::SetupTowerSprings(float delay, engine::Ref<Quog> previous, float springDuration) {
    co_await engine::Seconds(delay);
    // The partner may be gone by now: then there is nothing to tie to.
    if (!previous || !previous->GetRigidbody()) co_return;
    auto* spring = gameObject()->AddComponent<engine::SpringJoint2D>();
    spring->SetConnectedBody(previous->GetRigidbody());
    // The joint may disappear during the wait; the Ref lets the test below notice that instead of
    // destroying it twice.
    const engine::Ref<engine::SpringJoint2D> joint(spring);
    co_await engine::Seconds(springDuration);
    if (joint) engine::Destroy(joint.Get());
}

void Quog::FreezeDuring(float seconds) {
    // The place is taken at the moment of the call. Freezing again moves the hold to the current
    // place and restarts its time.
    m_freezingPosition = transform().position();
    m_freezingRotation = transform().rotation();
    m_freezingTimer = seconds;
}

void Quog::ConvertTo(float delay, Quog* other) {
    // While one conversion is pending, a later converter neither replaces the first nor restarts
    // its delay.
    if (m_convertDelay > 0) return;
    m_convertedBy = other;
    m_convertDelay = delay;
}

void Quog::AssumeControl(Quog* other) {
    PlayerManager* player = playerManager();
    if (!other || !player) return;
    // Copied before the kill, since the replacement is built from this state.
    const State state = other->GetState();
    const int victimSide = other->playerIndex();
    other->Kill();
    player->OnQuogConsumed(victimSide);
    Quog* taken = player->SpawnNewQuog(state.position);
    if (!taken) return;
    // With mimic set, the new unit stands in the victim's place with its rotation, size and
    // impulse, while its looks come from this unit's player.
    taken->TakeAfter(state, QuogLoadingInfo::GetVisualInfo(player->QuogRaceID()), player->GetQuogColorPreset(), true);
}

void Quog::Kill() {
    // Contact, infection and water can all ask for the kill of one unit before it is gone; only
    // the first call counts.
    if (m_isDestroying) return;
    m_isDestroying = true;
    // An unteamed unit was already reported in Unteam, and a second report would count the loss
    // twice.
    if (!m_unteamed)
        if (PlayerManager* player = playerManager()) player->RegisterQuogKill(this);
    if (m_visual) m_visual->PlayDeathAnimation();
    engine::Destroy(gameObject());
}

void Quog::Unteam() {
    if (m_unteamed || m_isDestroying) return;
    if (m_visual) m_visual->SetColorPreset(QuogColorPreset{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    if (PlayerManager* player = playerManager()) player->RegisterQuogKill(this);
    // From here on the unit stays in the scene, but QuogFixedStep ends after collision and
    // physics: no more health, births or timers.
    m_unteamed = true;
}

void Quog::Pause() {
    if (m_physics) m_physics->Pause();
}

void Quog::Resume() {
    if (m_physics) m_physics->Resume();
}

void Quog::SetVelocity(engine::Vector2 velocity) {
    if (m_rigidbody) m_rigidbody->SetVelocity(velocity);
}

// [SECTION] per-step work

void Quog::QuogFixedStep() {
    EnsureStarted();
    // Collision and physics also run while the match is preparing and for unteamed units; the life
    // steps further down do not.
    if (m_collision) m_collision->CollisionFixedStep();
    if (m_physics) m_physics->PhysicsFixedStep();
    const GameManager* match = GameManager::Instance();
    if (m_unteamed || !match || match->gameIsPreparing()) return;
    DeathBelowArena();
    InfectionStep();
    HealthStep();
    ShrinkStep();
    SubdivideStep();
    ArrangeStep();
    ConvertStep();
    // Last, so that the held position overrides one that ArrangeStep has set in the same step.
    FreezeStep();
}

void Quog::DeathBelowArena() {
    if (transform().position().y < kDeathHeight) Kill();
}

void Quog::InfectionStep() {
    // An infection whose timer has run out stays recorded, and this test keeps it from taking
    // effect again.
    if (!m_infection || !(m_infection->timer > 0)) return;
    m_infection->timer -= StepTime();
    if (m_infection->timer > 0) return;
    bool infectedByHuman = false;
    if (const GameManager* match = GameManager::Instance())
        if (PlayerManager* infecting = match->GetPlayerManager(m_infection->infectionPlayerIndex)) {
            // The infecting side is credited just as if it had eaten this unit.
            infecting->OnQuogConsumed(playerIndex());
            infectedByHuman = infecting->human();
        }
    Kill();
    // A short faint puff where the unit died; the infecting human sees through it.
    FogSpell fog;
    fog.timeAlive = 1;
    fog.m_scale = 1;
    fog.playerAlpha = 0.3f;
    // The target list is empty because only the position matters here; in a sandbox the fog counts
    // as cast by a human.
    fog.Cast({}, transform().position(), 1, infectedByHuman || Sandbox::instance());
}

void Quog::HealthStep() {
    const GameManager* match = GameManager::Instance();
    if (!match || match->isPaused()) return;
    if (!(maximumHP > 0)) {
        U::LogWarning("A quog's maximum health was " + U::Text(maximumHP) + "; it is raised to " +
                             U::Text(kLeastMaximumHP) + " so its meter can empty");
        maximumHP = kLeastMaximumHP;
    }
    // A meter far over the maximum pays out several times: 250 with an unchanged maximum of 100
    // gives two turns and leaves 50. The limit is read anew each turn, as a grow in HealthMaxedOut
    // raises it.
    while (currentHP >= maximumHP) {
        currentHP -= maximumHP;
        HealthMaxedOut();
        // A maximum of 0 or less would keep the loop from ending, since subtracting it never
        // lowers the meter.
        if (!(maximumHP > 0)) maximumHP = kLeastMaximumHP;
    }
    // Added after the loop, so health gained now is first tested in the next step. Without a
    // player the meter does not fill.
    if (const PlayerManager* player = playerManager())
        currentHP += m_healthGrowth * StepTime() * player->quogReproduceRate();
}

void Quog::HealthMaxedOut() {
    const PlayerManager* player = playerManager();
    if (!player) return;
    const std::optional<SpellID> spell = player->spellCastedOnMaxHP();
    // An empty optional equals neither spell, so nothing happens then, though the health has
    // already been spent.
    if (spell == SpellID::Grow)
        UpgradeSize(false);
    else if (spell == SpellID::Offspring)
        CreateOffspring(false);
}

void Quog::ShrinkStep() {
    if (!m_battleData) return;
    // At size level 0 DowngradeSize does nothing, but the debt is still counted down, so the loop
    // ends and no shrink is left over for later growth.
    while (m_battleData->needToShrinkAmount > 0) {
        DowngradeSize(false);
        --m_battleData->needToShrinkAmount;
    }
}

void Quog::SubdivideStep() {
    // Keeps falling below zero while idle, which does no harm as Subdivide sets it afresh.
    m_startSubdividingTimer -= StepTime();
    if (m_startSubdividingTimer > 0) return;
    if (!(m_subdivideTimer > 0)) return;
    m_subdivideTimer -= StepTime();
    if (m_subdivideTimer > 0) return;
    // The unit becomes one of the pieces. It drops to size 1 before the birth because the child
    // copies its size; three births thus leave four small units.
    SetSizeFactor(1);
    CreateOffspring(false);
    if (m_visual) m_visual->PlayEffect(QuogEffectNames::ParticleEffectSubdivide, QuogVisual::kTemplateScale, false);
    --m_numSubdivides;
    // Rearmed only while births remain; otherwise the timer stays at or below zero and the split
    // is over.
    if (m_numSubdivides > 0) m_subdivideTimer = SubdivideTime;
}

void Quog::ArrangeStep() {
    if (!m_arrangeProcedure) return;
    ArrangeProcedure& move = *m_arrangeProcedure;
    if (move.timer <= 0) {
        m_arrangeProcedure.reset();
        return;
    }
    move.timer -= StepTime();
    // The share of the move already done: with a duration of 1 and 0.25 left, t is 0.75. The
    // rotation is blended as a plain number, not along the shorter turn.
    const float t = move.duration > 0 ? 1 - move.timer / move.duration : 1.0f;
    transform().SetPosition(engine::Vector2::Lerp(move.originalPos, move.arrangedPos, t));
    transform().SetRotation(move.originalRotation + (move.arrangedRotation - move.originalRotation) * t);
    if (move.timer <= 0) {
        m_arrangeProcedure.reset();
        // Gives the unit back to physics once it has arrived.
        if (m_physics) m_physics->SetKinematic(false);
        U::Log("Deactivating kinematic");
    }
}

void Quog::ConvertStep() {
    if (!(m_convertDelay > 0)) return;
    m_convertDelay -= StepTime();
    // The takeover happens only in the step in which the delay crosses zero.
    if (m_convertDelay > 0) return;
    // A converter that died meanwhile takes nothing over.
    if (Quog* converter = m_convertedBy.Get()) converter->AssumeControl(this);
    m_convertedBy.Reset();
}

void Quog::FreezeStep() {
    if (!(m_freezingTimer > 0)) return;
    // Written back at each step because forces and contacts would otherwise shift the unit.
    // Clearing the velocity as well lets it start from rest when the hold ends.
    transform().SetPosition(m_freezingPosition);
    transform().SetRotation(m_freezingRotation);
    m_freezingTimer -= StepTime();
    if (m_rigidbody) m_rigidbody->SetVelocity({});
}

} // namespace Tarvik
