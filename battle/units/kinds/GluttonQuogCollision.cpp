/*
 * Weighs the glutton's own area against that of a touched plant and turns a big enough advantage
 * into size steps and offspring for its unit. OnTreeCollision reads the plant through s_readTree
 * and hands it to OnPlantCollision, which decides on the meal and switches the look to eating.
 * CollisionFixedStep switches the look back once the reference to the last touched plant is empty.
 */
#include "battle/units/kinds/GluttonQuogCollision.h"

#include <cmath>

#include "battle/units/Quog.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Tarvik {

float GluttonQuogCollision::AreaOf(const engine::Collider2D* collider) {
    if (!collider) return 0;
    const engine::Vector2 size = collider->bounds().size();
    return size.x * size.y;
}

void GluttonQuogCollision::SetSettings(Settings settings) {
    // Copied out first, because the next line moves the settings away and the check still needs
    // the value.
    const float divider = settings.grassDividerToEat;
    m_settings = std::move(settings);
    // Written as a negated comparison so that NaN fails it too. OnPlantCollision divides by this
    // value.
    if (!(divider > 0) || !std::isfinite(divider)) {
        U::LogWarning("A glutton's grass divider was " + U::Text(divider) + "; it must be positive, 25 is used");
        m_settings.grassDividerToEat = 25;
    }
}

void GluttonQuogCollision::SetMouth(engine::GameObject* mouth) {
    m_mouth = mouth;
    if (mouth) mouth->SetActive(false);
}

float GluttonQuogCollision::Area() const {
    return AreaOf(gameObject()->GetComponentInChildren<engine::PolygonCollider2D>(true));
}

// Rounds the curve's value to a whole number of steps from 0 to kMaxStepsPerMeal. With the default
// rounding mode 2.5 gives 2 and 3.5 gives 4; -1 gives 0, and 250 is logged and gives 100. NaN is
// caught before the cast to int, which is undefined for it, and gives 0.
int GluttonQuogCollision::Steps(const engine::Curve& curve, float area, const char* what) {
    const float value = std::nearbyint(curve.Evaluate(area)); // halves to even
    if (!std::isfinite(value) || value > static_cast<float>(kMaxStepsPerMeal)) {
        U::LogWarning(std::string("A glutton's ") + what + " curve gave " + U::Text(value) + " at area " +
                             U::Text(area) + "; " + U::Text(kMaxStepsPerMeal) + " is the most one meal gives");
        return std::isnan(value) ? 0 : kMaxStepsPerMeal;
    }
    return value > 0 ? static_cast<int>(value) : 0;
}

// Both counts depend on the plant's area alone, so growing does not change the number of
// offspring. Growth runs first, so the offspring are created from the unit at its new size.
void GluttonQuogCollision::GluttonQuogEat(float area) {
    if (!m_quog) return;
    const int grow = Steps(m_settings.eatGrowFactor, area, "grow");
    const int offspring = Steps(m_settings.eatOffspringFactor, area, "offspring");
    for (int i = 0; i < grow; ++i) m_quog->UpgradeSize(true);
    for (int i = 0; i < offspring; ++i) m_quog->CreateOffspring(false);
}

bool GluttonQuogCollision::OnTreeCollision(float, Tree* tree) {
    if (!s_readTree) {
        // Plants call every frame of contact: one line per glutton is enough.
        if (!m_unreadablePlantLogged)
            U::LogWarning("A glutton touched a plant it cannot read; nothing is eaten");
        m_unreadablePlantLogged = true;
        return false;
    }
    return OnPlantCollision(s_readTree(tree));
}

bool GluttonQuogCollision::OnPlantCollision(const Plant& plant) {
    // With a divider of 25, a plant of area 100 gives a limit of 100 × 0.6 / 25 = 2.4: a glutton
    // of area 3 eats it, one of area 2 only chews. A glutton exactly at the limit only chews.
    if (Area() > plant.area * kPlantAreaShare / m_settings.grassDividerToEat) {
        GluttonQuogEat(plant.area);
        if (plant.getEaten) plant.getEaten(kEatenSpeed);
    }
    m_idleAnimating = false;
    m_eatingClip = true;
    ++m_eatingClipStarts;
    if (engine::GameObject* mouth = m_mouth.Get()) mouth->SetActive(true);
    m_fxPlaying = true;
    // Only the latest plant is held, so touching a second one lets go of the first.
    m_collidingTree = plant.alive;
    // No health from plants, and the plant does not shrink by this feeding.
    return false;
}

void GluttonQuogCollision::CollisionFixedStep() {
    // The idle flag makes this switch run once per return to idle, not on every step.
    if (!m_collidingTree && !m_idleAnimating) {
        m_eatingClip = false;
        if (engine::GameObject* mouth = m_mouth.Get()) mouth->SetActive(false);
        m_idleAnimating = true;
        m_fxPlaying = false;
    }
    QuogCollision::CollisionFixedStep();
}

} // namespace Tarvik
