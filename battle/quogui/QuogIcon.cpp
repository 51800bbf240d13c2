/*
 * Colours the layers of a menu model and keeps it moving. SetupColor writes the preset to the
 * images, while Start launches IdleSequence, a routine that picks a clip, plays it and waits
 * before picking the next. The routine handle is the one link between starting, stopping and
 * isAnimating. Image and animator references may be unset and are then skipped.
 */
#include "battle/quogui/QuogIcon.h"

#include "battle/units/QuogVisual.h"

namespace Tarvik {
namespace {
// Menu models draw their waits from their own sequence, never from the game's generator.
uint64_t NextIconSeed() {
    // Each icon takes the next number as its seed, so icons created one after another do not share
    // a sequence.
    static uint64_t next = 0x51c0u;
    return next++;
}
} // namespace

QuogIcon::QuogIcon() : m_random(NextIconSeed()) {}

void QuogIcon::SetupColor(const QuogColorPreset& colorPreset) {
    if (engine::ui::Image* body = m_bodyImage.Get()) body->SetColor(colorPreset.bodyColor);
    if (engine::ui::Image* eye = m_eyeImage.Get()) eye->SetColor(colorPreset.eyeColor);
    if (engine::ui::Image* iris = m_irisImage.Get()) iris->SetColor(colorPreset.irisColor);
    const engine::Color pale = PaleColor(colorPreset.bodyColor);
    for (const auto& image : m_additionalImages)
        if (engine::ui::Image* additional = image.Get()) additional->SetColor(pale);
}

engine::Color QuogIcon::PaleColor(engine::Color color) const {
    return QuogVisual::PaleColor(color, m_saturationMultiplier, m_brightnessMultiplier);
}

void QuogIcon::StartAnimating() {
    // Stopping first keeps a second call from leaving two sequences that both drive the same
    // animator.
    m_animationRoutine.Stop();
    m_animationRoutine = StartRoutine(IdleSequence());
}

void QuogIcon::StopAnimating() { m_animationRoutine.Stop(); }

void QuogIcon::PlayAnimation(std::string_view clip, float startPoint) {
    if (engine::Animator* animation = m_animation.Get()) animation->Play(clip, startPoint);
}

std::vector<std::string> QuogIcon::ClipNames() const {
    std::vector<std::string> names;
    const engine::Animator* animation = m_animation.Get();
    if (!animation || !animation->controller()) return names;
    // States without a clip are left out, so IdleSequence cannot pick one that has nothing to
    // play.
    for (const auto& state : animation->controller()->states())
        if (state.clip) names.push_back(state.name);
    return names;
}

// A float holds any 24-bit integer exactly, so the largest draw, 16777215 / 16777216, stays below
// 1 instead of rounding up to it.
float QuogIcon::DrawStartPoint() {
    // [0, 1): 24 random bits over 2^24.
    return static_cast<float>(m_random.NextBits() >> 40) / static_cast<float>(1u << 24);
}

engine::Routine QuogIcon::IdleSequence() {
    // The list is read once per run of the sequence; states added to the controller later are
    // picked up only after StartAnimating is called again.
    const std::vector<std::string> clips = ClipNames();
    // Nothing to play: the sequence ends rather than spin.
    if (clips.empty()) co_return;
    bool firstPass = true;
    while (true) {
        // The modulo needs a non-empty list, which the check above ensures. The reference stays
        // valid across the wait because the list lives in the routine and is not changed. The same
        // clip may be drawn twice in a row.
        const std::string& clip = clips[static_cast<size_t>(m_random.NextBits() % clips.size())];
        const float start = firstPass ? DrawStartPoint() : 0;
        firstPass = false;
        PlayAnimation(clip, 0);
        const engine::Animator* animation = m_animation.Get();
        const float length = animation ? animation->GetCurrentStateInfo().length : 0;
        co_await engine::Seconds((1 - start) * length);
    }
}

} // namespace Tarvik
