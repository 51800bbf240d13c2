#pragma once
// A standings item with the participant's menu model instead of a short card: the name, the
// model in the participant's colours scaled as asked, and a turning shine behind the winner.
// No screen makes one: the result screen shows short cards.
#include "battle/match/MatchInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class EndGamePlayerItem : public engine::Component {
public:
    static constexpr float kShineDegreesPerSecond = 100;

    engine::Ref<engine::ui::Text> m_playerText;
    engine::Ref<engine::GameObject> m_quogContainer;
    engine::Ref<engine::GameObject> m_shine;

    void Setup(const MatchInfo::PlayerInfo& playerInfo, float scale, bool winner);
    // The shine's z angle in degrees.
    float shineRotation() const { return m_shineRotation; }

protected:
    void Update() override;

private:
    float m_shineRotation = 0;
};

} // namespace Tarvik
