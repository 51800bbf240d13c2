// What the HUD shows besides counters and buttons: the sudden-death countdown, and the
// floating text a human cast raises over its targets.
#include <gtest/gtest.h>

#include <string>

#include "HudTestSupport.h"
#include "TableCases.h"
#include "battle/hud/FadingFloatingText.h"
#include "battle/match/Helpers.h"
#include "battle/spells/SpellSettings.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarvik::BattleTests {
namespace {

// Each test writes its settings first or just before the cast, starts a real match with
// StartQuietMatch, and then searches the scene for the text objects that resulted. The countdown
// tests read the timer's text as frames pass, while the cast tests call CastSpell directly,
// without a button or pointer. Two tables supply the cases where text must be absent. This
// metagame reports a tutorial step as present and active, and has to be installed before the match
// starts.
class TutorialMetagame : public FakeMetagame {
public:
    bool IsTutorialStepPresent() const override { return true; }
    bool IsTutorialStepActive() const override { return true; }
};

class CountdownTest : public HudTest {
protected:
    // Both values are written to the settings, so call this before StartQuietMatch. The default of
    // 300 seconds is what reads as "05:00".
    static void EnableSuddenDeath(bool on, float seconds = 300) {
        LocalSettings::Update(Keys::Game::suddenDeathActive, on, LocalSettings::UpdateMode::OnlyUpdate);
        SetFloat(Keys::Game::suddenDeathTimer, seconds);
    }
    // Texts of the HUD that read as a countdown ("MM:SS").
    static std::vector<engine::ui::Text*> CountdownTexts() {
        std::vector<engine::ui::Text*> found;
        for (engine::ui::Text* text : engine::FindObjectsOfType<engine::ui::Text>()) {
            const std::string& t = text->text();
            // The length is tested before t[2] is read, which keeps the index in range. "05:00"
            // passes, while a mana text such as "10" is dropped. Texts already marked for
            // destruction are skipped because the search can still return them.
            if (text->IsBeingDestroyed() || t.size() != 5 || t[2] != ':') continue;
            if (text->transform().IsChildOf(&Hud()->transform())) found.push_back(text);
        }
        return found;
    }
};

TEST_F(CountdownTest, TheHudShowsTheCountdownAtTheTopCentreWhileSuddenDeathApplies) {
    EnableSuddenDeath(true, 300);
    StartQuietMatch();
    const std::vector<engine::ui::Text*> texts = CountdownTexts();
    ASSERT_EQ(texts.size(), 1u);
    engine::ui::Text* text = texts.front();
    EXPECT_EQ(text->text(), "05:00") << "the countdown waits for the introduction";
    EXPECT_TRUE(text->gameObject()->activeInHierarchy());
    ASSERT_NE(SuddenDeathTimer::Find(), nullptr);
    EXPECT_TRUE(text->transform().IsChildOf(&SuddenDeathTimer::Find()->transform())) << "the text goes with the countdown";

    // Lays out the canvases first, because the screen rectangles read below depend on that layout.
    engine::ui::Canvas::UpdateCanvases();
    const auto* rect = SuddenDeathTimer::Find()->GetComponent<engine::ui::RectTransform>();
    const auto* pause = Hud()->pauseGameButton()->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(rect->screenRect().center().x, static_cast<float>(engine::ui::Screen::width()) / 2, 0.5f);
    EXPECT_NEAR(rect->screenRect().yMax(), pause->screenRect().yMax(), 0.5f) << "level with the pause button's top";

    // Stops half a second away from a change of digit: 300 - 1.5 leaves 298.5 seconds, which reads
    // 04:58 once the fraction is dropped.
    Frame(static_cast<int>(1.5f / engine::Time::kFixedDeltaTime));
    EXPECT_EQ(text->text(), "04:58");
    SuddenDeathTimer::Find()->ForceSuddenDeath();
    Frame();
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_EQ(text->color(), SuddenDeathTimer::kAlarmColor);
}

struct NoCountdownCase {
    const char* name;
    bool tutorial;
};
class NoCountdownTextTest : public Tests::TableTest<CountdownTest, NoCountdownCase> {};

TEST_P(NoCountdownTextTest, NoCountdownIsShownWhenSuddenDeathIsOffOrInATutorial) {
    if (GetParam().tutorial) MatchMetagame::Install(std::make_unique<TutorialMetagame>());
    // In the tutorial row the setting is on, so only the tutorial can hold the countdown back. In
    // the other row the setting alone does it.
    EnableSuddenDeath(GetParam().tutorial);
    StartQuietMatch();
    EXPECT_EQ(SuddenDeathTimer::Find(), nullptr);
    EXPECT_TRUE(CountdownTexts().empty());
}

const NoCountdownCase kNoCountdownCases[] = {{"switched off", false}, {"tutorial", true}};
INSTANTIATE_TEST_SUITE_P(, NoCountdownTextTest, ::testing::ValuesIn(kNoCountdownCases), Tests::CaseName{});

class CastTextTest : public HudTest {
protected:
    // Returns null for no text and also for two or more, so a non-null result proves that exactly
    // one live text exists.
    static FadingFloatingText* OnlyFloatingText() {
        FadingFloatingText* found = nullptr;
        int n = 0;
        for (FadingFloatingText* t : engine::FindObjectsOfType<FadingFloatingText>())
            if (!t->IsBeingDestroyed()) {
                found = t;
                ++n;
            }
        return n == 1 ? found : nullptr;
    }
};

struct CastTextCase {
    const char* name;
    int side;
    const char* text;
    bool shown;
};
class CastTextCaseTest : public Tests::TableTest<CastTextTest, CastTextCase> {};

TEST_P(CastTextCaseTest, AHumanCastWithAnOnCastTextRaisesItOverTheTargets) {
    const CastTextCase& c = GetParam();
    GameManager* match = StartQuietMatch();
    SetString(SpellSettings::GetOnCastTextKey(SpellID::Offspring), c.text);
    PlayerManager* side = Side(c.side);
    const float x = c.side == 0 ? -3.0f : 3.0f;
    std::vector<engine::Ref<Quog>> targets = {UnitAt(c.side, {x, 0.5f}), UnitAt(c.side, {x + 1, 2.5f})};
    side->SetManaPoints(10);
    // The targets are selected by hand, as no finger circle takes part here. The second stands 2
    // units higher, so the text's height shows which one it was measured from.
    side->ActiveSpellQuogs = targets;
    // The cast must succeed in every row; otherwise a missing text could simply mean that nothing
    // was cast.
    ASSERT_TRUE(side->CastSpell(SpellID::Offspring, {x, 0.5f}, 1));
    FadingFloatingText* floating = OnlyFloatingText();
    if (!c.shown) {
        // Searches directly, since OnlyFloatingText would also answer null if several texts had
        // been raised.
        EXPECT_TRUE(engine::FindObjectsOfType<FadingFloatingText>().empty());
        return;
    }
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->text()->text(), "More!");
    ASSERT_NE(match->GetOverlayCanvas(), nullptr);
    EXPECT_EQ(floating->transform().parent(), match->GetOverlayCanvas());
    const engine::Vector2 top = Helpers::GetTop(targets);
    EXPECT_NEAR(floating->transform().position().x, top.x, 1e-4f);
    EXPECT_NEAR(floating->transform().position().y, top.y + 0.4f, 1e-4f);
    EXPECT_GT(top.y, 2.5f) << "above the higher target";
}

const CastTextCase kCastTextCases[] = {{"human, with text", 0, "More!", true},
                                       {"human, no text", 0, "", false},
                                       {"computer, with text", 1, "More!", false}};
INSTANTIATE_TEST_SUITE_P(, CastTextCaseTest, ::testing::ValuesIn(kCastTextCases), Tests::CaseName{});

} // namespace
} // namespace Tarvik::BattleTests
