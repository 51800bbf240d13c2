#pragma once
// The rising, fading text shown over units (a spell's on-cast text): it rises by its curve,
// stays opaque for the visibility time, fades over the fading duration and removes itself.
// Built by the template "FadingFloatingText" as world text, so it stays over the units.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextRenderer.h"


namespace Tarvik {

class FadingFloatingText : public engine::Component {
public:
    static constexpr const char* kTemplate = "FadingFloatingText";
    // Registers the template.
    static void RegisterTemplate();

    // Sets the text, restarts the timer and takes the current position as the start.
    void Initialize(const std::string& text);

    void SetText(engine::TextRenderer* text) { m_text = text; }
    engine::TextRenderer* text() const { return m_text.Get(); }
    void SetAnimationCurve(engine::Curve curve) { m_animationCurve = std::move(curve); }
    float fadingDuration() const { return m_fadingDuration; }
    float visibilityTime() const { return m_visibilityTime; }
    float timer() const { return m_timer; }

protected:
    void Update() override;

private:
    engine::Ref<engine::TextRenderer> m_text;
    float m_fadingDuration = 1;
    float m_visibilityTime = 1;
    // Rise in world units over time.
    engine::Curve m_animationCurve{{{0, 0, 0, 1.2f}, {1, 0.6f, 0.2f, 0.2f}, {2, 0.8f, 0, 0}}};
    float m_timer = 0;
    engine::Vector2 _origPos{};  // NOLINT(readability-identifier-naming): an established name
    bool m_removed = false;
};

} // namespace Tarvik
