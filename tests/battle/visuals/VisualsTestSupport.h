#pragma once
// Finding the drawn parts of units and plants in the battle visuals tests.
#include <string_view>

#include "battle/BattleTestSupport.h"
#include "battle/visuals/BattleVisuals.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik::BattleTests {

inline engine::GameObject* ChildNamed(const engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}

// A sprite under the unit's "Art" child; null when the unit has no such part.
inline engine::SpriteRenderer* ArtSprite(const Quog& unit, std::string_view name) {
    engine::GameObject* art = ChildNamed(unit.transform(), "Art");
    engine::GameObject* part = art ? ChildNamed(art->transform(), name) : nullptr;
    return part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
}

inline void ExpectColor(engine::Color actual, engine::Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The battle fixture with visuals switched back on after every test.
class VisualsTest : public BattleTest {
protected:
    void TearDown() override {
        BattleTest::TearDown();
        BattleVisuals::SetEnabled(true);
    }
};

} // namespace Tarvik::BattleTests
