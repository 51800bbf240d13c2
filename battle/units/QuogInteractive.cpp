/*
 * Turns trigger overlaps with a spell circle into membership of the player's ActiveSpellQuogs list
 * and into the select and deselect visuals. Both the begin and the end of an overlap pass through
 * the same finger check, so the circle of another player changes nothing. The player manager
 * decides through SpellValidatesQuog whether the unit may be picked. Setup has to supply the unit
 * first; until then the overlap handlers do nothing.
 */
#include "battle/units/QuogInteractive.h"

#include <algorithm>

#include "battle/match/PlayerManager.h"
#include "battle/spells/FingerCircle.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogVisual.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Tarvik {

void QuogInteractive::Setup(Quog* quog, QuogVisual* visual) {
    m_quog = quog;
    m_visual = visual;
}

bool QuogInteractive::CheckForFinger(const engine::Collider2D* collider) const {
    if (!collider || !m_quog || !collider->gameObject()->CompareTag(FingerCircle::kTag)) return false;
    const FingerCircle* circle = collider->gameObject()->GetComponent<FingerCircle>();
    return circle && circle->PlayerIndex == m_quog->playerIndex();
}

void QuogInteractive::OnOverlapBegin(engine::Collider2D* other) {
    if (CheckForFinger(other)) SelectQuog();
}

void QuogInteractive::OnOverlapEnd(engine::Collider2D* other) {
    if (CheckForFinger(other)) DeselectQuog();
}

void QuogInteractive::SelectQuog() {
    PlayerManager* player = m_quog ? m_quog->playerManager() : nullptr;
    if (!player || !player->SpellValidatesQuog(*m_quog)) return;
    auto& selected = player->ActiveSpellQuogs;
    if (std::none_of(selected.begin(), selected.end(), [this](const engine::Ref<Quog>& q) { return q.Get() == m_quog; }))
        selected.emplace_back(m_quog);
    if (m_quog->isHuman() && m_visual) m_visual->OnSelected();
}

void QuogInteractive::DeselectQuog() {
    PlayerManager* player = m_quog ? m_quog->playerManager() : nullptr;
    if (!player) return;
    // Removal runs before the spell is consulted, so the unit leaves the list even when the
    // current spell would no longer accept it.
    std::erase_if(player->ActiveSpellQuogs, [this](const engine::Ref<Quog>& q) { return q.Get() == m_quog; });
    if (player->SpellValidatesQuog(*m_quog) && m_visual) m_visual->OnDeselected();
}

} // namespace Tarvik
