// The carousel: where each card sits and which card a position picks, the selection it
// reports, the snaps that end every drag, fling and wheel turn, and the set-ups it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "../TableCases.h"
#include "UiToolkitTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIStyle.h"
#include "ui/UITemplates.h"
#include "ui/carousel/Carousel.h"
#include "ui/carousel/CarouselItem.h"

namespace Tarvik::UiTests {
namespace {

using engine::Vector2;
using Tarvik::Tests::CaseName;
using Tarvik::Tests::TableTest;

// Counts the calls the carousel makes on a card, so a test can tell a call that came once from one
// that was repeated or missed.
class TestCard : public CarouselItem {
public:
    int added = 0;
    int finished = 0;
    Carousel* carousel = nullptr;
    void OnAddedToCarousel(Carousel& c) override {
        ++added;
        carousel = &c;
    }
    void OnAnimationFinishedSelected() override { ++finished; }
};

constexpr const char* kCard = "Tests/Card";
constexpr const char* kComingSoon = "Tests/ComingSoon";
constexpr Vector2 kCardSize{400, 500};

// Registers the two templates by name. The size is captured by value because the builders run
// later, when the carousel creates its cards. The refusal test calls this again to swap in cards
// of another size.
void RegisterCards(Vector2 cardSize = kCardSize) {
    engine::Resources::RegisterTemplate(kCard, [cardSize] {
        auto* rect = UIBuilder::Place("Card", nullptr, {0.5f, 0.5f}, {}, cardSize);
        UIBuilder::AddImage(rect, UIStyle::kPanelSprite, UIStyle::kPanel, true);
        rect->gameObject()->AddComponent<TestCard>();
        return rect->gameObject();
    });
    // Carries no TestCard, so a lookup of that component tells this card apart from the ordinary
    // ones.
    engine::Resources::RegisterTemplate(kComingSoon, [cardSize] {
        auto* rect = UIBuilder::Place("ComingSoon", nullptr, {0.5f, 0.5f}, {}, cardSize);
        UIBuilder::AddImage(rect, UIStyle::kPanelSprite, UIStyle::kPanelInset, true);
        return rect->gameObject();
    });
}

// A full-width strip 600 units high in the middle of the 1080-unit-wide canvas: cards of
// 400 x 500 grow by 1.2 to 480 x 600 with a gap of 40 x 1.2 = 48; side zones are 540.
class CarouselTest : public UiToolkitTest {
protected:
    static constexpr float kW = 480, kP = 48, kS = 540;

    // Builds the carousel with its parts, templates and scales in place but without cards. A test
    // must call Setup before it asks for positions.
    Carousel* Make(float stripHeight = 600) {
        RegisterCards();
        auto* canvas = UIBuilder::CreateCanvas("Screen", 0);
        auto* view = engine::ui::RectTransform::Create("Carousel", canvas->rectTransform());
        // Anchored to both sides with a width delta of 0, so the view follows the canvas width;
        // only its height is fixed.
        view->SetAnchors({0, 0.5f}, {1, 0.5f});
        view->SetSizeDelta({0, stripHeight});
        auto* content = engine::ui::RectTransform::Create("Content", view);
        auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
        auto* carousel = view->gameObject()->AddComponent<Carousel>();
        carousel->SetParts(scroll, content);
        carousel->SetTemplates(UITemplates::kCarouselItemHolder, kCard);
        carousel->SetPadding(40);
        // Other cards are drawn at 0.8 and the selected one at 1.0, both multiplied by the strip's
        // own scale of 1.2.
        carousel->SetItemScales(0.8f, 1.0f);
        // Subscribed before Setup, so the very first selection is recorded as well.
        m_selection = carousel->Subscribe([this](int index, bool soon) { heard.emplace_back(index, soon); });
        return carousel;
    }
    // Null for the coming-soon card or an object that is gone; an index outside the list throws
    // from at().
    static TestCard* Card(const Carousel* carousel, int index) {
        engine::GameObject* go = carousel->items().at(static_cast<size_t>(index)).Get();
        return go ? go->GetComponent<TestCard>() : nullptr;
    }
    // Frames until the carousel is idle (at most two seconds of them).
    static void Settle(const Carousel* carousel) {
        // The limit keeps a carousel that never comes to rest from hanging the run, so callers
        // still have to check where it ended.
        for (int i = 0; i < 120 && !carousel->IsInIdle(); ++i) Frame();
    }
    // Exactly on a card's centre position.
    static void ExpectOnACard(const Carousel* carousel) {
        const float x = carousel->contentPosition();
        const int i = carousel->GetIndexForPos({x, 0});
        // Compared exactly, not within a tolerance. GetIndexForPos accepts anything near a card,
        // so a strip that stopped slightly off would give the right index and fail only here.
        EXPECT_EQ(x, carousel->GetPosForIndex(i)) << "rests on card " << i << ", not between cards";
        EXPECT_EQ(carousel->GetSelectedIndex(), i);
    }

