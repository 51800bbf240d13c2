/*
 * Colours and animates a unit's sprites and runs its particle effects. SetupParts hands over the
 * renderers; colours and materials set before it are remembered and painted on then. A routine
 * plays the birth burst and goes on to random idle clips, and selection pauses it. LateUpdate
 * combines the animator's channels with the selected, infected and teamless states to set face,
 * eyelids, gaze, flame and highlight. Effects come from child objects or are instantiated on first
 * use.
 */
#include "battle/units/QuogVisual.h"

#include <algorithm>
#include <cmath>

#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/visuals/ParticleEmitterPool.h"
#include "battle/visuals/PoolLocator.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik {
namespace {

// How far the iris travels for a look channel of 1, in the art's own units.
constexpr float kLookReach = 0.06f;
// Selection highlight fade, per second.
constexpr float kHighlightSpeed = 8;
// Opacity of the highlight when fully faded in; halfway through the fade it is drawn at 0.45.
constexpr float kHighlightAlpha = 0.9f;

// The counter gives each visual a different seed: multiplying by an odd constant modulo 2^64 never
// maps two counts to the same value. The sequence starts alike in each run. The counter is not
// synchronized, so visuals must be constructed on one thread.
uint64_t NextVisualSeed() {
    static uint64_t count = 0;
    return 0xa11ce5eedULL + 0x9e3779b97f4a7c15ULL * ++count;
}

// Hue comes out as a fraction of a full turn, not in degrees. Pure blue gives 4 + 0 = 4, then 4 /
// 6 = 0.667. Greys have no delta, so they return early with hue and saturation 0 instead of
// dividing by zero.
void RgbToHsv(engine::Color c, float& h, float& s, float& v) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0 ? delta / maxC : 0;
    h = 0;
    if (delta <= 0) return;
    if (maxC == c.r)
        h = (c.g - c.b) / delta;
    else if (maxC == c.g)
        h = 2 + (c.b - c.r) / delta;
    else
        h = 4 + (c.r - c.g) / delta;
    h /= 6;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which
    // wraps to 0.917.
    if (h < 0) h += 1;
}

engine::Color HsvToRgb(float h, float s, float v) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const float sector = (h - std::floor(h)) * 6;
    // The modulo matters when a tiny negative hue rounds up to a whole turn: sector 6 becomes
    // sector 0, which is red again.
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

const std::shared_ptr<engine::Material>& DisabledMaterial() {
    static const auto material = std::make_shared<engine::Material>(engine::Material::Disabled());
    return material;
}

} // namespace

// Each visual draws its idle waits from its own sequence, never from the game's generator.
QuogVisual::QuogVisual() : m_random(NextVisualSeed()) {}

// [SECTION] parts

void QuogVisual::SetupParts(const Parts& parts) {
    // Must be set before the calls at the end of this method, as SetupMaterials and SetupColor
    // return at once without it.
    m_hasParts = true;
    m_animation = parts.animation;
    m_bodyRenderer = parts.body;
    m_eyeRenderer = parts.eye;
    m_irisRenderer = parts.iris;
    m_glintRenderer = parts.eyeGlint;
    m_eyelidRenderer = parts.eyelid;
    m_shineRenderer = parts.shine;
    m_expressionRenderer = parts.expression;
    m_leavesRenderer = parts.leaves;
    m_highlightRenderer = parts.highlight;
    m_additionalImages = parts.additionalImages;
    m_untintedImages = parts.untintedImages;
    m_saturationMultiplier = parts.saturationMultiplier;
    m_brightnessMultiplier = parts.brightnessMultiplier;
    m_expressionSprites = parts.expressionSprites;
    m_effectSources = parts.effects;
    if (m_irisRenderer) m_irisRest = m_irisRenderer->transform().localPosition();
    if (m_glintRenderer) m_glintRest = m_glintRenderer->transform().localPosition();
    if (m_highlightRenderer) m_highlightRenderer->SetEnabled(false);
    CollectEffects();
    SetupMaterials();
    SetupColor();
    SetLeavesColor(m_leavesColor);
}

