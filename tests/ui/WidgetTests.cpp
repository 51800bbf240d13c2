// The small widgets: gain texts, the disabled look, badges, rarity stars, anchors from
// offsets, the spinner and the animation-end hook.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../TableCases.h"
#include "../core/progress/ProgressFixture.h"
#include "UiToolkitTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"
#include "ui/widgets/AttentionMark.h"
#include "ui/widgets/AutoSetAnchors.h"
#include "ui/widgets/DestroyAfterAnimation.h"
#include "ui/widgets/DisabledEffect.h"
#include "ui/widgets/FadeOutUI.h"
#include "ui/widgets/RarityStars.h"
#include "ui/widgets/Simple2DRotator.h"

namespace Tarvik::UiTests {
namespace {

using engine::Color;
using engine::Vector2;
using Tarvik::Tests::CaseName;
using Tarvik::Tests::TableTest;

// Gain texts read the currency bank's icons, so they run on the small game's meta-game.
class GainTextTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        // The base goes first: it prepares the database whose currency entry is changed next.
        ProgressTest::SetUp();
        // Icons as the catalogue numbers them, creature points apart from the sheet's default 3.
        database->CurrencyDB.GameCurrencies[2].TextIconIndex = 7;
        UITemplates::RegisterAll();
        engine::ui::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        // The base fixture takes its game down; the screen size set in SetUp is put back here.
        ProgressTest::TearDown();
        engine::ui::Screen::Reset();
    }
    // Steps the world alone, without the input polling of UiToolkitTest::Frame, as these tests
    // press nothing.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 60);
    }
};

TEST_F(GainTextTest, ShowCurrencyShowsThePlusTheCataloguesIconAndTheAmount) {
    UIBuilder::CreateCanvas("PopupCanvas", 10);
    engine::GameObject* gain = FadeOutUI::ShowCurrency(25, CurrencyType::QuogPoints, {100, 300});
    ASSERT_NE(gain, nullptr);
    auto* label = gain->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    // A plus sign, a sprite tag with the currency's icon index, then the amount. The 7 is the
    // index written in SetUp, so a text that kept the default icon 3 would fail.
    EXPECT_EQ(label->text(), "+<sprite=7>25");
    EXPECT_EQ(label->fontSize(), 50);
    EXPECT_EQ(label->alignment(), engine::ui::TextAnchor::MiddleCenter);
    // A second currency with another icon shows that the index is looked up per currency; here the
    // string is built without showing a gain text.
    EXPECT_EQ(FadeOutUI::CurrencyText(150, CurrencyType::Soft), "+<sprite=0>150");
}

TEST_F(GainTextTest, AGainTextLandsOnTheScreenPointItIsGivenAtAnyWindowSize) {
    UIBuilder::CreateCanvas("PopupCanvas", 10);
    // Half the design size, the design size itself, and a landscape window. The first two share
    // the 0.5625 aspect of the design; 1600 x 900 is about 1.78, which makes CanvasFitter switch
    // to the other match value.
    for (const Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{1600, 900}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        engine::ui::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Frames(1); // the canvas fits the new screen
        // Off centre on both axes, so a flipped axis shows: at 540 x 960 the point is (162, 576),
        // and counting y from the other end would give 384.
        const Vector2 at{screen.x * 0.3f, screen.y * 0.6f};
        engine::GameObject* gain = FadeOutUI::ShowText("+5", at, UISettings::FontMaterialId::CommonOutlineWhite, 50);
        ASSERT_NE(gain, nullptr);
        engine::ui::Canvas::UpdateCanvases();
        auto* text = gain->GetComponentInChildren<engine::ui::Text>();
        const engine::ui::Rect rect = text->rectTransform()->screenRect();
        EXPECT_NEAR(rect.center().x, at.x, 0.5f);
        EXPECT_NEAR(rect.center().y, at.y, 0.5f);
        EXPECT_NEAR(rect.width, screen.x, 0.5f) << "as wide as the screen";
    }
}

