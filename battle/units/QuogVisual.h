#pragma once
// The look of one battle unit: its layered sprites and their colours, the body material, the
// clip player with the birth-and-idle sequence, selection and infection looks, its named
// particle effects and the pooled birth and death effects.
//
// The parts come from the unit template (QuogArt builds them). Without parts (visuals off)
// every operation still records what the battle reads back and draws nothing. Nothing here
// draws from the shared game generator, so a match plays the same with and without visuals.
//
// [SECTION] parts  [SECTION] colours and materials  [SECTION] clips  [SECTION] effects
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/QuogEffectNames.h"
#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogVisualInfo.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace Tarvik {

enum class AnimationWrapMode { Once, Loop };

class QuogVisual : public engine::Component {
public:
    // Minus infinity keeps an effect's template scale.
    static constexpr float kTemplateScale = -std::numeric_limits<float>::infinity();
    static constexpr float kBirthIdleDelay = 4;
    static constexpr int kMinDefaultSeconds = 5;
    static constexpr int kMaxDefaultSeconds = 9;
    static constexpr int kIdleClipCount = 4;
    static constexpr float kIdleClipSeconds = 4;
    // Channels the clips write and the sprites follow.
    static constexpr const char* kExpressionChannel = "expression";
    static constexpr const char* kEyelidChannel = "eyelid";
    static constexpr const char* kLookXChannel = "lookX";
    static constexpr const char* kLookYChannel = "lookY";
    // The clip player's flag for one-off clips to end in the idle bob.
    static constexpr const char* kIdleParameter = "idle";

    // Faces, in the order of the "expression" channel's values.
    enum class Expression { Neutral = 0, Happy = 1, Angry = 2, Scared = 3, Eating = 4 };

    struct QuogEffect {
        QuogEffectNames type = QuogEffectNames::ParticleEffect;
        std::vector<engine::ParticleSystem*> particleSystems;
        // Each system's start rotation as the template has it.
        std::vector<engine::FloatRange> templateRotations;
    };

    QuogVisual();

    // [SECTION] parts
    // An effect the unit makes on first use, as a child named like its QuogEffectNames member.
    struct EffectSource {
        QuogEffectNames type = QuogEffectNames::ParticleEffect;
        std::string templatePath;
        engine::Vector2 localPosition;
    };
    // What the unit template hands over. The effects are the children of the unit named like
    // the members of QuogEffectNames, and those of `effects` once first used (a crowd of units
    // then carries no idle effect objects).
    struct Parts {
        engine::Animator* animation = nullptr;
        engine::SpriteRenderer* body = nullptr;
        engine::SpriteRenderer* eye = nullptr;
        engine::SpriteRenderer* iris = nullptr;
        engine::SpriteRenderer* eyeGlint = nullptr;
        engine::SpriteRenderer* eyelid = nullptr;
        engine::SpriteRenderer* shine = nullptr;
        engine::SpriteRenderer* expression = nullptr;
        engine::SpriteRenderer* leaves = nullptr;
        engine::SpriteRenderer* highlight = nullptr;
        // Tinted with the pale body colour.
        std::vector<engine::SpriteRenderer*> additionalImages;
        // Drawn as they are, while ShowsFlightFlame (the hover kind's flames).
        std::vector<engine::SpriteRenderer*> untintedImages;
        float saturationMultiplier = 1;
        float brightnessMultiplier = 1;
        // Sprite paths of the faces, by Expression.
        std::vector<std::string> expressionSprites;
        std::vector<EffectSource> effects;
    };
    void SetupParts(const Parts& parts);
    bool hasParts() const { return m_hasParts; }

    // [SECTION] colours and materials
    const QuogVisualInfo& visualInfo() const { return m_visualInfo; }
    void SetVisualInfo(const QuogVisualInfo& info);
    const QuogColorPreset& colorPreset() const { return m_colorPreset; }
    void SetColorPreset(const QuogColorPreset& preset);
    // Applies each one that is given (offspring, takeover).
    void TakeAfter(const std::optional<QuogVisualInfo>& info, const std::optional<QuogColorPreset>& preset);
    virtual void SetLeavesColor(engine::Color color);
    engine::Color leavesColor() const { return m_leavesColor; }
    // The body colour in HSV with saturation and value scaled, alpha 1.
    static engine::Color PaleColor(engine::Color body, float saturationMultiplier, float brightnessMultiplier);
    engine::Color PaleColor() const;

