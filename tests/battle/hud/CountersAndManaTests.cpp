// The unit counters follow the sides' unit counts in their colours, and the mana bar shows
// the human's mana point by point.
#include <gtest/gtest.h>

#include <cmath>

#include "HudTestSupport.h"
#include "battle/hud/ManaBar.h"
#include "battle/hud/ShakeHUDTransition.h"
#include "battle/hud/UnitCounter.h"
#include "battle/hud/UnitCountersPanel.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvik::BattleTests {
namespace {

// The counter tests either spawn and kill real units or pass a number straight to UpdateValue,
// then compare label, fill and colour. The mana tests set the human side's mana and run frames
// before reading the bar. Expected fills depend on the victory amount, so several tests lower it
// first to get round fractions.
class CountersTest : public HudTest {};

TEST_F(CountersTest, CountersFollowSpawnsAndKills) {
    GameManager* match = StartQuietMatch();
    // With a target of 10, the one unit a side starts with fills 0.1 of its counter. The explicit
    // refresh applies the new target, as no spawn has happened yet to trigger one.
    match->LowerVictoryAmount(10);
    Hud()->unitCountersPanel()->Refresh();
    UnitCounter* rival = Hud()->GetUnitCounter(1);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->textLabel()->text(), "1");
    EXPECT_FLOAT_EQ(rival->slider(), 0.1f);

    std::vector<Quog*> spawned;
    // No frame runs between these spawns and the checks, so the counter has to be updated by the
    // spawn itself: 1 + 4 = 5 units, and 5 / 10 = 0.5.
    for (int i = 0; i < 4; ++i) spawned.push_back(UnitAt(1, {-2.0f + static_cast<float>(i), 0.5f}));
    EXPECT_EQ(rival->textLabel()->text(), "5") << "every spawn refreshes at once";
    EXPECT_FLOAT_EQ(rival->slider(), 0.5f);
    EXPECT_FLOAT_EQ(rival->mainSliderImg()->fillAmount(), 0.5f);

    spawned[0]->Kill();
    spawned[1]->Kill();
    // The kills are given a frame before the count is read: 5 - 2 = 3 units, a fill of 0.3.
    Frame();
    EXPECT_EQ(rival->textLabel()->text(), std::to_string(CountOf(1)));
    EXPECT_EQ(CountOf(1), 3);
    EXPECT_FLOAT_EQ(rival->slider(), 0.3f);
    EXPECT_EQ(Hud()->GetUnitCounter(0)->textLabel()->text(), "1") << "the other side is untouched";
}

TEST_F(CountersTest, FillIsTheCountOverTheVictoryAmountClamped) {
    StartQuietMatch();
    ASSERT_EQ(GameManager::Instance()->quogsVictoryAmount(), 300) << "the game's own target";
    UnitCounter* counter = Hud()->GetUnitCounter(0);
    // Over a target of 300, 150 gives 0.5, while 400 is held at 1 and -3 at 0. Only the fill is
    // clamped; the label still prints the number as given, even "-3".
    for (const auto& [count, fill] : std::vector<std::pair<int, float>>{{150, 0.5f}, {400, 1}, {0, 0}, {-3, 0}}) {
        counter->UpdateValue(count);
        EXPECT_FLOAT_EQ(counter->slider(), fill) << count;
        EXPECT_EQ(counter->textLabel()->text(), std::to_string(count));
    }
}

TEST_F(CountersTest, CountersStandInMatchOrderInTheirSidesColours) {
    auto a = Participant(0), b = Participant(1), c = Participant(2), d = Participant(3);
    b->quogColorPreset.bodyColor = {0.8f, 0.4f, 0.2f, 1};
    StartMatch({a, b, c, d});
    UnitCountersPanel* panel = Hud()->unitCountersPanel();
    ASSERT_EQ(panel->counterCount(), 4);
    const auto y = [&](int i) { return panel->GetUnitCounter(i)->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y; };
    // One step is a counter's height plus the panel's spacing. Positions go down from 0, so
    // counter 2 stands at -2 steps.
    const float step = panel->GetUnitCounter(0)->GetComponent<engine::ui::RectTransform>()->rect().height +
                       panel->unitCountersSpace();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(y(i), -step * static_cast<float>(i)) << i;

    UnitCounter* counter = panel->GetUnitCounter(1);
    EXPECT_EQ(counter->color(), b->quogColorPreset.bodyColor);
    EXPECT_EQ(counter->mainSliderImg()->color(), b->quogColorPreset.bodyColor);
    // The count's outline is the colour darkened to 30 %, in 8-bit steps.
    const engine::Color outline = counter->textLabel()->outlineColor();
    // Worked through, red is 0.8 * 255 * 0.3 = 61.2, rounded to 61, and green is 30.6, rounded to
    // 31. Comparing with a plain 0.24 would miss because of that rounding. Alpha is not darkened.
    EXPECT_FLOAT_EQ(outline.r, std::round(0.8f * 255 * 0.3f) / 255);
    EXPECT_FLOAT_EQ(outline.g, std::round(0.4f * 255 * 0.3f) / 255);
    EXPECT_FLOAT_EQ(outline.a, 1);
    EXPECT_EQ(Hud()->GetPlayerUnitCounter(), panel->GetUnitCounter(0)->gameObject());
}