    // One entry per reported change: the index and whether it is the coming-soon card.
    std::vector<std::pair<int, bool>> heard;
    // Keeps the listener alive. Declared after heard, so it is destroyed first and cannot write to
    // a list that no longer exists.
    engine::Subscription m_selection;
};

TEST_F(CarouselTest, CardsSitWhereThePositionsSay) {
    Carousel* carousel = Make();
    carousel->Setup(3, "", 0);
    EXPECT_FLOAT_EQ(carousel->adaptiveScale(), 1.2f);
    EXPECT_FLOAT_EQ(carousel->adaptedItemSize().x, kW);
    EXPECT_FLOAT_EQ(carousel->adaptedItemSize().y, 600);
    EXPECT_FLOAT_EQ(carousel->adaptivePadding(), kP);
    EXPECT_FLOAT_EQ(carousel->sideZoneWidth(), kS);
    for (int i = 0; i < 3; ++i) {
        // Content moves left as the index grows: card 0 is at -540 - 240 = -780, card 1 at -780 -
        // 528 = -1308 and card 2 at -1836.
        EXPECT_FLOAT_EQ(carousel->GetPosForIndex(i), -kS - (kW + kP) * static_cast<float>(i) - kW / 2);
        carousel->SelectItem(i, false);
        Frame();
        // The selected card is centred on the screen (270 px across on the 540 px screen).
        EXPECT_NEAR(CentreOf(carousel->GetSlot(i)).x, 270, 0.01f) << "card " << i;
        EXPECT_NEAR(carousel->GetSlot(i)->transform().localScale().x, 1.2f, 1e-5f) << "the selected scale";
        // A neighbour is shown at 0.8 x 1.2 = 0.96; the remainder makes card 0 the neighbour of
        // card 2.
        EXPECT_NEAR(carousel->GetSlot((i + 1) % 3)->transform().localScale().x, 0.8f * 1.2f, 1e-5f);
        EXPECT_EQ(carousel->GetNormalizedDistanceFromSelection(), 1);
    }
    // Selecting the cards in turn must not add them again, so each still counts a single call.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Card(carousel, i)->added, 1);
    EXPECT_EQ(Card(carousel, 2)->index, 2);
    EXPECT_EQ(Card(carousel, 1)->carousel, carousel);
}

struct IndexCase {
    const char* name;
    float offsetInCards; // from card 1's centre position, in card steps (w + p)
    int expected;
};

class CarouselIndexTest : public TableTest<CarouselTest, IndexCase> {};

TEST_P(CarouselIndexTest, APositionPicksTheNearestCardWithinTheStrip) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 0);
    const IndexCase& c = GetParam();
    // Subtracted because higher cards lie at lower positions. An offset of 0.55 gives -1308 -
    // 290.4 = -1598.4, which is 237.6 from card 2 and 290.4 from card 1, so card 2 is picked.
    const float x = carousel->GetPosForIndex(1) - c.offsetInCards * (kW + kP);
    EXPECT_EQ(carousel->GetIndexForPos({x, 0}), c.expected);
}

