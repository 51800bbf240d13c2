#pragma once
// The menu model of a creature type: its layered images coloured from a colour preset and an
// idle sequence that plays the model's clips one after another, at random, until the model
// is destroyed. The first clip starts at a random point, so models side by side do not move
// in step.
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/QuogColorPreset.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/ui/Image.h"

namespace Tarvik {

class QuogIcon : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::Animator> m_animation;
    engine::Ref<engine::ui::Image> m_bodyImage;
    engine::Ref<engine::ui::Image> m_eyeImage;
    engine::Ref<engine::ui::Image> m_irisImage;
    // Tinted with the pale body colour (accents, the eyelids).
    std::vector<engine::Ref<engine::ui::Image>> m_additionalImages;
    float m_saturationMultiplier = 1;
    float m_brightnessMultiplier = 1;

    QuogIcon();

    void SetupColor(const QuogColorPreset& colorPreset);
    engine::Color PaleColor(engine::Color color) const;
    void StartAnimating();
    void StopAnimating();
    void PlayAnimation(std::string_view clip, float startPoint);

    // The names of the clips the model's animation holds, in its order.
    std::vector<std::string> ClipNames() const;
    bool isAnimating() const { return m_animationRoutine.IsRunning(); }

protected:
    void Start() override { StartAnimating(); }

private:
    engine::Routine IdleSequence();
    float DrawStartPoint();

    engine::RoutineHandle m_animationRoutine;
    engine::ParticleRandom m_random;
};

} // namespace Tarvik
