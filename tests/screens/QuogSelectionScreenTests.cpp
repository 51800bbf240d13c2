// The creature selection screen: the card states, the upgrade area, selection, upgrades
// (paid, refused and impossible), navigation, and the cards' listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TableCases.h"
#include "../ScopedScenes.h"
#include "QuogSelectionTestSupport.h"
#include "battle/quogui/QuogFactory.h"
#include "battle/quogui/ShortQuogCard.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Log.h"
#include "screens/shop/NoMoneyPopup.h"
#include "screens/quogs/UpgradeQuogPopup.h"
#include "ui/widgets/DisabledEffect.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik::ScreenTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Tests::CaseName;
using Tests::TableTest;

// Being no template, this overload wins for game objects over the one below, which would look for
// gameObject() on them. An empty reference counts as hidden, so an expectation of "not shown" also
// holds for a reference that was never set.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
// Asks for the object's own active flag and not its parents', so a widget under an inactive parent
// still counts as shown.
template <class T>
bool Shown(const engine::Ref<T>& component) {
    return component && component->gameObject()->activeSelf();
}

// ---- card states ----

struct CardCase {
    const char* name;
    bool unlocked;
    // Ignored for a locked type, whose level is never saved by the test.
    int level;       // when unlocked
    bool selected;   // the player's type
    bool centred;    // in the middle of the carousel
    // When false the balance is one coin below the price, the closest amount that must still count
    // as too little.
    bool affordable; // the soft balance covers the next level
    // Expected:
    const char* status; // "" when the status text is hidden
    bool selectButton;
    // Covers the "Selected" text as well as the outline; the two are expected to appear together.
    bool outline;
    // Covers both the ribbon and the arrow.
    bool upgradeMarks;
};
class CardStateTest : public TableTest<QuogSelectionTest, CardCase> {};

TEST_P(CardStateTest, ShowsWhatTheTypeAllows) {
    const CardCase& c = GetParam();
    const QuogRaceID race = QuogRaceID::Virus;
    // Level, selection and balance are in place before the screen opens, so the card has to show
    // them from the start and not after a change.
    if (c.unlocked) SetLevel(race, c.level);
    if (c.selected) Meta().SetPlayerQuogSelected(race);
    const int price = Progress().GetUpgradePrice(race);
    SetBalance(CurrencyType::Soft, c.affordable ? price : price - 1);
    Open();
    // Off centre means that Origin stands in the middle instead, so the Virus card exists but is
    // not the current one.
    Centre(c.centred ? race : QuogRaceID::Origin);
    QuogSelectionCard* card = CardOf(race);
    ASSERT_NE(card, nullptr);

    // An empty status expects the text object to be hidden, not shown with empty text; its content
    // is compared just when there is one.
    EXPECT_EQ(Shown(card->m_statusText), *c.status != '\0');
    if (*c.status) {
        EXPECT_EQ(card->m_statusText->text(), c.status);
    }
    EXPECT_EQ(Shown(card->m_selectButton), c.selectButton);
    EXPECT_EQ(Shown(card->m_selectedOutline), c.outline);
    EXPECT_EQ(Shown(card->m_selectedText), c.outline);
    EXPECT_EQ(Shown(card->m_upgradeRibbon), c.upgradeMarks);
    EXPECT_EQ(Shown(card->m_upgradeArrow), c.upgradeMarks);
    EXPECT_EQ(card->m_infoButton->interactable(), c.unlocked);
    EXPECT_EQ(card->m_disabledEffect->currentColoringStrength() > 0, !c.unlocked);
    EXPECT_EQ(card->m_levelText->text(),
              c.unlocked ? ShortQuogCard::CreateLevelString(c.level, QuogLoadingInfo::GetMaxLevel(race)) : "Locked");
    // The first k spell slots open, k the spells of the saved level.
    const size_t open = c.unlocked ? Progress().GetUnlockedSpellsForQuog(race).size() : 0;
    // For a locked type open is 0, so each slot is expected to be locked.
    for (size_t i = 0; i < card->m_spellsIcons.size(); ++i)
        EXPECT_EQ(card->m_spellsIcons[i]->locked(), i >= open) << "slot " << i;
    // The expected power takes its level from the saved progress and not from the case, because
    // the case's level means nothing while the type is locked.
    EXPECT_EQ(card->m_powerRating->text(),
              std::to_string(QuogLoadingInfo::GetQuogBattleSettings(race, Progress().GetQuogLevel(race), false).power));
}

