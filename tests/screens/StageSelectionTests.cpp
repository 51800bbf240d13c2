// The stage selection screen: Play against the carousel's motion and the energy, the badges,
// the cards' trophy bars, the selection rules, the navigation guards and the listeners.
#include <gtest/gtest.h>

#include <cmath>

#include "StageSelectionTestSupport.h"
#include "TableCases.h"
#include "core/catalogues/WorldSettings.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "screens/stages/StageSelectionCard.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/AttentionMark.h"
#include "ui/widgets/DisabledEffect.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik::ScreenTests {
namespace {

using Tests::CaseName;
using Tests::TableTest;

// ---- Play ----

enum class Motion { Idle, Dragged, Snapping };
// Levels around the price of a match: one below it, exactly it, and a full meter.
enum class EnergyLevel { Short, Exact, Enough };

// Both flags false means that the press was ignored altogether.
struct PlayCase {
    const char* name;
    Motion motion;
    EnergyLevel energy;
    bool popup;   // the energy popup opens
    bool started; // the cost is spent, GoToPlay raised and the loading screen loaded
};

class PlayTest : public TableTest<StageSelectionTest, PlayCase> {};

// Crosses three carousel motions with three energy levels. The press counts only while the
// carousel rests, and then the energy decides between the popup and the match.
TEST_P(PlayTest, PlayRespectsTheCarouselAndTheEnergy) {
    const PlayCase& c = GetParam();
    // Kept in a variable because the final check needs the starting value: in the exact case the
    // meter must go from Cost() to 0, and where nothing starts it must still equal this number.
    const int energy = c.energy == EnergyLevel::Short ? Cost() - 1 : c.energy == EnergyLevel::Exact ? Cost() : Energy().maxEnergy();
    SetEnergy(energy);
    Open();
    const engine::Ref<Carousel> carousel = TheCarousel(); // gone if the press left the screen
    ASSERT_TRUE(carousel->IsInIdle());
    ASSERT_TRUE(PlayButton()->IsInteractable());

    const engine::Vector2 strip = CentreOf(carousel.Get());
    if (c.motion != Motion::Idle) {
        // Less than half a card: the first world stays the one selected.
        Press(strip);
        Move(strip + engine::Vector2{30, 0});
        Move(strip + engine::Vector2{60, 0});
        // Without these state checks a drag that failed to register would leave the carousel idle,
        // and the case would test the wrong thing.
        ASSERT_EQ(carousel->state(), Carousel::State::Drag);
        // Letting go here starts the snap. The tap below takes two frames, a press and a release,
        // so the snap must last longer than that for the case to mean anything.
        if (c.motion == Motion::Snapping) {
            Release(strip + engine::Vector2{60, 0});
            ASSERT_EQ(carousel->state(), Carousel::State::Animate);
        }
    }
    // A second finger on Play while the first one drags.
    Tap(PlayButton(), 2);
    // Checked after the tap to prove that the motion covered all of it. The reference is tested
    // first because a press wrongly accepted could have destroyed the carousel.
    if (c.motion != Motion::Idle) {
        EXPECT_TRUE(carousel && !carousel->IsInIdle()) << "the press came during the motion";
    }
    Frame();

    // The popup is searched for in the whole world and the counts live in the fixture, so these
    // checks hold even when the stage screen has been replaced.
    EXPECT_EQ(EnergyPopup() != nullptr, c.popup);
    EXPECT_EQ(Energy().currentEnergy(), c.started ? energy - Cost() : energy);
    EXPECT_EQ(m_goToPlayCount, c.started ? 1 : 0);
    EXPECT_EQ(Loads("Loading"), c.started ? 1 : 0);
}

// The moving rows expect no popup even when energy is short: a press during motion must not reach
// the energy check.
const PlayCase kPlayCases[] = {
    {"idle, energy short", Motion::Idle, EnergyLevel::Short, true, false},
    {"idle, energy exact", Motion::Idle, EnergyLevel::Exact, false, true},
    {"idle, energy enough", Motion::Idle, EnergyLevel::Enough, false, true},
    {"dragged, energy short", Motion::Dragged, EnergyLevel::Short, false, false},
    {"dragged, energy exact", Motion::Dragged, EnergyLevel::Exact, false, false},
    {"dragged, energy enough", Motion::Dragged, EnergyLevel::Enough, false, false},
    {"snapping, energy short", Motion::Snapping, EnergyLevel::Short, false, false},
    {"snapping, energy exact", Motion::Snapping, EnergyLevel::Exact, false, false},
    {"snapping, energy enough", Motion::Snapping, EnergyLevel::Enough, false, false},
};
// The empty first argument leaves the suite's test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, PlayTest, ::testing::ValuesIn(kPlayCases), CaseName{});

// The first click has to block the second: energy, event and loading screen must each show a
// single start although two clicks arrive while the button is still there.
TEST_F(StageSelectionTest, PlayGoesThroughTheLoadingScreenToTheSearchOnce) {
    Open();
    // Two fingers on Play in one pass: two clicks before the scene changes.
    const engine::Vector2 play = CentreOf(PlayButton());
    // Injected touches wait for the next InputFrame, so both fingers go down in one pass and come
    // up together in the next. Separate taps would give the scene a frame to change in between.
    engine::Input::InjectTouchBegin(1, play);
    engine::Input::InjectTouchBegin(2, play);
    InputFrame();
    engine::Input::InjectTouchEnd(1, play);
    engine::Input::InjectTouchEnd(2, play);
    InputFrame();
    // The meter starts full on a fresh save, so one payment leaves the maximum less one cost; a
    // second payment would show as a further drop.
    EXPECT_EQ(Energy().currentEnergy(), Energy().maxEnergy() - Cost()) << "paid once";
    EXPECT_EQ(m_goToPlayCount, 1);
    EXPECT_EQ(Loads("Loading"), 1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Loading");
    // Stops as soon as the search scene has loaded. The bound of 80 frames turns a loading screen
    // that never finishes into a failed check rather than an endless loop.
    for (int i = 0; i < 80 && Loads("MatchMakingScene") == 0; ++i) Frame();
    EXPECT_EQ(Loads("MatchMakingScene"), 1) << "with the tutorial done the search comes after the loading screen";
    EXPECT_EQ(Loads("GameplayScene"), 0);
}

TEST_F(StageSelectionTest, RepeatedPressesOfTheCreatureButtonLoadOneScene) {
    Open();
    // The point is worked out once, so the extra tap further down does not need the button itself,
    // which may be gone by then.
    const engine::Vector2 button = CentreOf(StageSelection::instance()->elements().goToQuogSelectButton.Get());
    engine::Input::InjectTouchBegin(1, button);
    engine::Input::InjectTouchBegin(2, button);
    InputFrame();
    engine::Input::InjectTouchEnd(1, button);
    engine::Input::InjectTouchEnd(2, button);
    InputFrame();
    Tap(button); // and once more, before the scene has changed
    Frame(2);
    EXPECT_EQ(Loads("QuogSelectionScene"), 1);
    EXPECT_EQ(Loads("Loading"), 0) << "the creature screen loads directly";
}

// The same button is refused during a drag and accepted after it, which shows that the refusal
// comes from the motion and does not stick.
TEST_F(StageSelectionTest, TheCreatureButtonWaitsForTheCarousel) {
    Open();
    engine::ui::Button* button = StageSelection::instance()->elements().goToQuogSelectButton.Get();
    const engine::Vector2 strip = CentreOf(TheCarousel());
    Press(strip);
    Move(strip + engine::Vector2{40, 0});
    ASSERT_FALSE(TheCarousel()->IsInIdle());
    // A second finger presses while the first still holds the strip, as finger 1 would end the
    // drag. The refused press keeps the screen, so the button pointer can be used again below.
    Tap(button, 2);
    Frame(2);
    EXPECT_EQ(Loads("QuogSelectionScene"), 0);
    Release(strip + engine::Vector2{40, 0});
    // Releasing only starts the snap, so the test waits for rest, for at most 200 frames, before
    // it tries again.
    for (int i = 0; i < 200 && !TheCarousel()->IsInIdle(); ++i) Frame();
    Tap(button);
    Frame(2);
    EXPECT_EQ(Loads("QuogSelectionScene"), 1);
}

// ---- the carousel's selection ----

struct SelectionCase {
    const char* name;
    bool unlockSecondWorld;
    // An index for SelectItem. A negative one stands for the last item: with 4 worlds there are 5
    // items, and -1 becomes 4.
    int select; // -1: the coming-soon card
    bool playable;
    // The world index the save should hold after the selection.
    int savedIndex;
};

class WorldSelectionTest : public TableTest<StageSelectionTest, SelectionCase> {};

// Selecting an item has to update three things together: whether Play can be pressed, its grey
// look, and the saved world.
TEST_P(WorldSelectionTest, PlayFollowsTheSelectedWorld) {
    const SelectionCase& c = GetParam();
    // Marking the second world as introduced keeps the unlock popup from opening with the screen;
    // trophies alone would bring it up.
    if (c.unlockSecondWorld) {
        MetagameInfo::Instance()->PlayerProgress().SetCurrentWorldTrophies(1000); // the first world complete
        MetagameInfo::Instance()->PlayerProgress().OnWorldIntroduced(1);
    }
    Open();
    Carousel* carousel = TheCarousel();
    ASSERT_EQ(carousel->itemsCount(), WorldSettings::GetWorldsCount() + 1) << "the worlds and the coming-soon card";
    // Selected without animation and with no frame run afterwards, so the button and the save must
    // be up to date when SelectItem returns.
    carousel->SelectItem(c.select < 0 ? carousel->itemsCount() - 1 : c.select, false);
    EXPECT_EQ(PlayButton()->interactable(), c.playable);
    auto* look = PlayButton()->GetComponent<DisabledEffect>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->currentColoringStrength() > 0, !c.playable) << "greyed exactly when it cannot be pressed";
    EXPECT_EQ(MetagameInfo::Instance()->SelectedWorldIndex(), c.savedIndex);
}

// A locked world is still remembered as the selection, index 2 here, although it cannot be played.
// The coming-soon card has no world behind it, so the saved index stays at 0.
const SelectionCase kSelectionCases[] = {
    {"the first world", false, 0, true, 0},
    {"a locked world", false, 2, false, 2},
    {"an unlocked second world", true, 1, true, 1},
    {"the coming-soon card", false, -1, false, 0},
};
INSTANTIATE_TEST_SUITE_P(, WorldSelectionTest, ::testing::ValuesIn(kSelectionCases), CaseName{});

// ---- badges ----

struct BadgeCase {
    const char* name;
    // A fresh save owns one type, so 1 means nothing is new and 0 makes the starting type count as
    // new.
    int seenTypes;     // creature types the creature screen last showed
    int soft;          // soft currency (upgrades are paid with it)
    bool newShown;
    std::string count; // the upgrade badge's text; empty: hidden
};

class BadgeTest : public TableTest<StageSelectionTest, BadgeCase> {};

// The two marks share one button: news of a type takes precedence, and the number of affordable
// upgrades shows only when there is none.
TEST_P(BadgeTest, TheCreatureButtonBadges) {
    const BadgeCase& c = GetParam();
    MetagameInfo* meta = MetagameInfo::Instance();
    // Set before Open, so the marks are right from the screen's own start and not through a later
    // refresh.
    meta->SetLastQuogsNumSeenInQuogSelectionScreen(c.seenTypes);
    Bank().SetBalance(CurrencyType::Soft, c.soft);
    Open();
    const StageSelection::Elements& e = StageSelection::instance()->elements();
    EXPECT_EQ(e.quogSelectionNewAttentionMark->isShown(), c.newShown);
    EXPECT_EQ(e.quogSelectionAttentionMark->isShown(), !c.count.empty());
    if (!c.count.empty()) {
        EXPECT_EQ(e.quogSelectionAttentionMark->markText()->text(), c.count);
    }
}

// The third row has the same coins as the second, so an upgrade is affordable there too; only the
// unseen type keeps its count hidden.
const BadgeCase kBadgeCases[] = {
    {"nothing new, nothing to upgrade", 1, 0, false, ""},
    {"an upgrade is affordable", 1, 100000, false, "1"},
    {"a new type hides the upgrades", 0, 100000, true, ""},
    {"a new type, nothing to upgrade", 0, 0, true, ""},
};
INSTANTIATE_TEST_SUITE_P(, BadgeTest, ::testing::ValuesIn(kBadgeCases), CaseName{});

// Unlocking makes two types owned against one seen. No frame runs before the check, so the mark
// must be refreshed within the unlock call itself.
TEST_F(StageSelectionTest, AnUnlockOnTheScreenRefreshesTheBadges) {
    MetagameInfo::Instance()->SetLastQuogsNumSeenInQuogSelectionScreen(1); // the starting type seen
    Open();
    const StageSelection::Elements& e = StageSelection::instance()->elements();
    ASSERT_FALSE(e.quogSelectionNewAttentionMark->isShown());
    MetagameInfo::Instance()->PlayerProgress().UnlockQuog(QuogRaceID::Virus);
    EXPECT_TRUE(e.quogSelectionNewAttentionMark->isShown());
}

// Says which service hooks a case installs; the fixture starts with none.
struct ServiceCase {
    const char* name;
    bool shop;
    bool video;
};

class ServiceButtonsTest : public TableTest<StageSelectionTest, ServiceCase> {};

// A button shows only if the hook behind it is installed. The hooks go in before Open, since the
// screen sets its buttons up as it starts.
TEST_P(ServiceButtonsTest, ButtonsOfAbsentServicesAreHidden) {
    const ServiceCase& c = GetParam();
    std::vector<AdsPlacement> shown;
    // An empty function is enough: its presence alone brings out both the shop and the gacha
    // button, and this test presses neither.
    if (c.shop) ServiceHooks::Installed().OpenShop = [](const std::string&, ShopTabId) {};
    if (c.video) {
        ServiceHooks::Installed().IsVideoAvailable = [](AdsPlacement) { return true; };
        // Notes the placement and never calls the completion callback, so the tap further down
        // pays no reward.
        ServiceHooks::Installed().ShowVideo = [&shown](AdsPlacement p, std::function<void(bool)>) { shown.push_back(p); };
    }
    Open();
    const StageSelection::Elements& e = StageSelection::instance()->elements();
    EXPECT_EQ(e.shopButton->gameObject()->activeSelf(), c.shop);
    EXPECT_EQ(e.gachaButton->gameObject()->activeSelf(), c.shop);
    EXPECT_FALSE(e.gachaAttentionMark->isShown()) << "the gacha's prices are not there to compare";
    EXPECT_EQ(e.adsButton->gameObject()->activeSelf(), c.video);
    // The offer is logged once when the screen opens with a video available, before anyone presses
    // the button.
    EXPECT_EQ(Count("ADS_AD_OFFERED"), c.video ? 1 : 0);
    EXPECT_EQ(Count("STAGE_SCREEN_SHOWN"), 1);
    if (c.video) {
        Tap(e.adsButton.Get());
        EXPECT_EQ(shown, std::vector<AdsPlacement>{AdsPlacement::MainScreen});
    }
}

const ServiceCase kServiceCases[] = {
    {"no services", false, false},
    {"the shop", true, false},
    {"videos", false, true},
};
INSTANTIATE_TEST_SUITE_P(, ServiceButtonsTest, ::testing::ValuesIn(kServiceCases), CaseName{});

// ---- energy ----

TEST_F(StageSelectionTest, TheEnergyPlateFollowsTheMeter) {
    Open();
    const StageSelection::Elements& e = StageSelection::instance()->elements();
    EXPECT_EQ(e.energyText->text(), "<sprite=5>5/5");
    EXPECT_FALSE(e.energyTimer->gameObject()->activeSelf()) << "full: nothing to wait for";
    EXPECT_EQ(e.energyCost->text(), std::to_string(Cost()));
    Energy().SpendEnergy(2);
    Frame();
    EXPECT_EQ(e.energyText->text(), "<sprite=5>3/5");
    EXPECT_TRUE(e.energyTimer->gameObject()->activeSelf());
    EXPECT_EQ(e.energyTimer->text(), "10m 0s") << "the countdown shows from the first frame";
    // 10m 0s is 600 seconds; with a little over one of them gone the text has to read 599, which
    // is 9m 59s.
    Frame(60); // over a second of the countdown
    EXPECT_EQ(e.energyTimer->text(), "9m 59s");
}

// ---- the cards ----

TEST_F(StageSelectionTest, AWorldWithNothingToCompleteShowsAnEmptyBar) {
    // Overrides the world's goal with 0 before the screen reads it. The fixture resets the
    // settings afterwards, so other tests see the real value.
    const WorldID first = WorldSettings::GetWorldIdByIndex(0);
    LocalSettings::Update(WorldSettings::GetCompleteTrophiesKey(first), 0, LocalSettings::UpdateMode::OnlyUpdate);
    MetagameInfo::Instance()->PlayerProgress().OnMatchCompletedGainedTrophies(12);
    // Dividing 12 by 0 as floats would give infinity. Goals of zero and below give an empty bar
    // instead, while an ordinary goal divides as usual: 15 of 30 is 0.5.
    EXPECT_EQ(StageSelectionCard::ProgressFraction(12, 0), 0.0f);
    EXPECT_EQ(StageSelectionCard::ProgressFraction(0, -5), 0.0f);
    EXPECT_EQ(StageSelectionCard::ProgressFraction(15, 30), 0.5f);
    Open();
    auto* card = TheCarousel()->items()[0]->GetComponent<StageSelectionCard>();
    ASSERT_NE(card, nullptr);
    const float value = card->elements().progressBar->value();
    // Checked apart from the value, so that an infinite or undefined result is reported as such.
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(value, 0.0f);
}

// The open world shows its trophies as text and as a fraction; a goal of 30 would give 12/30 and
// 0.4. The world ahead hides its bar but still lays out its rewards.
TEST_F(StageSelectionTest, CardsShowTheirWorldProgressAndLockTheWorldsAhead) {
    MetagameInfo::Instance()->PlayerProgress().OnMatchCompletedGainedTrophies(12);
    Open();
    const auto& items = TheCarousel()->items();
    auto* first = items[0]->GetComponent<StageSelectionCard>();
    auto* second = items[1]->GetComponent<StageSelectionCard>();
    const WorldID world = WorldSettings::GetWorldIdByIndex(0);
    // The goal is read from the settings, so the test keeps working when the game's data is
    // rebalanced.
    const int complete = LocalSettings::GetInt(WorldSettings::GetCompleteTrophiesKey(world));
    EXPECT_EQ(first->elements().progressText->text(), "12/" + std::to_string(complete));
    EXPECT_FLOAT_EQ(first->elements().progressBar->value(), 12.0f / static_cast<float>(complete));
    EXPECT_EQ(first->elements().stageTitleText->text(), LocalSettings::GetString(WorldSettings::GetStageNameKey(world)));
    EXPECT_FALSE(first->locked());
    EXPECT_TRUE(second->locked());
    EXPECT_FALSE(second->elements().progressBar->gameObject()->activeSelf());
    EXPECT_EQ(static_cast<int>(second->elements().rewardsContainer->transform().childCount()),
              static_cast<int>(WorldSettings::GetTrophyRoadMilestones(second->worldId()).size()))
        << "one chunk per milestone";
    EXPECT_GT(first->elements().backPlate->transform().childCount(), 0) << "the world's icon";
}

TEST_F(StageSelectionTest, AMilestoneJustReachedPlaysItsClaimOnceThenShowsClaimed) {
    // The second world, whose trophy road starts at 25.
    MetagameInfo* meta = MetagameInfo::Instance();
    // The order matters: the first world is completed and the second introduced before any
    // trophies are gained, so that the gain below counts towards the second world.
    meta->PlayerProgress().SetCurrentWorldTrophies(1000);
    meta->PlayerProgress().OnWorldIntroduced(1);
    meta->SetSelectedWorldIndex(1);
    const WorldID world = WorldSettings::GetWorldIdByIndex(1);
    const auto road = WorldSettings::GetTrophyRoadMilestones(world);
    ASSERT_FALSE(road.empty());
    // Gains exactly what the first milestone asks for, so that one is reached and nothing beyond
    // it is needed.
    meta->PlayerProgress().OnMatchCompletedGainedTrophies(road[0].trophiesToUnlock);
    // Leaves the note that tells the screen which milestone is fresh. The trophies alone would
    // show it as already claimed, as the second visit below does.
    meta->SetLastEarntTrophyRoadMilestone(road[0]);

    Open();
    EXPECT_FALSE(meta->lastEarntTrophyRoadMilestone()) << "taken by the screen";
    EXPECT_EQ(engine::FindObjectsOfType<FadeOutUI>().size(), 1u) << "one gain text";
    auto* card = TheCarousel()->items()[1]->GetComponent<StageSelectionCard>();
    // Child 0 of the container is the chunk for road[0], the milestone just reached.
    auto* reward = card->elements().rewardsContainer->transform().GetChild(0)->gameObject()->GetComponentInChildren<StageRewardMilestone>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->m_animator->GetBool(StageRewardMilestone::kClaiming));
    EXPECT_FALSE(reward->m_animator->GetBool(StageRewardMilestone::kClaimed));

