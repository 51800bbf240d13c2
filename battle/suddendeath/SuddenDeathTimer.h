#pragma once
// The sudden-death countdown of the battle HUD. It runs while the match is on; at zero the
// subscribed controllers start, once. It removes itself when sudden death is switched off
// ("game.suddenDeathActive") and in tutorial matches. The battle HUD carries it on the object of
// the text it links with SetTimerText, so the text goes with it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tarvik {

class SuddenDeathTimer : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr engine::Color kAlarmColor{1, 0, 0, 1};

    // The scene's countdown; null when there is none.
    static SuddenDeathTimer* Find();

    // "MM:SS" of a time span: its minutes part (hours are not shown) and its seconds part,
    // both two digits; 300 s is "05:00". Negative spans show as "00:00".
    static std::string FormatTime(float seconds);

    // Starts sudden death at once.
    void ForceSuddenDeath();
    // One callback per owner; subscribing again replaces it.
    void SubscribeToSuddenDeath(const void* owner, Callback callback);
    void DesubscribeToSuddenDeath(const void* owner);
    size_t subscriberCount() const { return m_onSuddenDeathStarted.size(); }
    // Refreshes the text: the time left, red in the last second.
    void UpdateTimer();

    void SetTimerText(engine::ui::Text* text);
    float timer() const { return m_timer; }
    const std::string& text() const { return m_text; }
    engine::Color textColor() const { return m_textColor; }

protected:
    void Start() override;
    void Update() override;

private:
    void InvokeStarted();

    std::vector<std::pair<const void*, Callback>> m_onSuddenDeathStarted;
    engine::Ref<engine::ui::Text> m_timerText;
    engine::Color m_normalColor{1, 1, 1, 1};
    engine::Color m_textColor{1, 1, 1, 1};
    std::string m_text;
    float m_timer = 0;
};

} // namespace Tarvik
