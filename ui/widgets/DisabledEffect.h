#pragma once
// The greyed-out look of a locked or unavailable item: every image and label below the
// component (its own included) moves toward the colouring colour and is multiplied by the
// impurity tint. The look rides on the graphics' effect tint, so their own colours are never
// written: Off() shows them exactly as they are set, even if game code recoloured them while
// the look was on. Graphics added below after the start are not covered.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EffectTint.h"
#include "engine/ui/Graphic.h"

namespace Tarvik {

class DisabledEffect : public engine::Component {
public:
    // Editor values: the look On() applies.
    void SetLook(float coloringStrength, engine::Color coloringColor, float impurityStrength, engine::Color impurityColor);

    void On();
    void Off();

    float currentColoringStrength() const { return m_currentColoringStrength; }
    engine::Color currentColoringColor() const { return m_currentColoringColor; }
    float currentImpurityStrength() const { return m_currentImpurityStrength; }
    engine::Color currentImpurityColor() const { return m_currentImpurityColor; }
    void SetCurrentColoringStrength(float value);
    void SetCurrentColoringColor(engine::Color value);
    void SetCurrentImpurityStrength(float value);
    void SetCurrentImpurityColor(engine::Color value);

    bool inited() const { return m_inited; }
    // The look of the current values.
    engine::ui::EffectTint CurrentTint() const;
    // CurrentTint applied to a colour.
    engine::Color CalcColor(engine::Color origin) const { return CurrentTint().Apply(origin); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    // A grey wash that keeps a hint of the art's colours.
    float m_coloringStrength = 0.55f;
    engine::Color m_coloringColor{0.62f, 0.62f, 0.66f, 1};
    float m_impurityStrength = 0.35f;
    engine::Color m_impurityColor{0.55f, 0.55f, 0.6f, 1};

    float m_currentColoringStrength = 0;
    engine::Color m_currentColoringColor{1, 1, 1, 1};
    float m_currentImpurityStrength = 0;
    engine::Color m_currentImpurityColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::ui::Graphic>> m_graphics;
    bool m_inited = false;
};

} // namespace Tarvik
