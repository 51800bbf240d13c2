/*
 * Moves a piece of world text up along a curve, then fades it through the alpha of its own colour.
 * The template links the label to the component; Initialize then records the start position and
 * zeroes the timer, and Update works from those two. Place the object before calling Initialize,
 * or the text jumps back to the earlier position.
 */
#include "battle/hud/FadingFloatingText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"

namespace Tarvik {

void FadingFloatingText::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplate, [] {
        engine::GameObject* go = engine::GameObject::Create(kTemplate);
        auto* label = go->AddComponent<engine::TextRenderer>();
        label->SetFontSize(0.7f);
        label->SetBold(true);
        label->SetOutline({0.1f, 0.08f, 0.15f, 1}, 0.06f);
        label->SetSortingOrder(1000); // over the units
        go->AddComponent<FadingFloatingText>()->SetText(label);
        return go;
    });
}

void FadingFloatingText::Initialize(const std::string& text) {
    if (engine::TextRenderer* label = m_text.Get()) {
        label->SetText(text);
        // Only the alpha is reset, so a colour given to the label beforehand survives.
        engine::Color c = label->color();
        c.a = 1;
        label->SetColor(c);
    }
    m_timer = 0;
    _origPos = transform().position();
}

void FadingFloatingText::Update() {
    if (m_removed) return;
    m_timer += engine::Time::deltaTime();
    // Computed from the start position rather than added up, so the path doesn't depend on the
    // frame rate.
    transform().SetPosition(_origPos + engine::Vector2{0, m_animationCurve.Evaluate(m_timer)});
    if (m_timer > m_visibilityTime)
        if (engine::TextRenderer* label = m_text.Get()) {
            engine::Color c = label->color();
            // With both times at 1 second, a timer of 1.25 gives an alpha of 0.75; the clamp holds
            // 0 once the timer passes 2.
            c.a = std::clamp(1 - (m_timer - m_visibilityTime) / m_fadingDuration, 0.0f, 1.0f);
            label->SetColor(c);
        }
    if (m_timer > m_visibilityTime + m_fadingDuration) {
        m_removed = true;
        engine::Destroy(gameObject());
    }
}

} // namespace Tarvik
