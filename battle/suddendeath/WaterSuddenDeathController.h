#pragma once
// Rising water: after the start it climbs every frame until the match ends, and every unit it
// touches leaves its team (or dies, without m_unteam). The match controller places it below
// the arena for every match; it removes itself when sudden death is switched off.
#include "battle/suddendeath/SuddenDeathController.h"

namespace engine {
class Collider2D;
}

namespace Tarvik {

class WaterSuddenDeathController : public SuddenDeathController {
public:
    static constexpr const char* kTemplatePath = "WaterSuddenDeathController";
    // The trigger's size and how far its top stands above the object.
    static constexpr float kWidth = 400;
    static constexpr float kHeight = 60;
    static constexpr float kTopAbove = 20;

    float m_growSpeed = 1;
    bool m_unteam = true;

    // The template: the water trigger on the "Water" layer and its art when visuals are on.
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace Tarvik