    // A second visit with the same trophies but the note already taken. Card and reward are looked
    // up again because the earlier ones belonged to the first screen.
    Open();
    card = TheCarousel()->items()[1]->GetComponent<StageSelectionCard>();
    reward = card->elements().rewardsContainer->transform().GetChild(0)->gameObject()->GetComponentInChildren<StageRewardMilestone>();
    EXPECT_FALSE(reward->m_animator->GetBool(StageRewardMilestone::kClaiming));
    EXPECT_TRUE(reward->m_animator->GetBool(StageRewardMilestone::kClaimed));
    EXPECT_TRUE(engine::FindObjectsOfType<FadeOutUI>().empty()) << "no second gain text";
}

// Covers the whole introduction: popup, its button, the carousel's move, the unlocked card and the
// saved mark that keeps it from happening again.
TEST_F(StageSelectionTest, ANewlyOpenedWorldIsAnnouncedOnceAndTheCarouselGoesThere) {
    // The first world is completed but OnWorldIntroduced is left out on purpose; that gap is what
    // makes the screen announce the second world.
    MetagameInfo::Instance()->PlayerProgress().SetCurrentWorldTrophies(1000);
    Open();
    const StageSelection::Elements& e = StageSelection::instance()->elements();
    engine::GameObject* popup = engine::World::Get().Find(std::string(StageSelectScene::kWorldUnlockPopupTemplate));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(e.energyText->text(), "<sprite=5>0/0") << "the energy set-up waits for the next visit";
    Tap(popup->GetComponentInChildren<engine::ui::Button>());
    Frame();
    EXPECT_EQ(engine::World::Get().Find(std::string(StageSelectScene::kWorldUnlockPopupTemplate)), nullptr);
    // Being idle is not enough, as the carousel also rests before it sets off, so the target index
    // is required too. After 300 frames the loop gives up and the next check reports it.
    for (int i = 0; i < 300 && !(TheCarousel()->IsInIdle() && TheCarousel()->GetSelectedIndex() == 1); ++i) Frame();
    EXPECT_EQ(TheCarousel()->GetSelectedIndex(), 1);
    Frame(60); // the card's bounce
    EXPECT_TRUE(MetagameInfo::Instance()->PlayerProgress().IsWorldIntroduced(1));
    auto* card = TheCarousel()->items()[1]->GetComponent<StageSelectionCard>();
    EXPECT_FALSE(card->locked()) << "its bounce takes the locked look off";
    EXPECT_TRUE(PlayButton()->interactable());

    Open();
    // With the second world now marked as introduced, this visit opens without the popup and fills
    // in the energy plate at once.
    EXPECT_EQ(engine::World::Get().Find(std::string(StageSelectScene::kWorldUnlockPopupTemplate)), nullptr);
    EXPECT_EQ(StageSelection::instance()->elements().energyText->text(), "<sprite=5>5/5");
}