// Exact halves go to the even index: an offset of 0.5 means 1.5 cards and gives 2, while 1.5 means
// 2.5 cards and gives 2 as well. Far positions are held at the ends, 0 and 3.
const IndexCase kIndexCases[] = {
    {"card 1 itself", 0, 1},
    {"a little toward card 2", 0.3f, 1},
    {"a little toward card 0", -0.3f, 1},
    {"just past half way to card 2", 0.55f, 2},
    {"half way between 1 and 2 goes to the even 2", 0.5f, 2},
    {"half way between 0 and 1 goes to the even 0", -0.5f, 0},
    {"half way between 2 and 3 goes to the even 2", 1.5f, 2},
    {"the last card", 2, 3},
    {"far past the last card", 40, 3},
    {"far before the first card", -40, 0},
};
INSTANTIATE_TEST_SUITE_P(, CarouselIndexTest, ::testing::ValuesIn(kIndexCases), CaseName{});

TEST_F(CarouselTest, EveryIndexRoundTripsAndOddPositionsStayInRange) {
    Carousel* carousel = Make();
    carousel->Setup(5, kComingSoon, 0);
    ASSERT_EQ(carousel->itemsCount(), 6);
    for (int i = 0; i < carousel->itemsCount(); ++i) EXPECT_EQ(carousel->GetIndexForPos({carousel->GetPosForIndex(i), 0}), i);
    // Converting NaN or a value too large for an int is undefined in C++, so the index has to be
    // limited before the conversion. Only the range is checked, not which card is chosen.
    for (const float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1e30f, -1e30f}) {
        const int i = carousel->GetIndexForPos({odd, 0});
        EXPECT_GE(i, 0);
        EXPECT_LE(i, 5);
    }
}

TEST_F(CarouselTest, AComingSoonCardComesLastAndReportsItself) {
    Carousel* carousel = Make();
    carousel->Setup(3, kComingSoon, 1);
    EXPECT_EQ(carousel->itemsCount(), 4);
    EXPECT_TRUE(carousel->hasComingSoon());
    // The extra card is appended after the three ordinary ones, so its index, 3, equals the count
    // passed to Setup.
    EXPECT_EQ(carousel->items().back()->name(), "ComingSoon");
    EXPECT_EQ(carousel->items().back()->GetComponent<TestCard>(), nullptr);
    ASSERT_EQ(heard.size(), 1u) << "the first selection is heard once";
    EXPECT_EQ(heard[0], std::make_pair(1, false));
    carousel->SelectItem(3, false);
    EXPECT_EQ(heard.back(), std::make_pair(3, true));
    carousel->SelectItem(3, false);
    EXPECT_EQ(heard.size(), 2u) << "selecting the selected card again is no change";
    carousel->SelectItem(99, false);
    EXPECT_EQ(carousel->GetSelectedIndex(), 3) << "clamped to the strip";
}

TEST_F(CarouselTest, TheIndexSelectorPicksTheFirstCard) {
    Carousel* carousel = Make();
    // This overload asks a function for the first card instead of taking a number.
    carousel->Setup(4, [] { return 2; }, "");
    EXPECT_EQ(carousel->GetSelectedIndex(), 2);
    // Checked without stepping a frame: Setup itself places the strip on the chosen card, with no
    // travel.
    EXPECT_EQ(carousel->contentPosition(), carousel->GetPosForIndex(2));
    EXPECT_TRUE(carousel->IsInIdle());
}

// Pairs two questions, whether there is any distance to travel and whether any frame time passes,
// since each can leave a snap unfinished or divide by zero.
enum class Snap { ToTheCentredCard, ToTheCentredCardWithNoFrameTime, ToAnotherCard, ToAnotherCardWithNoFrameTime };

struct SnapCase {
    const char* name;
    Snap snap;
};

class CarouselSnapTest : public TableTest<CarouselTest, SnapCase> {};

