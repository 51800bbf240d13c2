/*
 * Lays one shared tint over the graphics below an object and can take it off again. Start gathers
 * the graphics once; On, Off and the setters change the current values, and Apply pushes the
 * resulting tint to them.
 */
#include "ui/widgets/DisabledEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tarvik {

// Only stores the look: an effect that is already on keeps its old values until the next On().
void DisabledEffect::SetLook(float coloringStrength, engine::Color coloringColor, float impurityStrength,
                             engine::Color impurityColor) {
    m_coloringStrength = coloringStrength;
    m_coloringColor = coloringColor;
    m_impurityStrength = impurityStrength;
    m_impurityColor = impurityColor;
}

void DisabledEffect::Start() {
    for (engine::ui::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
        m_graphics.emplace_back(graphic);
    // Apply does nothing until this is set. Values chosen before the start, by On() for example,
    // are kept and first shown by the call below.
    m_inited = true;
    Apply();
}

void DisabledEffect::OnDestroy() {
    // The look goes with the effect.
    for (const auto& g : m_graphics)
        if (engine::ui::Graphic* graphic = g.Get()) graphic->SetEffectTint({});
}

void DisabledEffect::On() {
    m_currentColoringStrength = m_coloringStrength;
    m_currentColoringColor = m_coloringColor;
    m_currentImpurityStrength = m_impurityStrength;
    m_currentImpurityColor = m_impurityColor;
    Apply();
}

void DisabledEffect::Off() {
    m_currentColoringStrength = 0;
    m_currentColoringColor = {1, 1, 1, 1};
    m_currentImpurityStrength = 0;
    m_currentImpurityColor = {1, 1, 1, 1};
    Apply();
}

void DisabledEffect::SetCurrentColoringStrength(float value) {
    m_currentColoringStrength = value;
    Apply();
}

void DisabledEffect::SetCurrentColoringColor(engine::Color value) {
    m_currentColoringColor = value;
    Apply();
}

void DisabledEffect::SetCurrentImpurityStrength(float value) {
    m_currentImpurityStrength = value;
    Apply();
}

void DisabledEffect::SetCurrentImpurityColor(engine::Color value) {
    m_currentImpurityColor = value;
    Apply();
}

// The impurity colour is blended from white by its strength, limited to 0..1. A red of 0.55 at
// strength 0.35 gives 1 - 0.45 * 0.35 = 0.8425, and strength 0 gives plain white, which multiplies
// without effect.
engine::ui::EffectTint DisabledEffect::CurrentTint() const {
    const float k = std::clamp(m_currentImpurityStrength, 0.0f, 1.0f);
    const engine::Color i = m_currentImpurityColor;
    return {m_currentColoringColor, m_currentColoringStrength,
            {1 + (i.r - 1) * k, 1 + (i.g - 1) * k, 1 + (i.b - 1) * k, 1 + (i.a - 1) * k}};
}

void DisabledEffect::Apply() {
    if (!m_inited) return;
    const engine::ui::EffectTint tint = CurrentTint();
    for (const auto& g : m_graphics)
        if (engine::ui::Graphic* graphic = g.Get()) graphic->SetEffectTint(tint);
}

} // namespace Tarvik
