/*
 * Assigns leap angles by horizontal position, then starts the leaps by height with a growing
 * delay. The angles are kept per unit because the second sort changes the order they were assigned
 * in.
 */
#include "battle/spells/kinds/JumpSpell.h"

#include <algorithm>

#include "battle/match/PlayerManager.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogPhysics.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

void JumpSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    std::vector<Quog*> units;
    for (Quog* quog : targets)
        if (quog) units.push_back(quog);
    // Cleared before the early return, so AngleOf reports nothing from an older cast after one
    // without targets.
    m_angles.clear();
    if (units.empty()) return;

    // A lone unit leaps at angle 0; the step below divides by the count minus one, which would be
    // zero here.
    if (units.size() == 1) {
        m_angles[units.front()] = 0;
    } else {
        std::stable_sort(units.begin(), units.end(), [](const Quog* a, const Quog* b) {
            return a->transform().position().x > b->transform().position().x;
        });
        const float half = m_jumpSector * 0.5f;
        const float step = m_jumpSector / static_cast<float>(units.size() - 1);
        // Units run from right to left: three of them give a step of 20 / 2 = 10 and angles of
        // -10, 0 and 10 degrees.
        for (size_t i = 0; i < units.size(); ++i) m_angles[units[i]] = -half + step * static_cast<float>(i);
    }

    std::stable_sort(units.begin(), units.end(), [](const Quog* a, const Quog* b) {
        return a->transform().position().y > b->transform().position().y;
    });
    // The first unit's side supplies the multiplier for all, which relies on the targets belonging
    // to one side.
    const PlayerManager* side = units.front()->playerManager();
    const float multiplier =
        side && side->playerConfiguration ? side->playerConfiguration->GetJumpSpellMultipler() : 1.0f;
    float delay = 0;
    for (Quog* quog : units) {
        if (QuogPhysics* physics = quog->GetPhysics())
            physics->Jump(delay, m_jumpAcceleration * multiplier, m_angles[quog], m_airborneAcceleration,
                          m_airborneAngularAcceleration);
        // Leaps start at 0, 0.05, 0.1 seconds and so on.
        delay += m_jumpGapTime;
    }
}

std::optional<float> JumpSpell::AngleOf(const Quog* quog) const {
    const auto it = m_angles.find(quog);
    if (it == m_angles.end()) return std::nullopt;
    return it->second;
}

} // namespace Tarvik