// Looks only at direct children whose name equals the effect's enum name, and takes the first of
// each. Clearing the list invalidates pointers that GetEffectParticles gave out before.
void QuogVisual::CollectEffects() {
    m_particleEffects.clear();
    for (QuogEffectNames type : engine::EnumValues<QuogEffectNames>()) {
        const std::string name = engine::EnumName(type);
        for (engine::Transform* child : transform().children())
            if (child->gameObject()->name() == name) {
                AddEffect(type, *child->gameObject());
                break;
            }
    }
}

void QuogVisual::AddEffect(QuogEffectNames type, engine::GameObject& object) {
    QuogEffect effect;
    effect.type = type;
    // The start rotations are recorded in the same order as the systems, before PlayEffect changes
    // them. PlayEffect computes from these records, so repeated plays do not add up their offsets.
    effect.particleSystems = object.GetComponentsInChildren<engine::ParticleSystem>(true);
    for (const engine::ParticleSystem* system : effect.particleSystems)
        effect.templateRotations.push_back(system->startRotation);
    if (type == QuogEffectNames::ParticleEffectLeafs)
        for (engine::ParticleSystem* system : effect.particleSystems) system->startColor = m_leavesColor;
    m_particleEffects.push_back(std::move(effect));
}

std::vector<engine::SpriteRenderer*> QuogVisual::AllSprites() const {
    std::vector<engine::SpriteRenderer*> all{m_bodyRenderer,   m_eyeRenderer,        m_irisRenderer,
                                             m_glintRenderer,  m_eyelidRenderer,     m_shineRenderer,
                                             m_expressionRenderer, m_leavesRenderer, m_highlightRenderer};
    all.insert(all.end(), m_additionalImages.begin(), m_additionalImages.end());
    all.insert(all.end(), m_untintedImages.begin(), m_untintedImages.end());
    // A creature may lack some parts; dropping the null entries lets SetupMaterials use the list
    // without checks.
    std::erase(all, nullptr);
    return all;
}

// [SECTION] colours and materials

void QuogVisual::SetVisualInfo(const QuogVisualInfo& info) {
    m_visualInfo = info;
    SetupMaterials();
}

void QuogVisual::SetColorPreset(const QuogColorPreset& preset) {
    m_colorPreset = preset;
    // A preset without eye colours is the teamless grey (an unteamed unit): it sleeps in the
    // disabled look rather than losing its eyes.
    m_teamless = preset.eyeColor.a <= 0 && preset.irisColor.a <= 0;
    // Both calls read m_teamless, so it has to be settled before them.
    SetupMaterials();
    SetupColor();
}

void QuogVisual::TakeAfter(const std::optional<QuogVisualInfo>& info, const std::optional<QuogColorPreset>& preset) {
    if (info) SetVisualInfo(*info);
    if (preset) SetColorPreset(*preset);
}

void QuogVisual::SetupMaterials() {
    if (!m_hasParts) return;
    if (m_teamless) {
        for (engine::SpriteRenderer* sprite : AllSprites()) sprite->SetMaterial(DisabledMaterial());
        return;
    }
    // Clears the disabled look when a unit gains a team; after that only the body receives a
    // material of its own.
    for (engine::SpriteRenderer* sprite : AllSprites()) sprite->SetMaterial(nullptr);
    if (m_bodyRenderer && m_visualInfo.bodyMaterial)
        m_bodyRenderer->SetMaterial(engine::Materials::Find(m_visualInfo.bodyMaterial->name));
}

// Keeps the hue and scales the other two. A body of (0.8, 0.4, 0.4) has saturation 0.5 and
// brightness 0.8; with multipliers 0.5 and 1 it becomes (0.8, 0.6, 0.6).
engine::Color QuogVisual::PaleColor(engine::Color body, float saturationMultiplier, float brightnessMultiplier) {
    float h = 0, s = 0, v = 0;
    RgbToHsv(body, h, s, v);
    return HsvToRgb(h, s * saturationMultiplier, v * brightnessMultiplier);
}

