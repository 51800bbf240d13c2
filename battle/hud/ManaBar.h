#pragma once
// The human's mana: one node per mana point, each full, partly full or empty, and the mana
// rounded down as text. While the mana stays at its maximum the bar shakes after a delay.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class ManaBarNode : public engine::Component {
public:
    void SetFillBar(engine::ui::Image* fillBar) { m_fillBar = fillBar; }
    // Clamped to [0, 1].
    void SetFill(float fill);
    float fill() const;

private:
    engine::Ref<engine::ui::Image> m_fillBar;
};

class ManaBar : public engine::Component {
public:
    static constexpr const char* kManaBarNodeTemplate = "HUD/ManaBarNode";

    void SetParts(engine::ui::RectTransform* nodesContainer, engine::ui::Text* manaText);
    void SetManaBarNodeTemplate(std::string path) { m_manaBarNodeTemplate = std::move(path); }
    float shakeDelay() const { return m_shakeDelay; }
    void SetShakeDelay(float seconds) { m_shakeDelay = seconds; }

    // Replaces the nodes with n new ones, side by side across the container.
    void Setup(int nodesCount);
    const std::vector<engine::Ref<ManaBarNode>>& nodes() const { return m_nodes; }
    engine::ui::Text* manaText() const { return m_manaText.Get(); }
    float manaBarTimeFull() const { return m_manaBarTimeFull; }

protected:
    void Update() override;

private:
    void UpdateManabarShake(float mana, float maximum);

    std::string m_manaBarNodeTemplate = kManaBarNodeTemplate;
    engine::Ref<engine::ui::RectTransform> m_manaBarNodesContainer;
    engine::Ref<engine::ui::Text> m_manaText;
    float m_shakeDelay = 2;
    std::vector<engine::Ref<ManaBarNode>> m_nodes;
    float m_manaBarTimeFull = 0;
};

} // namespace Tarvik
