#pragma once
// The social-proof figure of the result screen: the share of players the player has beaten,
// read off a curve of the share of all trophies won. The curve lives on an object made from
// the template "SocialValidationController", created in the scene on first use.
#include <memory>

#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarvik {

class SocialValidationController : public engine::Component {
public:
    static constexpr const char* kTemplate = "SocialValidationController";

    // x: the player's trophies over all worlds' complete trophies; y: the share of players beaten.
    engine::Curve m_playersCurve;

    // The percentage, rounded half to even. 0 (logged) when the template cannot be made.
    static int Evaluate();
    // The curve at that share of the trophies, as a rounded percentage; a total of 0 counts
    // as a share of 0.
    int PercentageFor(int playerTrophies, int totalTrophies) const;

private:
    static inline engine::Ref<SocialValidationController> s_controller;
};

} // namespace Tarvik