TEST_F(GainTextTest, AGainTextRisesFadesAndRemovesItself) {
    UIBuilder::CreateCanvas("PopupCanvas", 10);
    // The handle turns empty once the object is destroyed, so the test can ask about the text
    // after it has removed itself.
    const engine::Ref<engine::GameObject> gain = FadeOutUI::ShowCurrency(10, CurrencyType::Soft, {200, 200});
    ASSERT_TRUE(gain.Get());
    auto* text = gain->GetComponentInChildren<engine::ui::Text>();
    engine::ui::Canvas::UpdateCanvases();
    const float startY = text->rectTransform()->screenRect().center().y;
    // Half a second: long enough to see the text move by more than 10 pixels, and it must still
    // exist.
    Frames(30);
    engine::ui::Canvas::UpdateCanvases();
    EXPECT_GT(text->rectTransform()->screenRect().center().y, startY + 10) << "it rises";
    EXPECT_TRUE(gain.Get());
    // Runs the whole hold and fade again on top of the 30 frames already spent, so the wait ends
    // about half a second past the text's life and does not hang on a single frame.
    Frames(static_cast<int>((FadeOutUI::kHoldSeconds + FadeOutUI::kFadeSeconds) * 60) + 2);
    EXPECT_FALSE(gain.Get());
}