// Must match the highest level in the settings for Virus. The tables further down use the same 8
// for their rows at the maximum.
const int kVirusMax = 8;
// The status is hidden in one situation, when the type is unlocked, centred and not yet selected,
// because the select button takes its place. The upgrade marks need an unlocked type below its
// maximum and enough coins; being centred or selected makes no difference to them.
const CardCase kCardCases[] = {
    {"locked", false, 0, false, true, true, "Locked", false, false, false},
    {"locked and off centre", false, 0, false, false, true, "Locked", false, false, false},
    {"unlocked off centre", true, 0, false, false, false, "Available", false, false, false},
    {"unlocked and centred offers selection", true, 0, false, true, false, "", true, false, false},
    {"selected", true, 1, true, true, false, "Selected", false, true, false},
    {"selected off centre", true, 1, true, false, false, "Selected", false, true, false},
    {"upgrade affordable", true, 2, false, false, true, "Available", false, false, true},
    {"upgrade affordable and selected", true, 2, true, true, true, "Selected", false, true, true},
    {"at the maximum level", true, kVirusMax, false, false, true, "Available", false, false, false},
};
// The table holds raw values while CaseName supplies the test names, so the rows can be reordered
// freely.
INSTANTIATE_TEST_SUITE_P(, CardStateTest, ::testing::ValuesIn(kCardCases), CaseName{});

TEST_F(QuogSelectionTest, TheCarouselHoldsEveryTypeThenComingSoonAndStartsOnTheSelectedType) {
    // Turtle is unlocked and selected before the screen opens, because the starting position is
    // checked straight after Open with no move in between.
    SetLevel(QuogRaceID::Turtle, 0);
    Meta().SetPlayerQuogSelected(QuogRaceID::Turtle);
    Open();
    ASSERT_EQ(static_cast<int>(Controller()->Cards().size()), QuogLoadingInfo::GetQuogsCount());
    // The extra item is the coming soon entry, which takes a place in the carousel but has no card
    // in Cards().
    EXPECT_EQ(TheCarousel()->itemsCount(), QuogLoadingInfo::GetQuogsCount() + 1);
    EXPECT_EQ(TheCarousel()->GetSelectedIndex(), IndexOf(QuogRaceID::Turtle));
    EXPECT_EQ(Controller()->selectedQuogRaceId(), QuogRaceID::Turtle);
    for (int i = 0; i < QuogLoadingInfo::GetQuogsCount(); ++i) {
        // Cards, carousel and settings have to share one order, so that an index taken from one
        // can be used in the others.
        EXPECT_EQ(Controller()->Cards()[static_cast<size_t>(i)]->quogRaceId(), QuogLoadingInfo::GetQuogRaceIDByIndex(i));
        EXPECT_EQ(Controller()->Cards()[static_cast<size_t>(i)]->indexInCarousel(), i);
    }
    // Opening the screen also records how many types are unlocked, so the stored number has to
    // agree with the progress at this point.
    EXPECT_EQ(Meta().LastQuogsNumSeenInQuogSelectionScreen(), Progress().NumUnlockedQuogs());
}

TEST_F(QuogSelectionTest, ACardWhoseTemplateHoldsNoCardIsLeftOut) {
    // Replaces the template for common cards before the screen builds them. The new object is
    // valid but has no card component, so the failure arises when the card is looked for and not
    // when the object is made.
    engine::Resources::RegisterTemplate(QuogFactory::SelectionCardPath(QuogRarity::Common),
                                        [] { return engine::ui::RectTransform::Create("NotACard")->gameObject(); });
    LogCapture log;
    Open();
    int commons = 0;
    // Each comparison adds 1 or 0, giving the number of cards that have to be missing.
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs()) commons += QuogLoadingInfo::GetQuogRarity(race) == QuogRarity::Common;
    // Without a common type the count below would hold even if nothing had been left out.
    ASSERT_GT(commons, 0);
    EXPECT_EQ(static_cast<int>(Controller()->Cards().size()), QuogLoadingInfo::GetQuogsCount() - commons);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no selection card"));
    EXPECT_EQ(CardOf(QuogRaceID::Origin), nullptr);
    // The rest of the screen works on.
    Centre(QuogRaceID::Virus);
    // Virus is not common, so its card is still built and can still be centred.
    EXPECT_EQ(Controller()->selectedQuogRaceId(), QuogRaceID::Virus);
}

