#pragma once
// The sandbox's settings panel for one player: its level, whether it is the human, the
// computer player's behaviour, and the kill-all and delete buttons.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine::ui {
class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;
} // namespace engine::ui

namespace Tarvik {

class PlayerManager;

class SandboxQuogSettings : public engine::Component {
public:
    struct Controls {
        engine::ui::Slider* levelSlider = nullptr;
        engine::ui::Text* levelLabel = nullptr;
        engine::ui::Toggle* humanToggle = nullptr;
        engine::ui::Dropdown* behavioursDropDown = nullptr;
        engine::ui::Button* killAllButton = nullptr;
        engine::ui::Button* deleteButton = nullptr;
    };
    void Bind(const Controls& controls);

    // Fills the controls for the player; their handlers stay quiet meanwhile.
    void Setup(int playerIndex, PlayerManager* player);
    bool shown() const;
    void Show();
    void Hide();

    int index = -1;
    PlayerManager* player() const { return m_playerManager.Get(); }
    const Controls& controls() const { return m_controls; }

private:
    void OnLevelChanged(float value);
    void OnHumanChanged(bool human);
    void OnBehaviourChanged(int behaviour);
    void RefreshLabel(float value);

    Controls m_controls;
    engine::Ref<PlayerManager> m_playerManager;
    bool m_initing = false;
    std::vector<engine::Subscription> m_listeners;
};

} // namespace Tarvik