TEST_P(CarouselSnapTest, ASnapEndsExactlyOnItsCard) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 1);
    Frame();
    const Snap snap = GetParam().snap;
    const bool centred = snap == Snap::ToTheCentredCard || snap == Snap::ToTheCentredCardWithNoFrameTime;
    const bool noTime = snap == Snap::ToTheCentredCardWithNoFrameTime || snap == Snap::ToAnotherCardWithNoFrameTime;
    const int target = centred ? 1 : 3;
    carousel->SelectItem(target, true);
    if (centred) {
        EXPECT_TRUE(carousel->IsInIdle()) << "nothing to travel: done at once";
        // Already called before any frame has run. The check at the end still expects 1, so the
        // frames that follow must not repeat it.
        EXPECT_EQ(Card(carousel, 1)->finished, 1);
    }
    // Zero-length frames occur when time stands still. A speed worked out from them could become
    // infinite or NaN, hence the finite check on the next line.
    Frame(3, noTime ? 0.0f : kFrameTime);
    EXPECT_TRUE(std::isfinite(carousel->contentPosition()));
    if (noTime && !centred) {
        EXPECT_EQ(carousel->contentPosition(), carousel->GetPosForIndex(1)) << "no time, no travel";
        // The snap stays under way through the empty frames and finishes once Settle supplies real
        // time.
        EXPECT_EQ(carousel->state(), Carousel::State::Animate);
    }
    Settle(carousel);
    ASSERT_TRUE(carousel->IsInIdle());
    EXPECT_EQ(carousel->contentPosition(), carousel->GetPosForIndex(target));
    EXPECT_EQ(carousel->GetSelectedIndex(), target);
    EXPECT_EQ(Card(carousel, target)->finished, 1) << "the card hears the end of its snap once";
}

const SnapCase kSnapCases[] = {
    {"to the centred card", Snap::ToTheCentredCard},
    {"to the centred card with no frame time", Snap::ToTheCentredCardWithNoFrameTime},
    {"to another card", Snap::ToAnotherCard},
    {"to another card with no frame time at first", Snap::ToAnotherCardWithNoFrameTime},
};
INSTANTIATE_TEST_SUITE_P(, CarouselSnapTest, ::testing::ValuesIn(kSnapCases), CaseName{});

// What is moving the strip when the jump arrives; any of it has to be dropped, or it would pull
// the card away again.
enum class Before { Idle, ASnapToAnotherCard, AFling };

struct JumpCase {
    const char* name;
    Before before;
};

class CarouselJumpTest : public TableTest<CarouselTest, JumpCase> {};

// The tutorial's jump: the card is centred in the same call, heard once, and stays there.
TEST_P(CarouselJumpTest, AJumpWithoutAnimationLandsAtOnceAndStays) {
    Carousel* carousel = Make();
    carousel->Setup(6, "", 0);
    Frame();
    if (GetParam().before == Before::ASnapToAnotherCard) {
        carousel->SelectItem(5, true);
        Frame(2);
        ASSERT_EQ(carousel->state(), Carousel::State::Animate);
    } else if (GetParam().before == Before::AFling) {
        // 300 pixels in 3 frames is fast enough to leave the strip moving after the release, which
        // the assertion below confirms.
        engine::Input::InjectDrag(1, {500, 480}, {200, 480}, 3);
        Frame(5);
        ASSERT_FALSE(carousel->IsInIdle());
    }
    // Forgets the first selection and any cards passed so far, so what follows belongs to the
    // jump.
    heard.clear();
    carousel->SelectItem(3, false);
    EXPECT_TRUE(carousel->IsInIdle());
    EXPECT_EQ(carousel->contentPosition(), carousel->GetPosForIndex(3));
    EXPECT_EQ(carousel->GetSelectedIndex(), 3);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::make_pair(3, false));
    const size_t heardAtJump = heard.size();
    // 60 frames are about a second, long enough for a leftover snap or coasting speed to show as a
    // moved strip or another report.
    Frame(60);
    EXPECT_EQ(carousel->contentPosition(), carousel->GetPosForIndex(3)) << "nothing carries it on";
    EXPECT_EQ(carousel->GetSelectedIndex(), 3);
    EXPECT_EQ(heard.size(), heardAtJump);
}

