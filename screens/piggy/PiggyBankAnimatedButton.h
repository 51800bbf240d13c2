#pragma once
// The result screen's piggy button. When first shown (only while the bank is active) it plays
// what the win did to the bank: the gain going in, and "FULL" once the bank is or just got
// full, or the new amounts otherwise. A press opens the popup.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class RectTransform;
} // namespace engine::ui

namespace Tarvik {

class PiggyBankAnimatedButton : public engine::Component {
public:
    static constexpr const char* kOrigin = "result_screen";
    static constexpr float kLabelSize = 50;

    // Built hidden: it plays when the result screen shows it.
    static PiggyBankAnimatedButton* Build(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position);

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::ui::Button> m_button;
    // Effect templates; an empty path shows none.
    std::string m_pointsGainedParticles;
    std::string m_piggyFullParticles;
    std::string m_confettiParticles;
    std::string m_starBurstParticles;
    // Plays the given state instead of the bank's.
    bool m_forcePiggyState = false;
    bool m_piggyFull = false;
    bool m_piggyJustFilled = false;

    void OnPressed();
    // The labels shown so far, in order.
    const std::vector<std::string>& labels() const { return m_labels; }
    bool finished() const { return m_finished; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PlaySequence();
    void Trigger(const char* name);
    void Particles(const std::string& templatePath);
    void Label(const std::string& text);

    bool m_played = false;
    bool m_finished = false;
    std::vector<std::string> m_labels;
    engine::Subscription m_click;
};

} // namespace Tarvik
