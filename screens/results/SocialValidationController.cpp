/*
 * Turns the player's trophy total into a percentage through a curve. Evaluate finds or creates the
 * one shared controller that holds the curve, then passes it the two totals.
 */
#include "screens/results/SocialValidationController.h"

#include <algorithm>

#include "core/catalogues/WorldsDatabase.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Resources.h"

namespace Tarvik {

int SocialValidationController::Evaluate() {
    if (!s_controller) {
        engine::GameObject* object = engine::Resources::Instantiate(kTemplate);
        s_controller = object ? object->GetComponent<SocialValidationController>() : nullptr;
        if (!s_controller) {
            U::LogError(std::string("The template ") + kTemplate + " gives no curve; the social figure reads 0");
            // The object came without the component; removing it keeps failed attempts from piling
            // up in the scene, since the next call tries again.
            if (object) engine::Destroy(object);
            return 0;
        }
    }
    return s_controller->PercentageFor(MetagameInfo::Instance()->PlayerProgress().TotalTrophies(),
                                       WorldsDatabase::GetTotalTrophies());
}

int SocialValidationController::PercentageFor(int playerTrophies, int totalTrophies) const {
    // Cast before dividing, or integer division would give 0 for all partial progress: 50 of 200
    // trophies must read 0.25.
    const float fraction = totalTrophies == 0 ? 0.0f : static_cast<float>(playerTrophies) / static_cast<float>(totalTrophies);
    const float percentage = m_playersCurve.Evaluate(fraction) * 100.0f;
    // A share of players stays within 0..100 whatever the curve's data says (NaN reads 0).
    return engine::NumberText::RoundHalfToEvenInt(std::clamp(percentage, 0.0f, 100.0f));
}

} // namespace Tarvik
