/*
 * Fills a standings item from one participant's match data, then turns its shine each frame by the
 * time passed, so the speed holds at any frame rate: half a second adds 50 degrees.
 */
#include "screens/results/EndGamePlayerItem.h"

#include "battle/quogui/QuogFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Tarvik {

void EndGamePlayerItem::Setup(const MatchInfo::PlayerInfo& playerInfo, float scale, bool winner) {
    if (engine::ui::Text* text = m_playerText.Get()) text->SetText(playerInfo.nickname);
    // Without mmrInfo there is no race to build, so the container gets no model; the name and the
    // shine are set all the same.
    if (engine::GameObject* container = m_quogContainer.Get())
        if (playerInfo.mmrInfo)
            if (engine::GameObject* model =
                    QuogFactory::CreateUIQuog(playerInfo.mmrInfo->quogRaceId, container, playerInfo.quogColorPreset))
                model->transform().SetLocalScale({scale, scale});
    m_shineRotation = 0;
    if (engine::GameObject* shine = m_shine.Get()) {
        shine->SetActive(winner);
        shine->transform().SetLocalRotation(0);
    }
}

void EndGamePlayerItem::Update() {
    m_shineRotation += engine::Time::deltaTime() * kShineDegreesPerSecond;
    if (engine::GameObject* shine = m_shine.Get()) shine->transform().SetLocalRotation(m_shineRotation);
}

} // namespace Tarvik