engine::Color QuogVisual::PaleColor() const {
    return PaleColor(m_colorPreset.bodyColor, m_saturationMultiplier, m_brightnessMultiplier);
}

void QuogVisual::SetupColor() {
    if (!m_hasParts) return;
    const engine::Color body = m_colorPreset.bodyColor;
    if (m_bodyRenderer) m_bodyRenderer->SetColor(body);
    if (m_eyelidRenderer) m_eyelidRenderer->SetColor(body);
    // The teamless grey keeps its eyes shut, so its transparent eye colours never show.
    if (m_eyeRenderer) m_eyeRenderer->SetColor(m_teamless ? engine::Color{1, 1, 1, 1} : m_colorPreset.eyeColor);
    if (m_irisRenderer) m_irisRenderer->SetColor(m_teamless ? engine::Color{0, 0, 0, 1} : m_colorPreset.irisColor);
    const engine::Color pale = PaleColor();
    // The entries are used without a null check, so SetupParts must be given none that are null.
    for (engine::SpriteRenderer* image : m_additionalImages) image->SetColor(pale);
}

void QuogVisual::SetLeavesColor(engine::Color color) {
    m_leavesColor = color;
    if (m_leavesRenderer) m_leavesRenderer->SetColor(color);
    // An effect not made yet takes the colour when it is.
    for (const QuogEffect& effect : m_particleEffects)
        if (effect.type == QuogEffectNames::ParticleEffectLeafs)
            for (engine::ParticleSystem* system : effect.particleSystems) system->startColor = color;
}

// [SECTION] clips

void QuogVisual::Start() { StartAnimating(); }

void QuogVisual::StartAnimating() {
    // Stopping the earlier routine keeps two idle loops from competing for the animator. A restart
    // plays the birth effect again.
    m_animationRoutine.Stop();
    m_isAnimating = true;
    m_animationRoutine = StartRoutine(BirthAndIdle());
}

void QuogVisual::StopAnimating() {
    m_animationRoutine.Stop();
    m_isAnimating = false;
    SetIdleLooping(false);
}

void QuogVisual::SetIdleLooping(bool looping) {
    // A negative index is taken as absent, so a controller without the idle parameter is left
    // alone.
    if (m_animation && m_animation->controller() && m_animation->controller()->FindParameter(kIdleParameter) >= 0)
        m_animation->SetBool(kIdleParameter, looping);
}

// Both ends are included: low 3 and high 5 give a span of 3, and the remainders 0 to 2 yield 3 to
// 5. high must not be below low, as a span of 0 would divide by zero. BirthAndIdle also uses it to
// pick a clip number.
int QuogVisual::DrawWholeSeconds(int low, int high) {
    const int span = high - low + 1;
    return low + static_cast<int>(m_random.NextBits() % static_cast<uint64_t>(span));
}

engine::Routine QuogVisual::BirthAndIdle() {
    if (PoolLocator* pools = PoolLocator::Find())
        if (ParticleEmitterPool* birth = pools->QuogBirthEffectPool.Get())
            birth->PlayAt(transform(), m_colorPreset.bodyColor);
    // Menu demonstrations have no human player and no idle clips; the sandbox's units do.
    const GameManager* match = GameManager::Instance();
    // The birth effect above has already been played by now; only the idle clips are withheld.
    if (!Sandbox::instance() && (!match || !match->HumanPlayer())) co_return;
    co_await engine::Seconds(kBirthIdleDelay);
    SetIdleLooping(true);
    // Has no exit of its own: it runs until the routine is stopped. The random wait, drawn from
    // each visual's own seed, keeps units from idling in step.
    while (true) {
        PlayAnimation("unit_default", 0);
        co_await engine::Seconds(static_cast<float>(DrawWholeSeconds(kMinDefaultSeconds, kMaxDefaultSeconds)));
        PlayAnimation("unit_idle_" + std::to_string(DrawWholeSeconds(1, kIdleClipCount)), 0);
        co_await engine::Seconds(kIdleClipSeconds);
    }
}

void QuogVisual::PlayAnimation(std::string_view name, float startPoint) {
    if (m_animation) m_animation->Play(name, startPoint);
}

