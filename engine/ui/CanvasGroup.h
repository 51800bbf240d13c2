#pragma once
// Settings over a whole subtree: its alpha multiplies the alpha of everything below
// (nested groups multiply), interactable off disables the selectables below, and
// blocksRaycasts off lets pointers pass through every graphic below.
#include <algorithm>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }

    // Whether every enabled group on the object and its ancestors allows interaction.
    static bool AllowsInteraction(const GameObject* object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

} // namespace engine::ui
