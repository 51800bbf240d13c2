#pragma once
// What the match controller asks of the battle HUD, at its two points and in this order: set-up
// once the sides exist, and the winner sequence when the match ends. The scene hands the HUD
// to the controller, which thus does not depend on the HUD.
namespace Tarvik {

class MatchHUD {
public:
    // The sides exist: the HUD follows their counts and builds the human's panels.
    virtual void Setup() = 0;
    // The match has just been decided and ranked; the sequence's first step runs at once and
    // its end loads the next scene.
    virtual void DoPointsWinAnimation() = 0;

protected:
    ~MatchHUD() = default;
};

} // namespace Tarvik