// ---- events ----

TEST_F(StageSelectionTest, AMainScreenVideoPaysItsRewardAndOthersPayNothing) {
    Open();
    const int soft = Bank().GetStoredAmount(CurrencyType::Soft);
    GameEvents::RewardedVideoRewarded other;
    other.placement = AdsPlacement::Energy;
    KEventManager::EventManager::Instance().Raise(other);
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), soft);
    GameEvents::RewardedVideoRewarded main;
    main.placement = AdsPlacement::MainScreen;
    KEventManager::EventManager::Instance().Raise(main);
    // Measured from the balance before both events, so a payment for the energy video would show
    // here as well.
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), soft + 50);
}

// Leaves the screen and then sets off what it listened to: an energy change, a rewarded video and
// an unlocked type.
TEST_F(StageSelectionTest, TheScreensListenersEndWithIt) {
    Open();
    engine::SceneManager::LoadScene("GameplayScene");
    Frame(2);
    // The rest proves nothing unless the screen is really gone, so this stops the test if it is
    // still there.
    ASSERT_EQ(StageSelection::instance(), nullptr);
    const int soft = Bank().GetStoredAmount(CurrencyType::Soft);
    // Each would reach the destroyed screen (freed memory) if its listener had stayed.
    Energy().SpendEnergy(1);
    GameEvents::RewardedVideoRewarded video;
    video.placement = AdsPlacement::MainScreen;
    KEventManager::EventManager::Instance().Raise(video);
    GameEvents::QuogUnlocked unlocked;
    unlocked.quogRaceId = QuogRaceID::Virus;
    KEventManager::EventManager::Instance().Raise(unlocked);
    // Gives anything put off to a later frame, such as a countdown tick, time to run and reach the
    // old screen.
    Frame(60);
    // The unchanged balance shows that the video listener has ended; for the other two, getting
    // here without a crash is the test.
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), soft) << "no screen left to pay the video";
}

} // namespace
} // namespace Tarvik::ScreenTests