    // [SECTION] clips
    void StartAnimating();
    void StopAnimating();
    bool IsAnimating() const { return m_isAnimating; }
    // Plays the clip from startPoint (normalized time); nothing without a clip player.
    void PlayAnimation(std::string_view name, float startPoint = 0);
    void StopAnimation(std::string_view name);
    void SetAnimationMode(std::string_view name, AnimationWrapMode mode);

    virtual void OnSelected();
    virtual void OnDeselected();
    virtual void OnInfected(int infectingPlayerIndex);
    bool isSelected() const { return m_selected; }
    int infectedBy() const { return m_infectedBy; }
    // The face shown now.
    Expression expression() const { return m_expression; }

    // [SECTION] effects
    virtual void PlayEffect(QuogEffectNames effect, float scale, bool rotate);
    // Null when the unit has no such effect.
    const std::vector<engine::ParticleSystem*>* GetEffectParticles(QuogEffectNames effect);
    // The death effect at the unit in its body colour; the caller destroys the unit.
    virtual void PlayDeathAnimation();
    // Once per frame through the unit; the base form shows nothing.
    virtual void VisualUpdate() {}

protected:
    // The start hook: the birth-and-idle sequence begins.
    void Start() override;
    // The clip channels and the selection and infection marks reach the sprites.
    void LateUpdate() override;
    virtual void SetupMaterials();
    virtual void SetupColor();
    // Whether the untinted flight images (the hover kind's flames) show.
    virtual bool ShowsFlightFlame() const { return false; }

    // The parts, for kinds that add their own motion.
    engine::SpriteRenderer* m_bodyRenderer = nullptr;
    engine::SpriteRenderer* m_eyeRenderer = nullptr;
    engine::SpriteRenderer* m_irisRenderer = nullptr;
    engine::SpriteRenderer* m_eyelidRenderer = nullptr;
    engine::Animator* m_animation = nullptr;
    std::vector<engine::SpriteRenderer*> m_additionalImages;
    float m_saturationMultiplier = 1;
    float m_brightnessMultiplier = 1;
    engine::RoutineHandle m_animationRoutine;
    std::vector<QuogEffect> m_particleEffects;

private:
    engine::Routine BirthAndIdle();
    void SetIdleLooping(bool looping);
    void CollectEffects();
    // The effect, made now when it is due on first use; null when the unit has none.
    const QuogEffect* FindEffect(QuogEffectNames effect);
    void AddEffect(QuogEffectNames type, engine::GameObject& object);
    std::vector<engine::SpriteRenderer*> AllSprites() const;
    // Whole seconds in [low, high], from the visual's own generator.
    int DrawWholeSeconds(int low, int high);

    QuogVisualInfo m_visualInfo;
    QuogColorPreset m_colorPreset;
    engine::Color m_leavesColor{1, 1, 1, 1};
    bool m_hasParts = false;
    bool m_isAnimating = false;
    bool m_selected = false;
    bool m_teamless = false;
    int m_infectedBy = -1;
    Expression m_expression = Expression::Neutral;
    float m_highlight = 0;
    engine::SpriteRenderer* m_glintRenderer = nullptr;
    engine::SpriteRenderer* m_shineRenderer = nullptr;
    engine::SpriteRenderer* m_expressionRenderer = nullptr;
    engine::SpriteRenderer* m_leavesRenderer = nullptr;
    engine::SpriteRenderer* m_highlightRenderer = nullptr;
    std::vector<engine::SpriteRenderer*> m_untintedImages;
    std::vector<std::string> m_expressionSprites;
    std::vector<EffectSource> m_effectSources;
    engine::Vector2 m_irisRest{};
    engine::Vector2 m_glintRest{};
    engine::ParticleRandom m_random;
};

} // namespace Tarvik
