#pragma once
// Bush fiesta: after the start a new bush grows every m_newBushTimer seconds (physics time)
// on an upper edge of a random terrain piece, scaling up along bushScaleAnimationCurve to
// its template size.
#include <string>
#include <vector>

#include "battle/suddendeath/SuddenDeathController.h"
#include "engine/core/Curve.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class BushFiestaSuddenDeathController : public SuddenDeathController {
public:
    struct Segment {
        engine::Vector2 A;
        engine::Vector2 B;
    };

    float m_newBushTimer = 5;
    // Object templates; the first one is used.
    std::vector<std::string> m_bushTemplates{"Plants/Bush"};
    engine::Curve bushScaleAnimationCurve{{{0, 0, 0, 0}, {0.35f, 1.15f, 0, 0}, {0.5f, 1, 0, 0}}};

    // Consecutive point pairs (the closing pair left out) that run left to right with a slope
    // below 45° upward: the upper side of a clockwise outline.
    static std::vector<Segment> GetValidSegments(const std::vector<engine::Vector2>& path);
    // A new bush on a random terrain piece; none (logged) when there is no place for one.
    engine::GameObject* CreateNewBush();
    float nextBushTimer() const { return m_nextBushTimer; }

protected:
    void FixedUpdate() override;

private:
    float m_nextBushTimer = 0;
};

} // namespace Tarvik