void QuogVisual::StopAnimation(std::string_view name) {
    // Acts only if the named clip is the current one, so a clip started since then is not cut off.
    if (m_animation && m_animation->GetCurrentStateInfo().IsName(name)) m_animation->Stop();
}

void QuogVisual::SetAnimationMode(std::string_view name, AnimationWrapMode mode) {
    if (m_animation) m_animation->SetStateLoop(name, mode == AnimationWrapMode::Loop);
}

void QuogVisual::OnSelected() {
    m_selected = true;
    // Paused rather than stopped, so OnDeselected can let the same loop continue. Left running,
    // its next idle clip would replace the select clip.
    m_animationRoutine.Pause();
    PlayAnimation("unit_select", 0);
}

void QuogVisual::OnDeselected() {
    m_selected = false;
    PlayAnimation("unit_deselect", 0);
    m_animationRoutine.Resume();
}

void QuogVisual::OnInfected(int infectingPlayerIndex) {
    // LateUpdate treats an index of 0 or above as infected, so player 0 counts too.
    m_infectedBy = infectingPlayerIndex;
    PlayAnimation("unit_poisoned", 0);
    const GameManager* match = GameManager::Instance();
    const PlayerManager* infecting = match ? match->GetPlayerManager(infectingPlayerIndex) : nullptr;
    // Painted straight onto the renderer and not stored, so a later SetupColor brings back the
    // preset's eye colour.
    if (infecting && m_eyeRenderer) m_eyeRenderer->SetColor(infecting->GetQuogColorPreset().eyeColor);
}

void QuogVisual::LateUpdate() {
    if (!m_hasParts) return;
    const float clipFace = m_animation ? m_animation->GetChannel(kExpressionChannel, 0) : 0;
    // The channel is rounded to the nearest face and held within 0 to 4: 1.6 gives 2, and 7 gives
    // 4.
    auto face = static_cast<Expression>(std::clamp(static_cast<int>(std::lround(clipFace)), 0, 4));
    // The order of these three lines sets the priority, the last one winning. A selected and
    // infected unit with a neutral clip goes from Neutral to Angry to Scared; an eating face
    // survives infection, but a teamless unit is always Neutral.
    if (m_selected && face == Expression::Neutral) face = Expression::Angry;
    if (m_infectedBy >= 0 && face != Expression::Eating) face = Expression::Scared;
    if (m_teamless) face = Expression::Neutral;
    // The sprite is set only when the face changes, or while the renderer has none. The second
    // test covers the first frame, when m_expression may already equal the wanted face.
    if (face != m_expression || (m_expressionRenderer && m_expressionRenderer->sprite().empty())) {
        m_expression = face;
        const auto index = static_cast<size_t>(face);
        if (m_expressionRenderer && index < m_expressionSprites.size())
            m_expressionRenderer->SetSprite(m_expressionSprites[index]);
    }

    const bool lidsDown = m_teamless || m_infectedBy >= 0 ||
                          (m_animation && m_animation->GetChannel(kEyelidChannel, 0) > 0.5f);
    if (m_eyelidRenderer) m_eyelidRenderer->SetEnabled(lidsDown);

    const engine::Vector2 look = m_animation ? engine::Vector2{m_animation->GetChannel(kLookXChannel, 0),
                                                               m_animation->GetChannel(kLookYChannel, 0)}
                                             : engine::Vector2{};
    // Computed from the rest position rather than the current one, so the gaze cannot drift. A
    // look of (1, 0) puts the iris 0.06 to the right of rest.
    if (m_irisRenderer) m_irisRenderer->transform().SetLocalPosition(m_irisRest + look * kLookReach);
    if (m_glintRenderer) m_glintRenderer->transform().SetLocalPosition(m_glintRest + look * kLookReach);

    const bool flame = ShowsFlightFlame();
    for (engine::SpriteRenderer* image : m_untintedImages) image->SetEnabled(flame);

    const float target = m_selected ? 1.0f : 0.0f;
    const float step = kHighlightSpeed * engine::Time::deltaTime();
    // Moves towards the target without overshooting. At 8 per second, a frame of 0.02 s steps by
    // 0.16, so a fade in reaches 0.96 after six frames and exactly 1 on the seventh.
    m_highlight = m_highlight < target ? std::min(target, m_highlight + step) : std::max(target, m_highlight - step);
    if (m_highlightRenderer) {
        m_highlightRenderer->SetEnabled(m_highlight > 0);
        m_highlightRenderer->SetColor({1, 1, 1, kHighlightAlpha * m_highlight});
    }
}