// ---- the upgrade area ----

struct AreaCase {
    const char* name;
    // Passed to SetLevel as it stands, so -1 writes the locked state explicitly.
    int level; // -1 locked
    bool comingSoon;
    // Whether an OpenShop hook is installed; the hook itself does nothing here.
    bool shop;
    bool upgradeButton;
    bool gachaButton;
    const char* message; // "" hidden
};
class UpgradeAreaTest : public TableTest<QuogSelectionTest, AreaCase> {};

TEST_P(UpgradeAreaTest, FollowsTheCentredItem) {
    const AreaCase& c = GetParam();
    // The presence of the hook decides about the gacha button: the first two rows have the same
    // locked type and the same message and differ just in this button. It is installed before Open
    // so that the screen finds it.
    if (c.shop) ServiceHooks::Installed().OpenShop = [](const std::string&, ShopTabId) {};
    SetLevel(QuogRaceID::Virus, c.level);
    Open();
    // The coming soon entry is the last item, at index itemsCount() - 1, and has no type that
    // Centre could be given.
    if (c.comingSoon)
        TheCarousel()->SelectItem(TheCarousel()->itemsCount() - 1, false);
    else
        Centre(QuogRaceID::Virus);
    Frame();
    QuogSelectionController* screen = Controller();
    EXPECT_EQ(screen->comingSoonSelected(), c.comingSoon);
    EXPECT_EQ(Shown(screen->m_upgradeButton), c.upgradeButton);
    EXPECT_EQ(Shown(screen->m_gotoGachaButton), c.gachaButton);
    EXPECT_EQ(Shown(screen->m_upgradeText), *c.message != '\0');
    if (*c.message) {
        EXPECT_EQ(screen->m_upgradeText->text(), c.message);
    }
    if (c.upgradeButton) {
        EXPECT_EQ(screen->m_upgradeButtonText->text(),
                  "Upgrade NOW!<size=70%>\n<sprite=0><size=80%> " +
                      std::to_string(Progress().GetUpgradePrice(QuogRaceID::Virus)));
        // The points are those listed for the current level, before the upgrade: at level 2 the
        // button promises the reward for level 2, not for level 3. Rare is the rarity of Virus.
        EXPECT_EQ(screen->m_upgradeButtonQPText->text(),
                  "Get\n<size=70%><sprite=3><size=80%> " +
                      std::to_string(LocalSettings::GetInt(QPRewardsSettings::GetKeyForReward(QuogRarity::Rare, c.level))));
    }
}

// The upgrade button needs an unlocked type below the maximum and no shop. The coming soon row
// keeps Virus at an upgradable level, so the button would show if the area still followed the last
// selected type.
const AreaCase kAreaCases[] = {
    {"locked without a shop", -1, false, false, false, false, "Unlock at the Quog Lab!"},
    {"locked with a shop", -1, false, true, false, true, "Unlock at the Quog Lab!"},
    {"at the maximum", 8, false, true, false, false, "Your quog is completely upgraded!"},
    {"upgradable", 2, false, true, true, false, ""},
    {"upgradable from the first level", 0, false, false, true, false, ""},
    {"coming soon", 2, true, true, false, false, ""},
};
INSTANTIATE_TEST_SUITE_P(, UpgradeAreaTest, ::testing::ValuesIn(kAreaCases), CaseName{});

