#pragma once
// The look of one battle unit. This headless form keeps what the battle reads back (body
// material, colours, leaves tint, selection and infection marks); sprites, clips and effects
// are drawn by the presentation layer on top of it, which overrides the hooks.
#include <limits>
#include <optional>

#include "battle/units/QuogEffectNames.h"
#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogVisualInfo.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Tarvik {

class QuogVisual : public engine::Component {
public:
    // Minus infinity keeps an effect's template scale.
    static constexpr float kTemplateScale = -std::numeric_limits<float>::infinity();

    const QuogVisualInfo& visualInfo() const { return m_visualInfo; }
    void SetVisualInfo(const QuogVisualInfo& info);
    const QuogColorPreset& colorPreset() const { return m_colorPreset; }
    void SetColorPreset(const QuogColorPreset& preset);
    // Applies each one that is given.
    void TakeAfter(const std::optional<QuogVisualInfo>& info, const std::optional<QuogColorPreset>& preset);

    virtual void PlayEffect(QuogEffectNames /*effect*/, float /*scale*/, bool /*rotate*/) {}
    virtual void OnSelected() { m_selected = true; }
    virtual void OnDeselected() { m_selected = false; }
    virtual void OnInfected(int infectingPlayerIndex) { m_infectedBy = infectingPlayerIndex; }
    virtual void PlayDeathAnimation() {}
    virtual void SetLeavesColor(engine::Color color) { m_leavesColor = color; }
    // Once per frame through the unit.
    virtual void VisualUpdate() {}

    bool isSelected() const { return m_selected; }
    int infectedBy() const { return m_infectedBy; }
    engine::Color leavesColor() const { return m_leavesColor; }

protected:
    virtual void SetupMaterials() {}
    virtual void SetupColor() {}

private:
    QuogVisualInfo m_visualInfo;
    QuogColorPreset m_colorPreset;
    engine::Color m_leavesColor{1, 1, 1, 1};
    bool m_selected = false;
    int m_infectedBy = -1;
};

} // namespace Tarvik