const JumpCase kJumpCases[] = {
    {"from rest", Before::Idle},
    {"during a snap to another card", Before::ASnapToAnotherCard},
    {"during a fling", Before::AFling},
};
INSTANTIATE_TEST_SUITE_P(, CarouselJumpTest, ::testing::ValuesIn(kJumpCases), CaseName{});

TEST_F(CarouselTest, ADragSelectsAsItGoesAndEndsOnACard) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 0);
    Frame();
    heard.clear();
    // 1.3 cards to the left, slowly: the strip follows the finger, then snaps.
    const float cards = 1.3f * (kW + kP) * 0.5f; // in pixels
    // Spread over 30 frames, about 11 pixels each. The ten frames below end in mid-drag, and the
    // 22 after them go just past the release.
    engine::Input::InjectDrag(1, {400, 480}, {400 - cards, 480}, 30);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(carousel->state(), Carousel::State::Drag);
    for (int i = 0; i < 22; ++i) Frame();
    EXPECT_EQ(carousel->state(), Carousel::State::Animate) << "the release starts the snap";
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), std::make_pair(1, false)) << "heard as card 1 passed the centre";
    Settle(carousel);
    ExpectOnACard(carousel);
    // A travel of 1.3 cards is nearest to card 1, so the snap goes back a little instead of on to
    // card 2.
    EXPECT_EQ(carousel->GetSelectedIndex(), 1);
}

TEST_F(CarouselTest, AFlingEndsInASnapNotWhereItsSpeedWouldCarryIt) {
    Carousel* carousel = Make();
    carousel->Setup(6, "", 0);
    Frame();
    // A fast flick: the scroll view would coast on, the carousel snaps instead.
    engine::Input::InjectDrag(1, {500, 480}, {200, 480}, 3);
    Frame(5);
    Settle(carousel);
    ExpectOnACard(carousel);
    // Comes to rest and stays there: speed still held by the scroll view would move the strip
    // during these frames.
    Frame(30);
    ExpectOnACard(carousel);
}

TEST_F(CarouselTest, AWheelNotchMovesOneCardAndEndsOnIt) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 1);
    Frame();
    // The pointer has to be over the strip first, since the wheel event itself carries no
    // position.
    engine::Input::InjectMouseMove({270, 480});
    Frame();
    engine::Input::InjectWheel({0, -engine::Input::kWheelNotch});
    Frame();
    Settle(carousel);
    ExpectOnACard(carousel);
    EXPECT_EQ(carousel->GetSelectedIndex(), 2) << "down shows the next card";
    engine::Input::InjectWheel({0, engine::Input::kWheelNotch});
    Frame();
    // The second notch comes one frame after the first, while that snap is still under way. It
    // must count from the card being headed for, so card 2 leads to 0.
    engine::Input::InjectWheel({0, engine::Input::kWheelNotch});
    Frame();
    Settle(carousel);
    EXPECT_EQ(carousel->GetSelectedIndex(), 0) << "two notches up, two cards back";
    engine::Input::InjectWheel({0, engine::Input::kWheelNotch});
    Frame();
    Settle(carousel);
    EXPECT_EQ(carousel->GetSelectedIndex(), 0) << "no card before the first";
    ExpectOnACard(carousel);
}

TEST_F(CarouselTest, ClickingAnotherCardBringsItToTheCentre) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 1);
    Frame();
    // Card 2 is one step of 528 units, or 264 pixels, to the right of the middle: near 534 on a
    // screen 540 wide, so its centre can just be clicked.
    const Vector2 next = CentreOf(carousel->GetSlot(2));
    ASSERT_GT(next.x, 270) << "card 2 shows on the right";
    Click(next);
    // A click starts an animated snap and does not jump, so the carousel is busy right after it.
    EXPECT_FALSE(carousel->IsInIdle());
    Settle(carousel);
    EXPECT_EQ(carousel->GetSelectedIndex(), 2);
    ExpectOnACard(carousel);
}