TEST_F(QuogSelectionTest, ComingSoonKeepsTheLastSelectedType) {
    SetLevel(QuogRaceID::Virus, 0);
    Open();
    Centre(QuogRaceID::Virus);
    // Moves on to the last item, which has no type of its own, so the selected type has to stay
    // what it was.
    TheCarousel()->SelectItem(TheCarousel()->itemsCount() - 1, false);
    Frame();
    EXPECT_TRUE(Controller()->comingSoonSelected());
    EXPECT_EQ(Controller()->selectedQuogRaceId(), QuogRaceID::Virus);
    // An upgrade press there spends nothing.
    const int coins = Balance(CurrencyType::Soft);
    // Called directly because the button is hidden on this item; the handler has to refuse by
    // itself and not rely on the button being out of reach.
    Controller()->OnUpgradeButtonPressed();
    EXPECT_EQ(Balance(CurrencyType::Soft), coins);
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Virus), 0);
}

TEST_F(QuogSelectionTest, TheGachaButtonOpensTheShopOnTheGachaTab) {
    std::vector<ShopTabId> opened;
    // Records each call, so the comparison below checks both the tab and that the shop was opened
    // once.
    ServiceHooks::Installed().OpenShop = [&](const std::string&, ShopTabId tab) { opened.push_back(tab); };
    Open();
    Centre(QuogRaceID::Virus);
    Press(Controller()->m_gotoGachaButton.Get());
    EXPECT_EQ(opened, std::vector<ShopTabId>{ShopTabId::QuogGacha});
}

// ---- selection ----

TEST_F(QuogSelectionTest, SelectingTheCentredCardMakesItThePlayersType) {
    SetLevel(QuogRaceID::Virus, 0);
    Open();
    // Confirms that Origin is the selected type to begin with; otherwise the change to Virus and
    // the loss of Origin's outline would prove nothing.
    ASSERT_EQ(Meta().PlayerQuogSelected(), QuogRaceID::Origin);
    Centre(QuogRaceID::Virus);
    int raised = 0;
    engine::Subscription listener = KEventManager::EventManager::Instance().AddListener<GameEvents::QuogSelected>(
        [&](const GameEvents::QuogSelected&) { ++raised; });
    QuogSelectionCard* virus = CardOf(QuogRaceID::Virus);
    // The press needs a visible button, which the card offers because it is centred, unlocked and
    // not selected.
    ASSERT_TRUE(Shown(virus->m_selectButton));
    Press(virus->GetSelectButton());
    EXPECT_EQ(Meta().PlayerQuogSelected(), QuogRaceID::Virus);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Shown(virus->m_selectButton));
    EXPECT_EQ(virus->m_statusText->text(), "Selected");
    // The card that lost the selection was not touched, so it has to update itself in answer to
    // the change. It is off centre and therefore shows its status and not a select button.
    EXPECT_EQ(CardOf(QuogRaceID::Origin)->m_statusText->text(), "Available");
    EXPECT_FALSE(Shown(CardOf(QuogRaceID::Origin)->m_selectedOutline));
}

// ---- upgrades ----

