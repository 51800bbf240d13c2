#pragma once
// What the piggy bank's popup, shop card and menu button share: the amounts text, the
// progress bar and the countdown plate.
#include <string>

#include "engine/core/Vector2.h"
#include "meta/piggy/PiggyBankController.h"

namespace engine::ui {
class RectTransform;
class Slider;
class Text;
} // namespace engine::ui

namespace Tarvik::PiggyBankViews {

inline constexpr const char* kIconSprite = "Sprites/Icons/PiggyBank";

// "450/1000".
std::string Amounts(const PiggyBankController::CurrentPiggyData& bank);

struct Bar {
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* text = nullptr; // the amounts, over the bar
};
// A read-only bar at the bottom of `parent`.
Bar AddBar(engine::ui::RectTransform* parent, engine::Vector2 size);

// A dark plate over `plate` with the timer icon; answers its countdown text, the plate's only text.
engine::ui::Text* AddTimerPlate(engine::ui::RectTransform* plate);

} // namespace Tarvik::PiggyBankViews
