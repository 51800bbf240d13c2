#include "battle/units/QuogVisual.h"

namespace Tarvik {

void QuogVisual::SetVisualInfo(const QuogVisualInfo& info) {
    m_visualInfo = info;
    SetupMaterials();
}

void QuogVisual::SetColorPreset(const QuogColorPreset& preset) {
    m_colorPreset = preset;
    SetupColor();
}

void QuogVisual::TakeAfter(const std::optional<QuogVisualInfo>& info, const std::optional<QuogColorPreset>& preset) {
    if (info) SetVisualInfo(*info);
    if (preset) SetColorPreset(*preset);
}

} // namespace Tarvik