TEST_F(CountersTest, UnknownIndicesWarnAndAnswerNone) {
    StartQuietMatch();
    engine::LogCapture log;
    EXPECT_EQ(Hud()->GetUnitCounter(7), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "An attempt to get the quogs number for an unknown player"));
    // A participant that joined after set-up has no counter to refresh.
    MatchInfo::instance().playersInfos.push_back(Participant(5));
    Hud()->unitCountersPanel()->Refresh();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "An attempt to update the quogs number for an unknown player"));
}

TEST_F(CountersTest, ACounterNearVictoryPulsesAndStopsAtOnceBelowTheThreshold) {
    StartQuietMatch();
    GameManager::Instance()->LowerVictoryAmount(100);
    UnitCounter* counter = Hud()->GetUnitCounter(0);
    const engine::Color plain = counter->color();
    // Ten units above the threshold on a target of 100, so cutting the product to an int cannot
    // drop the count below it. A threshold of 0.5, for example, would give 60 units.
    counter->UpdateValue(static_cast<int>(counter->thresholdForBlink() * 100) + 10);
    ASSERT_TRUE(counter->isBlinking());
    bool pulsed = false;
    for (int i = 0; i < 30 && !pulsed; ++i) {
        Frame();
        const engine::Color now = counter->mainSliderImg()->color();
        // Red and green must both rise, which tells a move toward white from a mere change of hue.
        // The bound below limits red to a kBlinkWhiteness share of the distance from its plain
        // value to 1.
        pulsed = now.r > plain.r + 0.05f && now.g > plain.g + 0.05f;
        EXPECT_LE(now.r, plain.r + (1 - plain.r) * UnitCounter::kBlinkWhiteness + 1e-4f);
    }
    EXPECT_TRUE(pulsed) << "the fill pulses toward white";
    // The colour is checked before another frame runs, so the update itself must restore it. The
    // five frames afterwards show that no leftover pulse changes it again.
    counter->UpdateValue(10);
    EXPECT_FALSE(counter->isBlinking());
    EXPECT_EQ(counter->mainSliderImg()->color(), plain);
    Frame(5);
    EXPECT_EQ(counter->mainSliderImg()->color(), plain);
}

class ManaBarTest : public HudTest {};

TEST_F(ManaBarTest, NodesFillPointByPointAndTheTextRoundsDown) {
    StartQuietMatch();
    ManaBar* bar = Hud()->manaBar();
    ASSERT_EQ(bar->nodes().size(), 10u) << "one node per point of the human's maximum";
    struct Case {
        float mana;
        const char* text;
        std::vector<float> fills;
    };
    // Node i holds the part of the mana between i and i + 1: at 3.4, nodes 0 to 2 are full and
    // node 3 holds 0.4. The order goes down to 0 and up again, so nodes must empty as well as
    // fill.
    const std::vector<Case> cases = {
        {3.4f, "3", {1, 1, 1, 0.4f, 0, 0, 0, 0, 0, 0}},
        {0, "0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {9.99f, "9", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0.99f}},
        {10, "10", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Side(0)->SetManaPoints(c.mana);
        Frame();
        EXPECT_EQ(bar->manaText()->text(), c.text) << c.mana;
        for (size_t i = 0; i < c.fills.size(); ++i) EXPECT_NEAR(bar->nodes()[i]->fill(), c.fills[i], 1e-4f) << c.mana << " node " << i;
    }
}

TEST_F(ManaBarTest, AFullBarShakesAfterItsDelayAndSettlesWhenSpent) {
    StartQuietMatch();
    ManaBar* bar = Hud()->manaBar();
    auto* shake = bar->GetComponent<ShakeHUDTransition>();
    ASSERT_NE(shake, nullptr);
    // Taken before the bar is full, while nothing has moved it, so that the end of the test can
    // demand exactly this position.
    const engine::Vector2 rest = bar->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    Side(0)->SetManaPoints(10);
    // Checks on both sides of the delay: five frames short of it, then ten more, which ends about
    // five past it. The margin absorbs rounding in the frame count.
    Frame(static_cast<int>(bar->shakeDelay() / engine::Time::kFixedDeltaTime) - 5);
    EXPECT_FALSE(shake->IsShaking());
    Frame(10);
    EXPECT_TRUE(shake->IsShaking());
    Side(0)->SetManaPoints(5);
    Frame();
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(bar->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), rest);
    EXPECT_FLOAT_EQ(bar->manaBarTimeFull(), 0);
}

} // namespace
} // namespace Tarvik::BattleTests