// [SECTION] effects

const QuogVisual::QuogEffect* QuogVisual::FindEffect(QuogEffectNames effect) {
    // An effect that exists already is reused; otherwise it is made from the first source of its
    // type and added to the list, so later calls find it. A failed instantiation is not remembered
    // and is tried again next time.
    for (const QuogEffect& entry : m_particleEffects)
        if (entry.type == effect) return &entry;
    for (const EffectSource& source : m_effectSources) {
        if (source.type != effect) continue;
        engine::GameObject* object = engine::Resources::Instantiate(source.templatePath);
        if (!object) return nullptr;
        object->SetName(engine::EnumName(effect));
        object->transform().SetParent(&transform(), false);
        object->transform().SetLocalPosition(source.localPosition);
        AddEffect(effect, *object);
        // Points into the vector, so it and the pointer from GetEffectParticles hold only until
        // another effect is added or the list is collected anew.
        return &m_particleEffects.back();
    }
    return nullptr;
}

const std::vector<engine::ParticleSystem*>* QuogVisual::GetEffectParticles(QuogEffectNames effect) {
    const QuogEffect* entry = FindEffect(effect);
    return entry ? &entry->particleSystems : nullptr;
}

void QuogVisual::PlayEffect(QuogEffectNames effect, float scale, bool rotate) {
    const QuogEffect* entry = FindEffect(effect);
    if (!entry) return;
    const float unitRotation = transform().rotation();
    for (size_t i = 0; i < entry->particleSystems.size(); ++i) {
        engine::ParticleSystem* system = entry->particleSystems[i];
        if (scale != kTemplateScale) {
            // The effect's size is its own, not multiplied by the unit's.
            engine::Transform& t = system->transform();
            const engine::Vector2 parent = t.parent() ? t.parent()->lossyScale() : engine::Vector2{1, 1};
            // Dividing by the parent's world scale cancels it: a scale of 2 under a parent at 0.5
            // becomes 4 locally and 2 in the world. A parent axis of 0 is not divided by.
            t.SetLocalScale({parent.x != 0 ? scale / parent.x : scale, parent.y != 0 ? scale / parent.y : scale});
        }
        // Emission already adds the object's turn: an effect that must not turn with the unit
        // takes the unit's turn off again.
        const engine::FloatRange base = entry->templateRotations[i];
        const float offset = rotate ? 0.0f : -unitRotation;
        // With the unit turned by 30 and a template range of 0 to 10, the range becomes -30 to -20
        // when rotate is false, and the 30 added at emission brings it back to 0 to 10.
        system->startRotation = {base.min + offset, base.max + offset};
        // A system still playing is not restarted, though its new scale and rotation have been
        // set.
        if (!system->isPlaying()) system->Play();
    }
    if (effect == QuogEffectNames::ParticleEffectGrow) PlayAnimation("unit_grow", 0);
    // The eating clip is left to run on if it is already playing, whereas the growing clip starts
    // over with each call.
    if (effect == QuogEffectNames::ParticleEffectLeafs && m_animation && !m_animation->IsPlaying("unit_eat"))
        PlayAnimation("unit_eat", 0);
}

void QuogVisual::PlayDeathAnimation() {
    // Uses a pooled emitter rather than one of the unit's own effects, and does nothing when there
    // is no locator or pool.
    if (PoolLocator* pools = PoolLocator::Find())
        if (ParticleEmitterPool* death = pools->QuogDeathEffectPool.Get())
            death->PlayAt(transform(), m_colorPreset.bodyColor);
}

} // namespace Tarvik