struct RefusedCase {
    const char* name;
    int items;
    Vector2 cardSize;
    float stripHeight;
};

class CarouselRefusalTest : public TableTest<CarouselTest, RefusedCase> {};

TEST_P(CarouselRefusalTest, IsRefusedAsADataError) {
    const RefusedCase& c = GetParam();
    Carousel* carousel = Make(c.stripHeight);
    // Must come after Make, which registers cards of the normal size; this replaces them with the
    // size under test.
    RegisterCards(c.cardSize);
    engine::LogCapture log;
    // A coming-soon card is requested too, so the row with no cards shows that this card alone
    // does not make a valid strip.
    carousel->Setup(c.items, kComingSoon, 0);
    EXPECT_EQ(log.Count("Carousel Carousel"), 1) << "one line names the carousel";
    EXPECT_EQ(carousel->itemsCount(), 0);
    EXPECT_TRUE(carousel->items().empty());
    // With no cards there is no index to clamp to, so -1 is returned and callers have to expect
    // it.
    EXPECT_EQ(carousel->GetIndexForPos({0, 0}), -1);
    EXPECT_TRUE(heard.empty());
    // Selecting on an empty carousel must do nothing, neither crash nor start an animation.
    carousel->SelectItem(0, true);
    Frame(3);
    EXPECT_TRUE(carousel->IsInIdle());
    EXPECT_EQ(engine::World::Get().FindObjectOfType<TestCard>(true), nullptr) << "no card is left behind";
}

// Each row spoils one value and keeps the others valid. The scale is strip height over card
// height, 600 / 500 = 1.2, so a zero in either leaves no usable size.
const RefusedCase kRefusedCases[] = {
    {"no cards", 0, kCardSize, 600},
    {"a negative count", -2, kCardSize, 600},
    {"a card of no width", 3, {0, 500}, 600},
    {"a card of no height", 3, {400, 0}, 600},
    {"a strip of no height", 3, kCardSize, 0},
};
INSTANTIATE_TEST_SUITE_P(, CarouselRefusalTest, ::testing::ValuesIn(kRefusedCases), CaseName{});

TEST_F(CarouselTest, ATurnedScreenLaysTheStripOutAgainOnTheSameCard) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 2);
    Frame();
    // A landscape window: the canvas follows its height and is far wider than the strip was.
    // (Frames without the input bridge, which would bring the screen back to the display's size.)
    engine::ui::Screen::SetSize(1600, 900);
    for (int i = 0; i < 30; ++i) engine::World::Get().Frame(kFrameTime);
    const float viewWidth = carousel->GetComponent<engine::ui::RectTransform>()->rect().width;
    ASSERT_GT(viewWidth, 3000);
    // Half the view width, rounded down to a whole unit, so the side zone follows the new width
    // instead of staying at 540.
    EXPECT_FLOAT_EQ(carousel->sideZoneWidth(), std::floor(viewWidth / 2));
    EXPECT_EQ(carousel->GetSelectedIndex(), 2);
    // The positions have changed with the side zone, so the content has to be moved again to rest
    // exactly on card 2.
    ExpectOnACard(carousel);
    // 800 is half of the 1600-pixel window. The tolerance is wider than in the first test because
    // the side zone is rounded down.
    EXPECT_NEAR(CentreOf(carousel->GetSlot(2)).x, 800, 0.5f) << "still in the middle of the screen";
}

TEST_F(CarouselTest, ASecondSetupReplacesTheCards) {
    Carousel* carousel = Make();
    carousel->Setup(4, "", 3);
    // The earlier selection, 3, does not exist among two cards, so the new first index must
    // replace it.
    carousel->Setup(2, "", 1);
    Frame();
    EXPECT_EQ(carousel->itemsCount(), 2);
    // Counts the cards in the whole world, not in the carousel's list, so cards of the first setup
    // that were only dropped from the list would show up.
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<TestCard>(true).size(), 2u);
    EXPECT_EQ(carousel->GetSelectedIndex(), 1);
}

} // namespace
} // namespace Tarvik::UiTests
