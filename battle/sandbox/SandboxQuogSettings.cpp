/*
 * Shows one player's values in the controls and writes the user's changes back. Setup loads a
 * player with m_initing raised, so the change handlers ignore the values it sets itself. After
 * that a level change goes straight into the player's rating, a behaviour change makes a new AI,
 * and the human switch, kill-all and delete go through the Sandbox. Bind has to come before Setup,
 * which otherwise finds no controls to fill.
 */
#include "battle/sandbox/SandboxQuogSettings.h"

#include <cmath>

#include "battle/match/PlayerManager.h"
#include "battle/sandbox/Sandbox.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Tarvik {

void SandboxQuogSettings::Bind(const Controls& controls) {
    // The controls are kept as plain pointers, so they must live as long as the panel. Any of them
    // may be null; each use checks first.
    m_controls = controls;
    m_listeners.clear();
    if (engine::ui::Slider* slider = controls.levelSlider) {
        slider->SetWholeNumbers(true);
        m_listeners.push_back(slider->onValueChanged().AddListener([this](float value) { OnLevelChanged(value); }));
    }
    if (engine::ui::Toggle* toggle = controls.humanToggle)
        m_listeners.push_back(toggle->onValueChanged().AddListener([this](bool on) { OnHumanChanged(on); }));
    if (engine::ui::Dropdown* choice = controls.behavioursDropDown) {
        // The order matters: the chosen position is cast directly to AIBehaviour and back, so
        // "Mixed" stands for value 2.
        choice->SetOptions({"Aggressive", "Passive", "Mixed"});
        m_listeners.push_back(choice->onValueChanged().AddListener([this](int value) { OnBehaviourChanged(value); }));
    }
    if (engine::ui::Button* kill = controls.killAllButton)
        m_listeners.push_back(kill->onClick().AddListener([] {
            if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnKillAllRequested();
        }));
    if (engine::ui::Button* remove = controls.deleteButton)
        m_listeners.push_back(remove->onClick().AddListener([] {
            if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnDeletingRequested();
        }));
}

bool SandboxQuogSettings::shown() const { return gameObject()->activeSelf(); }
void SandboxQuogSettings::Show() { gameObject()->SetActive(true); }
void SandboxQuogSettings::Hide() {
    // The list is closed first, so it is not still open when the panel is shown again.
    if (engine::ui::Dropdown* choice = m_controls.behavioursDropDown) choice->Hide();
    gameObject()->SetActive(false);
}

void SandboxQuogSettings::Setup(int playerIndex, PlayerManager* player) {
    index = playerIndex;
    m_playerManager = player;
    // Without a player or its info the controls keep the values they had.
    if (!player || !player->playerInfo) return;
    m_initing = true;
    const MMRInfo& rating = *player->playerInfo->mmrInfo;
    if (engine::ui::Toggle* toggle = m_controls.humanToggle) toggle->SetIsOn(player->human());
    if (engine::ui::Slider* slider = m_controls.levelSlider) {
        slider->SetMinValue(1);
        // Levels are stored from 0 and shown from 1. A stored level of 4 puts the slider at 5, and
        // OnLevelChanged turns 5 back into 4. The limits are set before the value, so it is not
        // held to the previous player's range.
        slider->SetMaxValue(static_cast<float>(QuogLoadingInfo::GetMaxLevel(rating.quogRaceId) + 1));
        slider->SetValue(static_cast<float>(rating.quogLevel + 1));
        // Called by hand, since OnLevelChanged returns early while m_initing is set.
        RefreshLabel(slider->value());
    }
    if (engine::ui::Dropdown* choice = m_controls.behavioursDropDown) {
        const auto behaviour = player->aiBehaviour();
        choice->SetValue(player->human() || !behaviour ? 0 : static_cast<int>(*behaviour));
        choice->SetInteractable(!player->human());
    }
    m_initing = false;
}

void SandboxQuogSettings::RefreshLabel(float value) {
    if (engine::ui::Text* label = m_controls.levelLabel) label->SetText("Quog level: " + std::to_string(std::lround(value)));
}

void SandboxQuogSettings::OnLevelChanged(float value) {
    if (m_initing) return;
    RefreshLabel(value);
    PlayerManager* player = m_playerManager.Get();
    if (!player || !player->playerInfo) return;
    player->playerInfo->mmrInfo->quogLevel = static_cast<int>(std::lround(value)) - 1;
    // The new level is in place before the configuration is worked out again.
    player->CalcConfiguration();
}

void SandboxQuogSettings::OnHumanChanged(bool human) {
    if (m_initing) return;
    const engine::ui::Dropdown* choice = m_controls.behavioursDropDown;
    // The chosen behaviour goes along with the switch, or 0 when there is no dropdown.
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnHumanValueChanged(index, human, choice ? choice->value() : 0);
    if (engine::ui::Dropdown* control = m_controls.behavioursDropDown) control->SetInteractable(!human);
}

void SandboxQuogSettings::OnBehaviourChanged(int behaviour) {
    if (m_initing) return;
    PlayerManager* player = m_playerManager.Get();
    if (!player || player->human()) return;
    player->CreateAI(static_cast<AIBehaviour>(behaviour));
}

} // namespace Tarvik