TEST_F(QuogSelectionTest, APaidUpgradeRaisesTheLevelGrantsPointsAndShowsWhatItBrought) {
    SetLevel(QuogRaceID::Virus, 2);
    const int price = Progress().GetUpgradePrice(QuogRaceID::Virus);
    // The 5 coins left over show that exactly the price was taken, and they are too few for the
    // next level, which the checks on the marks rely on.
    SetBalance(CurrencyType::Soft, price + 5);
    const int points = Balance(CurrencyType::QuogPoints);
    // Read for level 2, the level before the upgrade. The assertion that it is above 0 keeps the
    // points check from passing when nothing is granted.
    const int grant = LocalSettings::GetInt(QPRewardsSettings::GetKeyForReward(QuogRarity::Rare, 2));
    ASSERT_GT(grant, 0);
    Open();
    Centre(QuogRaceID::Virus);
    int upgraded = 0;
    engine::Subscription listener = KEventManager::EventManager::Instance().AddListener<GameEvents::QuogUpgraded>(
        [&](const GameEvents::QuogUpgraded&) { ++upgraded; });

    Press(Controller()->m_upgradeButton.Get());

    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Virus), 3);
    EXPECT_EQ(Balance(CurrencyType::Soft), 5);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), points + grant);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(CardOf(QuogRaceID::Virus)->m_levelText->text(),
              ShortQuogCard::CreateLevelString(3, QuogLoadingInfo::GetMaxLevel(QuogRaceID::Virus)));
    // Too poor for the next level now: the card's marks go, the button shows the next price.
    EXPECT_FALSE(Shown(CardOf(QuogRaceID::Virus)->m_upgradeRibbon));
    EXPECT_EQ(Controller()->m_upgradeButtonText->text(),
              QuogSelectionController::UpgradeButtonString(Progress().GetUpgradePrice(QuogRaceID::Virus)));
    // Level 3 brings a multiplier and power: the upgrade popup shows both cards.
    auto* popup = engine::World::Get().FindObjectOfType<UpgradeQuogPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup has to sit somewhere below the popup canvas and not within the screen itself;
    // being a direct child is not required.
    EXPECT_TRUE(popup->gameObject()->transform().IsChildOf(&PopupCanvas()->transform()));
    EXPECT_TRUE(Shown(popup->m_powerUnlockCard));
    EXPECT_TRUE(Shown(popup->m_spellUnlockCard));
    EXPECT_EQ(popup->m_popupTitle->text(), popup->m_powerSkillTitle);
    // The gain text shows the same points.
    auto* gain = engine::World::Get().FindObjectOfType<FadeOutUI>();
    ASSERT_NE(gain, nullptr);
    // The text is looked for below the container that the effect names, not below the effect's own
    // object.
    auto* gainText = gain->container()->gameObject()->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(gainText, nullptr);
    EXPECT_EQ(gainText->text(), FadeOutUI::CurrencyText(grant, CurrencyType::QuogPoints));
}

TEST_F(QuogSelectionTest, ARefusedUpgradeLeavesEverythingAndSaysWhy) {
    SetLevel(QuogRaceID::Virus, 1);
    const int price = Progress().GetUpgradePrice(QuogRaceID::Virus);
    // Exactly 30 coins short, the amount that the message and lackingMoney() have to repeat.
    SetBalance(CurrencyType::Soft, price - 30);
    const int points = Balance(CurrencyType::QuogPoints);
    Open();
    Centre(QuogRaceID::Virus);
    Press(Controller()->m_upgradeButton.Get());

    EXPECT_EQ(Balance(CurrencyType::Soft), price - 30);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), points);
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Virus), 1);
    // Neither the upgrade popup nor the gain text may appear, since both would announce an upgrade
    // that did not happen.
    EXPECT_EQ(engine::World::Get().FindObjectOfType<UpgradeQuogPopup>(), nullptr);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<FadeOutUI>(), nullptr);
    auto* refusal = engine::World::Get().FindObjectOfType<NoMoneyPopup>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->m_title->text(), "Not enough coins");
    EXPECT_EQ(refusal->m_message->text(), "You need <sprite=0> 30 more.\nThe store is not available.");
    EXPECT_EQ(refusal->lackingMoney(), 30);
    // Over the whole popup canvas, though the bank parents it by its transform.
    engine::ui::Canvas::UpdateCanvases();
    EXPECT_EQ(refusal->GetComponent<engine::ui::RectTransform>()->screenRect(),
              PopupCanvas()->GetComponent<engine::ui::RectTransform>()->screenRect());
    // Its close button closes it; the screen is as it was.
    Press(refusal->CloseButton()->gameObject());
    Frame();
    EXPECT_EQ(engine::World::Get().FindObjectOfType<NoMoneyPopup>(), nullptr);
    EXPECT_TRUE(Shown(Controller()->m_upgradeButton));
}