TEST_F(GainTextTest, WithoutAPopupCanvasNothingIsShownAndNothingIsLeft) {
    engine::LogCapture log;
    EXPECT_EQ(FadeOutUI::ShowCurrency(25, CurrencyType::Soft, {10, 10}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PopupCanvas"));
    Frames(1);
    // A null result alone would not reveal a label that was made and then abandoned, so the world
    // is searched for one.
    EXPECT_EQ(engine::World::Get().FindObjectOfType<engine::ui::Text>(true), nullptr);
}

class WidgetTest : public UiToolkitTest {};

// A card with a tinted image and an outlined label under a disabled look.
struct DisabledCard {
    engine::ui::Image* image;
    engine::ui::Text* label;
    DisabledEffect* effect;
};

// The image sits on the card itself and the label on a child, so the effect has to reach both its
// own object and what lies below it.
DisabledCard MakeDisabledCard() {
    auto* canvas = UIBuilder::CreateCanvas("Screen", 0);
    auto* card = UIBuilder::Place("Card", canvas->rectTransform(), {0.5f, 0.5f}, {}, {300, 400});
    auto* image = UIBuilder::AddImage(card, UIStyle::kPanelSprite, {0.9f, 0.4f, 0.2f, 1});
    auto* label = UIBuilder::AddText(UIBuilder::Stretch("Name", card), "Blob", 40, engine::ui::TextAnchor::MiddleCenter);
    label->SetColor({0.3f, 0.7f, 1, 1});
    label->SetOutlineColor({0.1f, 0.2f, 0.05f, 1});
    auto* effect = card->gameObject()->AddComponent<DisabledEffect>();
    // Halfway towards mid grey, then multiplied in full by a 0.8 grey. The two steps use different
    // numbers, so mixing them up changes the result.
    effect->SetLook(0.5f, {0.5f, 0.5f, 0.5f, 1}, 1, {0.8f, 0.8f, 0.8f, 1});
    return {image, label, effect};
}

TEST_F(WidgetTest, TheDisabledLookTintsEverythingBelowAndOffRestoresTheExactColours) {
    const DisabledCard card = MakeDisabledCard();
    const Color face = card.label->color(), outline = card.label->outlineColor(), tint = card.image->color();
    card.effect->On();
    EXPECT_TRUE(card.image->effectTint().IsNone()) << "nothing changes before the start";
    Frame();
    ASSERT_TRUE(card.effect->inited());
    // lerp(origin, grey, 0.5) x lerp(white, 0.8 grey, 1)
    const Color expected{(0.3f + 0.5f) / 2 * 0.8f, (0.7f + 0.5f) / 2 * 0.8f, (1 + 0.5f) / 2 * 0.8f, 1};
    // With the label's (0.3, 0.7, 1) the blend gives (0.4, 0.6, 0.75), and the tint takes that to
    // (0.32, 0.48, 0.6) with alpha still 1.
    const Color shown = card.label->StyleAt(40).color;
    EXPECT_NEAR(shown.r, expected.r, 1e-6f);
    EXPECT_NEAR(shown.g, expected.g, 1e-6f);
    EXPECT_NEAR(shown.b, expected.b, 1e-6f);
    EXPECT_NEAR(shown.a, expected.a, 1e-6f);
    // CalcColor has to agree with what the label really draws, for the face here and for the
    // outline below.
    EXPECT_EQ(card.effect->CalcColor(face), shown);
    EXPECT_EQ(card.label->StyleAt(40).outlineColor, card.effect->CalcColor(outline));
    EXPECT_EQ(card.image->effectTint(), card.effect->CurrentTint());
    EXPECT_EQ(card.label->color(), face) << "the label's own colour is never written";

    card.effect->Off();
    // Compared exactly, not nearly: the effect lies over the stored colour and does not replace
    // it, so turning it off leaves no rounding behind.
    EXPECT_EQ(card.label->StyleAt(40).color, face);
    EXPECT_EQ(card.label->StyleAt(40).outlineColor, outline);
    EXPECT_EQ(card.image->FinalColor(1), tint);

    // Recoloured while greyed out: Off shows the new colour, not the one seen at the start.
    card.effect->On();
    // The change comes while the look is on. An effect that saved the colours in On and wrote them
    // back in Off would lose the yellow.
    card.label->SetColor({1, 1, 0, 1});
    card.effect->Off();
    EXPECT_EQ(card.label->StyleAt(40).color, (Color{1, 1, 0, 1}));
}

TEST_F(WidgetTest, OffBeforeTheStartChangesNothingAndTheCurrentValuesReapply) {
    const DisabledCard card = MakeDisabledCard();
    // The effect has not started yet, and the frame that starts it must not bring the look back.
    card.effect->Off();
    Frame();
    EXPECT_TRUE(card.image->effectTint().IsNone());
    EXPECT_TRUE(card.label->effectTint().IsNone());
    card.effect->SetCurrentColoringStrength(1);
    card.effect->SetCurrentColoringColor({0, 0, 0, 1});
    // Strength 1 towards black gives black whatever the label's colour, and the 0.8 tint keeps it
    // black. The look was off until now, so the setters alone brought it on.
    EXPECT_EQ(card.label->StyleAt(40).color, (Color{0, 0, 0, 1})) << "setting a current value applies it";
    // Destroys the component and not the card, so the label is still there to be checked once the
    // frame has run.
    engine::Destroy(card.effect);
    Frame();
    EXPECT_TRUE(card.label->effectTint().IsNone()) << "the look goes with the effect";
}

struct StarsCase {
    const char* name;
    std::vector<QuogRarity> sequence; // applied in order on one row of stars
    int shown;
};

class RarityStarsTest : public TableTest<WidgetTest, StarsCase> {};

TEST_P(RarityStarsTest, ShowsOneStarPerStepWhenReused) {
    engine::GameObject* go = engine::Resources::Instantiate(RarityStars::kTemplate);
    auto* stars = go->GetComponent<RarityStars>();
    ASSERT_EQ(stars->stars().size(), 5u);
    // The same row takes the whole sequence, as a reused card would; the last rarity alone decides
    // what is shown.
    for (const QuogRarity r : GetParam().sequence) stars->SetRarity(r);
    EXPECT_EQ(stars->shownStars(), GetParam().shown);
    // Checks which stars are lit, not just how many: with 3 shown, stars 0 to 2 are active and 3
    // and 4 are not.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stars->stars()[static_cast<size_t>(i)]->activeSelf(), i < GetParam().shown);
}

// Steps run from common with 1 star to absolute with 5. The sequences go both up and down, because
// going from absolute to rare must hide stars and going from common to epic must light hidden ones
// again.
const StarsCase kStarsCases[] = {
    {"common", {QuogRarity::Common}, 1},
    {"the highest rarity hides none", {QuogRarity::Absolute}, 5},
    {"epic after common", {QuogRarity::Common, QuogRarity::Epic}, 3},
    {"rare after absolute", {QuogRarity::Absolute, QuogRarity::Rare}, 2},
    {"legendary after common after epic", {QuogRarity::Epic, QuogRarity::Common, QuogRarity::Legendary}, 4},
};
INSTANTIATE_TEST_SUITE_P(, RarityStarsTest, ::testing::ValuesIn(kStarsCases), CaseName{});

TEST_F(WidgetTest, AutoSetAnchorsTurnsOffsetsIntoAnchors) {
    auto* canvas = UIBuilder::CreateCanvas("Screen", 0);
    auto* parent = UIBuilder::Place("Parent", canvas->rectTransform(), {0, 0}, {}, {200, 100});
    auto* rect = UIBuilder::Stretch("Inset", parent, {10, 10}, {10, 10});
    rect->gameObject()->AddComponent<AutoSetAnchors>();
    // Taken before the frame in which the component converts the offsets, to compare the place
    // before and after.
    const engine::ui::Rect before = rect->canvasRect();
    Frame();
    // An inset of 10 in a parent of 200 x 100 is 10/200 = 0.05 across and 10/100 = 0.1 up; the far
    // sides mirror that at 0.95 and 0.9.
    EXPECT_NEAR(rect->anchorMin().x, 0.05f, 1e-6f);
    EXPECT_NEAR(rect->anchorMin().y, 0.1f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().x, 0.95f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().y, 0.9f, 1e-6f);
    EXPECT_EQ(rect->offsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{0, 0}));
    const engine::ui::Rect after = rect->canvasRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f) << "it keeps its place";
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    EXPECT_NEAR(after.height, before.height, 1e-3f);
    parent->SetSizeDelta({400, 200});
    // The anchors span 0.9 of the parent, so 400 gives 360. Had the fixed insets of 10 stayed, the
    // width would be 380.
    EXPECT_NEAR(rect->rect().width, 360, 1e-3f) << "and now stretches with its parent";
}