struct BlockedCase {
    const char* name;
    int level; // -1 locked
};
class BlockedUpgradeTest : public TableTest<QuogSelectionTest, BlockedCase> {};
TEST_P(BlockedUpgradeTest, SpendsNothing) {
    SetLevel(QuogRaceID::Virus, GetParam().level);
    // Far more than enough, so that a refusal cannot come from a lack of coins.
    SetBalance(CurrencyType::Soft, 1000000);
    const int points = Balance(CurrencyType::QuogPoints);
    Open();
    Centre(QuogRaceID::Virus);
    LogCapture log;
    // Goes straight to the handler, because the button is hidden for a locked type and at the
    // maximum. The handler has to check the level again before it takes coins or grants points.
    Controller()->OnUpgradeButtonPressed();
    EXPECT_EQ(Balance(CurrencyType::Soft), 1000000);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), points);
    // A locked type has to stay at -1; an upgrade that merely added one would unlock it at level
    // 0.
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Virus), GetParam().level);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be upgraded now"));
    EXPECT_EQ(engine::World::Get().FindObjectOfType<UpgradeQuogPopup>(), nullptr);
}
const BlockedCase kBlockedCases[] = {{"locked", -1}, {"at the maximum", 8}};
INSTANTIATE_TEST_SUITE_P(, BlockedUpgradeTest, ::testing::ValuesIn(kBlockedCases), CaseName{});

TEST_F(QuogSelectionTest, TheGrantFollowsTheRarityTableAtTheLevelBeforeTheUpgrade) {
    // Two levels tell a lookup by level apart from a fixed reward. Each turn sets the level again
    // and opens a new screen.
    for (const int level : {0, 2}) {
        SetLevel(QuogRaceID::Origin, level);
        SetBalance(CurrencyType::Soft, Progress().GetUpgradePrice(QuogRaceID::Origin));
        // Taken anew in each turn, because the points from the turn before stay in the balance.
        const int before = Balance(CurrencyType::QuogPoints);
        Open();
        Centre(QuogRaceID::Origin);
        Controller()->OnUpgradeButtonPressed();
        EXPECT_EQ(Balance(CurrencyType::QuogPoints) - before,
                  LocalSettings::GetInt(QPRewardsSettings::GetKeyForReward(QuogRarity::Common, level)));
        // The old screen has to be gone before the next Open, since a second controller gives way
        // to the first. The popup canvas goes as well, taking the popup opened by this upgrade
        // with it, and the frame lets both removals finish.
        engine::Destroy(Controller()->gameObject());
        engine::Destroy(PopupCanvas());
        Frame();
    }
}

// ---- navigation ----

TEST_F(QuogSelectionTest, RepeatedBackPressesLoadStageSelectionOnce) {
    int loads = 0;
    test_support::ScopedScenes scenes;
    // Stands in for the real scene and counts how often it is loaded.
    scenes.Register("StageSelectScene", [&] { ++loads; });
    Open();
    engine::GameObject* back = engine::World::Get().Find("BackButton");
    ASSERT_NE(back, nullptr);
    // The position is taken once, so the later presses land on the same spot whatever has become
    // of the button by then.
    const engine::Vector2 at = CentreOf(back);
    // Three full presses with no frame between them, as in fast tapping: the load asked for by the
    // first has not had a frame to run when the others arrive.
    for (int i = 0; i < 3; ++i) {
        engine::ui::EventSystem::Process({{1, at, engine::ui::PointerPhase::Began, {}}});
        engine::ui::EventSystem::Process({{1, at, engine::ui::PointerPhase::Ended, {}}});
    }
    // Several frames, so that a second load would also have time to run and be counted.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageSelectScene");
}

// ---- listeners ----

TEST_F(QuogSelectionTest, ACardHearsUpgradesOnlyWhileEnabledAndNeverAfterItIsGone) {
    SetLevel(QuogRaceID::Virus, 1);
    Open();
    QuogSelectionCard* card = CardOf(QuogRaceID::Virus);
    const std::string before = card->m_levelText->text();
    // While the card is disabled the upgrade from 1 to 2 is saved, but the text must stay as it
    // was.
    card->SetEnabled(false);
    Progress().UpgradeQuogLevel(QuogRaceID::Virus);
    EXPECT_EQ(card->m_levelText->text(), before);
    card->SetEnabled(true);
    // This upgrade goes from 2 to 3, and the text has to show 3. The level missed while disabled
    // is made up for, so the card must show the saved level and not count the events it hears.
    Progress().UpgradeQuogLevel(QuogRaceID::Virus);
    EXPECT_EQ(card->m_levelText->text(),
              ShortQuogCard::CreateLevelString(3, QuogLoadingInfo::GetMaxLevel(QuogRaceID::Virus)));
    // The screen goes; upgrades raised afterwards reach no card (a sanitized run would catch one).
    engine::SceneManager::Register("AfterQuogSelection", [] {});
    // Loading another scene takes the whole screen down, and the frame lets that finish before the
    // checks.
    engine::SceneManager::LoadScene("AfterQuogSelection");
    Frame();
    EXPECT_EQ(QuogSelectionController::instance(), nullptr);
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<QuogSelectionCard>(true).empty());
    // The upgrade still has to work with the cards gone, taking the level from 3 to 4.
    Progress().UpgradeQuogLevel(QuogRaceID::Virus);
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Virus), 4);
}

TEST_F(QuogSelectionTest, ASecondControllerGivesWayToTheFirst) {
    QuogSelectionController* first = Open();
    LogCapture log;
    QuogSelectionScreen::Build();
    Frame();
    EXPECT_EQ(QuogSelectionController::instance(), first);
    // The second controller has to be removed, not just ignored, while the first keeps its place
    // as the instance.
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<QuogSelectionController>(true).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "second creature selection controller"));
}

// ---- analytics ----

// Each event the screen sends, with its parameters in order; numbers as numbers.
TEST_F(QuogSelectionTest, ReportsTheScreenTheSelectionTheInformationAndTheUpgrade) {
    SetLevel(QuogRaceID::Virus, 2);
    SetBalance(CurrencyType::Soft, Progress().GetUpgradePrice(QuogRaceID::Virus));
    const engine::AnalyticsValue virus = LocalSettings::GetString(QuogLoadingInfo::GetAnalyticsKey(QuogRaceID::Virus));
    // An empty name would match an event sent with an empty id, so the comparison below would show
    // little.
    ASSERT_FALSE(std::get<std::string>(virus).empty());
    using Sent = std::pair<std::string, engine::AnalyticsParams>;
    std::vector<Sent> sent;
    // Set before Open, because the first expected event is sent when the screen opens.
    engine::AnalyticsClient::Instance().SetOnEventLogged(
        [&sent](const std::string& name, const engine::AnalyticsParams& params) {
            // Searching backwards from position 0 can match just at the start, so this is a test
            // for the prefix; launch events are left out.
            if (name.rfind("LAUNCH_", 0) != 0) sent.emplace_back(name, params);
        });
    Open();
    Centre(QuogRaceID::Virus);
    Press(CardOf(QuogRaceID::Virus)->GetSelectButton());
    Press(Controller()->m_upgradeButton.Get());
    // The upgrade's popup would take the next press.
    const std::vector<engine::Transform*> popups = PopupCanvas()->transform().children();
    // Walks the copy taken above, so destroying the popups cannot change the list during the loop.
    for (engine::Transform* popup : popups) engine::Destroy(popup->gameObject());
    Frame();
    Press(CardOf(QuogRaceID::Virus)->m_infoButton->gameObject());
    // The callback refers to the local vector and the client outlives this test, so it has to be
    // removed before the vector goes.
    engine::AnalyticsClient::Instance().SetOnEventLogged(nullptr);

    // Held as a 64-bit integer like the level below, so that both compare as numbers and not as
    // text.
    const std::int64_t maxLevel = QuogLoadingInfo::GetMaxLevel(QuogRaceID::Virus);
    const std::vector<Sent> expected{
        {"QUOGS_SCREEN_SHOWN", {}},
        {"QUOGS_QUOG_SELECTED", {{"quog_id", virus}}},
        {"QUOGS_QUOG_UPGRADED", {{"quog_id", virus}, {"level", std::int64_t{3}}, {"max_level", maxLevel}}},
        {"QUOGINFO_SCREEN_SHOWN", {{"quog_id", virus}}},
    };
    std::vector<Sent> screens;
    // Both QUOGS_ and QUOGINFO_ names pass this prefix. Events from other parts, such as those a
    // purchase may send, drop out, and the order of the rest is kept for the comparison.
    for (const Sent& event : sent)
        if (event.first.rfind("QUOG", 0) == 0) screens.push_back(event);
    EXPECT_EQ(screens, expected);
}

} // namespace
} // namespace Tarvik::ScreenTests