TEST_F(WidgetTest, AutoSetAnchorsUnderAParentOfNoSizeLeavesFiniteAnchors) {
    auto* canvas = UIBuilder::CreateCanvas("Screen", 0);
    // No width but a height of 100: dividing the inset by the width would give an infinite anchor,
    // while the vertical axis can still convert.
    auto* parent = UIBuilder::Place("Parent", canvas->rectTransform(), {0, 0}, {}, {0, 100});
    auto* rect = UIBuilder::Stretch("Inset", parent, {10, 10}, {10, 10});
    rect->gameObject()->AddComponent<AutoSetAnchors>();
    // Opened before the frame, because the conversion and its warning happen during it.
    engine::LogCapture log;
    Frame();
    for (const Vector2 a : {rect->anchorMin(), rect->anchorMax()}) {
        EXPECT_TRUE(std::isfinite(a.x));
        EXPECT_TRUE(std::isfinite(a.y));
    }
    EXPECT_EQ(rect->anchorMin().x, 0) << "the axis without size keeps its anchors";
    EXPECT_EQ(rect->offsetMin().x, 10) << "and its offsets";
    EXPECT_NEAR(rect->anchorMin().y, 0.1f, 1e-6f) << "the other axis converts";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no size"));
}

TEST_F(WidgetTest, AnAttentionMarkStartsHiddenAndShowsItsNumber) {
    engine::GameObject* go = engine::Resources::Instantiate(AttentionMark::kTemplate);
    auto* mark = go->GetComponent<AttentionMark>();
    EXPECT_FALSE(mark->isShown());
    mark->SetContent(12);
    // Activated before the first frame on purpose: a mark that hid itself when it starts would
    // undo this call.
    mark->Activate();
    Frame();
    EXPECT_TRUE(mark->isShown()) << "shown before its start stays shown";
    EXPECT_EQ(mark->markText()->text(), "12");
    // The content can be a text as well as a number, and a change shows at once, without another
    // frame.
    mark->SetContent("!");
    EXPECT_EQ(mark->markText()->text(), "!");
    mark->Deactivate();
    EXPECT_FALSE(mark->isShown());
}

TEST_F(WidgetTest, TheRotatorTurnsAtItsSpeed) {
    auto* rect = engine::ui::RectTransform::Create("Spinner");
    rect->gameObject()->AddComponent<Simple2DRotator>()->SetSpeed(-120);
    Frame(30);
    // 30 frames of a sixtieth make half a second, and half a second at -120 a second is -60. The
    // tolerance covers the rounding of 30 small steps.
    EXPECT_NEAR(rect->transform().localRotation(), -60, 1e-3f);
}

TEST_F(WidgetTest, DestroyAfterAnimationGoesWithTheClipsEndEvent) {
    engine::GameObject* go = engine::GameObject::Create("Burst");
    auto clip = std::make_shared<engine::AnimationClip>("Burst", 0.5f, false);
    // The event's name is the link between clip and component: it must be the one
    // DestroyAfterAnimation listens for, and it fires at the clip's full length of 0.5 seconds.
    clip->AddEvent(0.5f, DestroyAfterAnimation::kEventName);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Burst", clip);
    go->AddComponent<engine::Animator>()->SetController(controller);
    go->AddComponent<DestroyAfterAnimation>();
    const engine::Ref<engine::GameObject> object = go;
    // 20 frames are about 0.33 seconds, short of the event; the next 20 reach about 0.67 and pass
    // it.
    Frame(20);
    EXPECT_TRUE(object.Get());
    Frame(20);
    EXPECT_FALSE(object.Get());
}

} // namespace
} // namespace Tarvik::UiTests
