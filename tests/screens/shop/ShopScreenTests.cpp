/*
 * Drives the built shop over the in-memory store and checks what the player sees and what is paid
 * and reported. Most tests set balances or settings, call Open to build the scene, press a control
 * and step frames until the store has answered; then they read the scene, the balances and the
 * event and popup lists that the fixture fills. The helpers at the top find blocks and cards in
 * the live world, so they need a built scene. Table-driven suites take their rows from the array
 * that follows each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShopScreenTestSupport.h"
#include "ScopedScenes.h"
#include "TableCases.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "engine/core/Random.h"
#include "screens/common/CurrencyPlate.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "screens/shop/CurrencyBlock.h"
#include "screens/shop/GachaBlock.h"
#include "screens/shop/NoMoneyPopup.h"
#include "screens/shop/Shop.h"
#include "screens/shop/ShopBlocks.h"
#include "screens/shop/ShopButton.h"
#include "screens/shop/ShopItem.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik::ScreenTests {
namespace {

using KEventManager::EventManager;
using engine::StoreOutcome;

// Finds the fragment anywhere in a line, so it can be an event name or a single pair such as
// "result=close". Lines come back in the order they were logged, and no match gives an empty list.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& fragment) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.find(fragment) != std::string::npos) found.push_back(line);
    return found;
}

// Null when the tab has no block in the strip, so callers assert on the result before using it.
CurrencyBlock* BlockOf(TabController* tabs, ShopTabId tab) {
    engine::GameObject* block = tabs->BlockOf(tab);
    return block ? block->GetComponent<CurrencyBlock>() : nullptr;
}

// Finds each card in the world and climbs from it through its parents until it meets the block.
// Cards may therefore sit at any depth, for example inside a column, and cards of other blocks are
// left out.
std::vector<ShopItem*> CardsIn(engine::GameObject* block) {
    std::vector<ShopItem*> cards;
    for (ShopItem* item : engine::World::Get().FindObjectsOfType<ShopItem>())
        for (engine::Transform* t = &item->gameObject()->transform(); t; t = t->parent())
            if (t->gameObject() == block) {
                cards.push_back(item);
                // Ends the climb, not the search: the outer loop goes on with the next card.
                break;
            }
    return cards;
}

// Searches every block, not just the one on show. A card without item data is passed over, and
// null means that no card sells the item.
ShopItem* CardOf(const std::string& gameItemId) {
    for (ShopItem* item : engine::World::Get().FindObjectsOfType<ShopItem>())
        if (item->itemData() && item->itemData()->gameItemId() == gameItemId) return item;
    return nullptr;
}

// ---- the scroll target ----

struct ScrollCase {
    const char* name;
    // blockX is the block's centre: in a strip of 1080-wide blocks the second one spans 1080 to
    // 2160 and has its centre at 1620.
    float blockX, blockWidth, containerWidth, viewWidth;
    // The normalised scroll position, 0 at the left end of the strip and 1 at the right end.
    float target;
};

class ScrollTargetTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTargetTest, ShowsTheBlockAndNeverDividesByZero) {
    const ScrollCase& c = GetParam();
    const float target = TabController::ScrollTarget(c.blockX, c.blockWidth, c.containerWidth, c.viewWidth);
    EXPECT_TRUE(std::isfinite(target));
    EXPECT_FLOAT_EQ(target, c.target);
}

// The target is the block's left edge over the distance the strip can travel. For the middle of
// three that is (1620 - 540) / (3240 - 1080) = 0.5, and for the second of four 1080 / 3240 = 1/3.
// With one block or none there is no distance to travel, and the answer has to be 0.
const ScrollCase kScrollCases[] = {
    {"one block fills the view", 540, 1080, 1080, 1080, 0},
    {"no blocks", 0, 0, 0, 1080, 0},
    {"the first of three", 540, 1080, 3240, 1080, 0},
    {"the middle of three", 1620, 1080, 3240, 1080, 0.5f},
    {"the last of three", 2700, 1080, 3240, 1080, 1},
    {"the second of four", 1620, 1080, 4320, 1080, 1.0f / 3},
};
INSTANTIATE_TEST_SUITE_P(, ScrollTargetTest, ::testing::ValuesIn(kScrollCases), Tests::CaseName{});

// ---- the strip ----

class ShopStripTest : public ShopScreenTest {
protected:
    void TearDown() override {
        // The registry outlives the test, and the functions registered for Offers refer to a local
        // variable of the test that adds them, so they must not stay behind.
        ShopBlocks::Unregister(ShopTabId::Offers);
        ShopScreenTest::TearDown();
    }
};

struct OpeningCase {
    const char* name;
    ShopTabId stored;
    ShopTabId shown;
    // The tab's index over the number of tabs less one: gems are third of four, so 2 / 3.
    float position;
};

class ShopOpeningTest : public Tests::TableTest<ShopStripTest, OpeningCase> {};

TEST_P(ShopOpeningTest, OpensOnTheStoredTabOrTheFirstPresent) {
    const OpeningCase& c = GetParam();
    TabController* tabs = Open(c.stored);
    // Neither an offer nor the piggy bank has a block here: their tabs are left out.
    EXPECT_EQ(tabs->presentTabs(),
              (std::vector<ShopTabId>{ShopTabId::QuogGacha, ShopTabId::SoftCurrency, ShopTabId::HardCurrency, ShopTabId::QPPoints}));
    NavigationTab* bar = tabs->m_navigationTab.Get();
    ASSERT_EQ(bar->tabCount(), 4);
    EXPECT_EQ(bar->GetTab(1)->text()->text(), "Coins");
    EXPECT_EQ(tabs->selectedTabId(), c.shown);
    EXPECT_FLOAT_EQ(tabs->scrollPosition(), c.position);
    EXPECT_FALSE(tabs->animating()) << "the opening tab is shown at once";
    const auto present = tabs->presentTabs();
    // The bar counts the tabs that are present, so the expected index is looked up in that list
    // and not taken from the enum value.
    EXPECT_EQ(bar->selectedIndex(), std::find(present.begin(), present.end(), c.shown) - present.begin());
    EXPECT_TRUE(Matching(analytics, "SHOP_SCREEN_SHOWN").empty()) << "the opening was reported by OpenShop";
}

// The last two rows store a tab that has no block here. The shop then falls back to the first tab
// present instead of opening on nothing.
const OpeningCase kOpeningCases[] = {
    {"nothing stored", ShopTabId::Undefined, ShopTabId::QuogGacha, 0},
    {"gems stored", ShopTabId::HardCurrency, ShopTabId::HardCurrency, 2.0f / 3},
    {"the last tab stored", ShopTabId::QPPoints, ShopTabId::QPPoints, 1},
    {"offers stored after they ended", ShopTabId::Offers, ShopTabId::QuogGacha, 0},
    {"an inactive piggy bank stored", ShopTabId::PiggyBank, ShopTabId::QuogGacha, 0},
};
INSTANTIATE_TEST_SUITE_P(, ShopOpeningTest, ::testing::ValuesIn(kOpeningCases), Tests::CaseName{});

// Starts on the second of four tabs, at position 1/3, so a press on the fourth has to travel to 1.
// The checks right after the press catch the strip part of the way, strictly between the two.
TEST_F(ShopStripTest, APressedTabScrollsThereAndIsReportedOnceAVisit) {
    TabController* tabs = Open(ShopTabId::SoftCurrency);
    NavigationTab* bar = tabs->m_navigationTab.Get();
    const auto container = tabs->m_container.Get();
    Tap(bar->GetTab(3));
    EXPECT_TRUE(tabs->animating());
    EXPECT_GT(tabs->scrollPosition(), 1.0f / 3);
    EXPECT_LT(tabs->scrollPosition(), 1);
    // Long enough for the animation to finish.
    Frame(30);
    EXPECT_FALSE(tabs->animating());
    EXPECT_FLOAT_EQ(tabs->scrollPosition(), 1) << "the animation ends on the target exactly";
    // The container moves left by its own width less the view's. With four pages, each as wide as
    // the view, that is three page widths.
    EXPECT_FLOAT_EQ(container->anchoredPosition().x, -(container->rect().width - tabs->GetComponent<engine::ui::RectTransform>()->rect().width));
    EXPECT_EQ(tabs->selectedTabId(), ShopTabId::QPPoints);
    EXPECT_EQ(bar->selectedIndex(), 3);
    // Pressed again while already shown: this must not add a second report.
    Tap(bar->GetTab(3));
    Frame(30);
    Tap(bar->GetTab(1)); // the tab the shop opened on
    Frame(30);
    EXPECT_EQ(tabs->selectedTabId(), ShopTabId::SoftCurrency);
    EXPECT_FLOAT_EQ(tabs->scrollPosition(), 1.0f / 3);
    // Three presses leave one line. The repeated QPPoints press adds none, and neither does
    // SoftCurrency, since the shop opened on it.
    EXPECT_EQ(Matching(analytics, "SHOP_SCREEN_SHOWN"), (std::vector<std::string>{"SHOP_SCREEN_SHOWN from=SHOP_ITSELF tab=QPPoints"}));
}

// A single block is as wide as the view, so the strip has no distance to travel and a position
// worked out by plain division would not be finite.
TEST_F(ShopStripTest, OneBlockStaysPutAndFinite) {
    TabController* tabs = ShopScreen::Build();
    // The list is replaced between Build and the first frame, because the blocks are made from it
    // when the screen starts. Open would step frames too early for this.
    tabs->m_tabBlocks = {{ShopTabId::HardCurrency, "Gems"}};
    Frame(3);
    ASSERT_EQ(tabs->presentTabs(), std::vector<ShopTabId>{ShopTabId::HardCurrency});
    // Even an animated move to the tab already shown has to end at 0.
    tabs->ChooseTab(ShopTabId::HardCurrency, true);
    Frame(30);
    EXPECT_TRUE(std::isfinite(tabs->scrollPosition()));
    EXPECT_FLOAT_EQ(tabs->scrollPosition(), 0);
    EXPECT_FLOAT_EQ(tabs->m_container->anchoredPosition().x, 0);
    // Choosing a tab without a block changes neither the selection nor the scroll position.
    tabs->ChooseTab(ShopTabId::SoftCurrency, true); // absent
    EXPECT_EQ(tabs->selectedTabId(), ShopTabId::HardCurrency);
    EXPECT_FALSE(tabs->animating());
}

TEST_F(ShopStripTest, AnotherFoldersBlockPlugsInAndLeavesWhenRemoved) {
    bool offerActive = false;
    // The first function makes the block, the second says whether it belongs in the strip. The
    // flag is captured by reference, so the test can switch the offer on later without registering
    // again.
    ShopBlocks::Register(ShopTabId::Offers, {[] { return engine::ui::RectTransform::Create("OffersBlock")->gameObject(); },
                                             [&offerActive] { return offerActive; }});
    EXPECT_EQ(Open(ShopTabId::Offers)->presentTabs().front(), ShopTabId::QuogGacha) << "not shown while no offer is on";
    // Only the world is reset; the registration stays and serves the next shop.
    engine::World::Reset();
    offerActive = true;
    TabController* tabs = Open(ShopTabId::Offers);
    ASSERT_EQ(tabs->presentTabs().front(), ShopTabId::Offers);
    EXPECT_EQ(tabs->m_navigationTab->GetTab(0)->text()->text(), "Offers");
    EXPECT_EQ(tabs->selectedTabId(), ShopTabId::Offers);
    engine::GameObject* block = tabs->BlockOf(ShopTabId::Offers);
    ASSERT_NE(block, nullptr);
    EXPECT_FLOAT_EQ(block->GetComponent<engine::ui::RectTransform>()->rect().width,
                    tabs->GetComponent<engine::ui::RectTransform>()->rect().width) << "a block is one page of the strip";

    GameEvents::ShopBlockRemoved removed;
    removed.tab = ShopTabId::Offers;
    // The offer's flag is still true here, so the tab leaves because of the event and not because
    // its condition is asked again.
    EventManager::Instance().Raise(removed);
    Frame(2);
    EXPECT_EQ(tabs->presentTabs().size(), 4u);
    EXPECT_EQ(tabs->BlockOf(ShopTabId::Offers), nullptr);
    EXPECT_EQ(tabs->m_navigationTab->tabCount(), 4);
    EXPECT_EQ(tabs->selectedTabId(), ShopTabId::QuogGacha) << "the removed tab was shown: the first remaining one is";
    EXPECT_FLOAT_EQ(tabs->scrollPosition(), 0);
}

// ---- currency blocks and cards ----

struct ColumnsCase {
    const char* name;
    ShopTabId tab;
    // Columns are filled two cards at a time and the last may be half full: 4 cards and 3 cards
    // both take 2 columns.
    int cards, columns;
    // Texts of the block's first card, which show that the products come in the expected order.
    std::string firstReward, firstPrice;
};

class CurrencyBlockTest : public Tests::TableTest<ShopScreenTest, ColumnsCase> {};

TEST_P(CurrencyBlockTest, CardsFillColumnsOfTwoInProductOrder) {
    const ColumnsCase& c = GetParam();
    TabController* tabs = Open(c.tab);
    CurrencyBlock* block = BlockOf(tabs, c.tab);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->cardCount(), c.cards);
    EXPECT_EQ(block->columnCount(), c.columns);
    const auto cards = CardsIn(block->gameObject());
    ASSERT_EQ(static_cast<int>(cards.size()), c.cards);
    EXPECT_EQ(cards.front()->m_rewardText->text(), c.firstReward);
    EXPECT_EQ(cards.front()->m_priceText->text(), c.firstPrice);
    // The waiting text has to give way once there are cards.
    EXPECT_FALSE(Shown(block->m_waitingText->gameObject()));
}

const ColumnsCase kColumnsCases[] = {
    {"coins", ShopTabId::SoftCurrency, 4, 2, "<sprite=0> 500", "USD 0.99"},
    {"gems", ShopTabId::HardCurrency, 3, 2, "<sprite=1> 50", "USD 1.99"},
    {"creature points", ShopTabId::QPPoints, 3, 2, "<sprite=1> 100", "USD 0.99"},
};
INSTANTIATE_TEST_SUITE_P(, CurrencyBlockTest, ::testing::ValuesIn(kColumnsCases), Tests::CaseName{});

TEST_F(ShopScreenTest, ExcludedPacksGetNoCard) {
    // Written before the shop opens, since the cards are made then. The list names the pack in
    // capitals although the card's id is in small letters, and the unknown entry "nothing" has to
    // be ignored: one of the four cards goes.
    LocalSettings::Update({Keys::Type::String, "inApps.exclusionJSON"}, std::string(R"(["SOFT_PACK_2", "nothing"])"),
                          LocalSettings::UpdateMode::OnlyUpdate);
    TabController* tabs = Open(ShopTabId::SoftCurrency);
    EXPECT_EQ(BlockOf(tabs, ShopTabId::SoftCurrency)->cardCount(), 3);
    EXPECT_EQ(CardOf("soft_pack_2"), nullptr);
    EXPECT_NE(CardOf("soft_pack_3"), nullptr);
}

TEST_F(ShopScreenTest, BeforeTheStoreAnswersTheBlocksWaitThenFill) {
    // Boots the store again without creating the shop manager, so the catalogue has not been asked
    // for when the screen is built.
    BootStore(false);
    TabController* tabs = ShopScreen::Build();
    Frame(1);
    CurrencyBlock* block = BlockOf(tabs, ShopTabId::SoftCurrency);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->cardCount(), 0);
    EXPECT_TRUE(Shown(block->m_waitingText->gameObject()));
    // The first call to Instance starts the manager. The block already on screen has to fill
    // itself, as the test keeps the same pointer and does not rebuild the shop.
    ShopManager::Instance();
    Frame(3);
    EXPECT_EQ(block->cardCount(), 4);
    EXPECT_FALSE(Shown(block->m_waitingText->gameObject()));
}

struct CardPurchaseCase {
    const char* name;
    StoreOutcome outcome;
    // What the first purchase adds: the full 1200 of the pack or nothing.
    int softGained;
    std::string popup;
};

class CardPurchaseTest : public Tests::TableTest<ShopScreenTest, CardPurchaseCase> {};

TEST_P(CardPurchaseTest, TheStoresAnswerMovesTheBalanceAndThePlate) {
    const CardPurchaseCase& c = GetParam();
    SetBalance(CurrencyType::Soft, 120);
    Open(ShopTabId::SoftCurrency);
    // The outcome is set by store product id while the card is found by game item id; both stand
    // for the same pack.
    Store().SetOutcome("quogs.soft.medium", c.outcome);
    ShopItem* card = CardOf("soft_pack_2");
    ASSERT_NE(card, nullptr);
    Tap(card->m_buyButton.Get());
    Frame(4);
    EXPECT_EQ(Balance(CurrencyType::Soft), 120 + c.softGained);
    // The plate has to follow the balance by itself; its text begins with a space.
    EXPECT_EQ(One<CurrencyPlate>()->BalanceText(CurrencyType::Soft), " " + std::to_string(120 + c.softGained));
    // Comparing the whole list also proves that one answer opens one popup.
    EXPECT_EQ(storePopups, std::vector<std::string>{c.popup});
    // Whatever the answer, no transaction may stay open and the shop may not stay busy, or the
    // second purchase below could not go through.
    EXPECT_EQ(Store().UnconfirmedTransactions().size(), 0u);
    EXPECT_FALSE(ShopModule::IsBusy());
    // The card stays and sells again.
    ASSERT_EQ(CardOf("soft_pack_2"), card);
    // From here each row buys successfully, whatever its first answer was.
    Store().SetOutcome("quogs.soft.medium", StoreOutcome::Succeed);
    Tap(card->m_buyButton.Get());
    Frame(4);
    // The confirmed row ends at 120 + 1200 + 1200 = 2520, the cancelled and declined ones at 120 +
    // 0 + 1200 = 1320.
    EXPECT_EQ(Balance(CurrencyType::Soft), 120 + c.softGained + 1200);
}

const CardPurchaseCase kCardPurchaseCases[] = {
    {"confirmed", StoreOutcome::Succeed, 1200, "Purchase succeeded!"},
    {"cancelled", StoreOutcome::Cancel, 0, "Purchase failed"},
    {"declined", StoreOutcome::Decline, 0, "Purchase failed"},
};
INSTANTIATE_TEST_SUITE_P(, CardPurchaseTest, ::testing::ValuesIn(kCardPurchaseCases), Tests::CaseName{});

// ---- the not-enough-currency popup ----

struct ChoiceTexts {
    std::string reward, price; // empty: not shown
};

struct AnchorDisplayCase {
    const char* name;
    CurrencyType currency;
    // The price asked for. The test empties the balance first, so the whole price is lacking.
    int lack;
    ChoiceTexts left, middle, right;
    // Compared with the end of the message only, which leaves its opening words free.
    std::string messageEnd;
};

class NoMoneyDisplayTest : public Tests::TableTest<ShopScreenTest, AnchorDisplayCase> {};

// An empty expected reward means the choice must be hidden, and its texts are then not compared.
// The trace names the choice in a failure, since all three go through the same lines.
void ExpectChoice(const NoMoneyPopup::Choice& choice, const ChoiceTexts& texts, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_EQ(choice.root->activeSelf(), !texts.reward.empty());
    if (texts.reward.empty()) return;
    EXPECT_EQ(choice.reward->text(), texts.reward);
    EXPECT_EQ(choice.price->text(), texts.price);
}

TEST_P(NoMoneyDisplayTest, ShowsTheChoicesThatExist) {
    const AnchorDisplayCase& c = GetParam();
    SetBalance(c.currency, 0);
    Open();
    // The failed spend is what brings up the popup; nothing here opens it directly. The frame
    // after it lets the popup start.
    EXPECT_FALSE(Bank().TryToSpend(c.currency, c.lack, "test", "free"));
    Frame();
    NoMoneyPopup* popup = One<NoMoneyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lackingMoney(), c.lack);
    ExpectChoice(popup->m_left, c.left, "left");
    ExpectChoice(popup->m_mid, c.middle, "middle");
    ExpectChoice(popup->m_right, c.right, "right");
    const std::string message = popup->m_message->text();
    EXPECT_TRUE(message.ends_with(c.messageEnd)) << message;
    ASSERT_EQ(Matching(analytics, "INSTANT_BUY_POPUP_SHOWN").size(), 1u);
}

// Left is the smallest pack that covers the lack and middle is the next larger one. Right shows a
// smaller amount at the middle's price: for a lack of 30 it offers 1000 for USD 4.99 beside 1200
// for the same money. A lack of 1200 is covered by the pack of exactly 1200. At 3000 only the pack
// of 6500 is large enough, so there is no middle and hence no right, and at 7000 nothing is shown.
const AnchorDisplayCase kAnchorDisplayCases[] = {
    {"a small lack", CurrencyType::Soft, 30, {"<sprite=0> 500", "USD 0.99"}, {"<sprite=0> 1200", "USD 4.99"},
     {"<sprite=0> 1000", "USD 4.99"}, "You need <sprite=0> 30 more."},
    {"a lack covered exactly", CurrencyType::Soft, 1200, {"<sprite=0> 1200", "USD 4.99"}, {"<sprite=0> 2500", "USD 9.99"},
     {"<sprite=0> 2000", "USD 9.99"}, "1200 more."},
    {"gems", CurrencyType::Hard, 100, {"<sprite=1> 300", "USD 9.99"}, {"<sprite=1> 1800", "USD 49.99"},
     {"<sprite=1> 1400", "USD 49.99"}, "<sprite=1> 100 more."},
    {"the largest pack covers with nothing after", CurrencyType::Soft, 3000, {"<sprite=0> 6500", "USD 19.99"}, {}, {},
     "3000 more."},
    {"a lack beyond the largest pack", CurrencyType::Soft, 7000, {}, {}, {}, "No pack on sale covers it."},
};
INSTANTIATE_TEST_SUITE_P(, NoMoneyDisplayTest, ::testing::ValuesIn(kAnchorDisplayCases), Tests::CaseName{});

TEST_F(ShopScreenTest, TheInstantBuyReportCarriesTheAnchoring) {
    SetBalance(CurrencyType::Soft, 0);
    Open();
    Bank().TryToSpend(CurrencyType::Soft, 30, "test", "free");
    Frame();
    // The whole line is compared, so names, order and formatting of the parameters count. The
    // amounts are those of the "a small lack" row above.
    EXPECT_EQ(Matching(analytics, "INSTANT_BUY_POPUP_SHOWN"),
              std::vector<std::string>{"INSTANT_BUY_POPUP_SHOWN currency_needed=30 left_currency=500 left_price=0.99 "
                                       "middle_currency=1200 middle_price=4.99 right_currency=1000 right_price=4.99"});
}

TEST_F(ShopScreenTest, WithoutTheStoreThePopupOnlySaysWhatIsMissing) {
    // SetUp has already booted a working store. Both singletons are reset and the failure is
    // arranged before Instance starts the manager again.
    ShopManager::ResetForTests();
    engine::StoreClient::ResetForTests();
    Store().FailInitialization(engine::InitializationFailureReason::PurchasingUnavailable);
    ShopManager::Instance();
    Frame(2);
    Open();
    SetBalance(CurrencyType::Soft, 0);
    Bank().TryToSpend(CurrencyType::Soft, 30, "test", "free");
    Frame();
    NoMoneyPopup* popup = One<NoMoneyPopup>();
    ASSERT_NE(popup, nullptr);
    // The lack is still named, with the store's state on a second line, and no choice is offered
    // because nothing could be bought.
    EXPECT_EQ(popup->m_message->text(), "You need <sprite=0> 30 more.\nThe store is not available.");
    for (const auto* choice : {&popup->m_left, &popup->m_mid, &popup->m_right}) EXPECT_FALSE(choice->root->activeSelf());
}

TEST_F(ShopScreenTest, InTheEditorThePopupShowsThePricePoints) {
    ShopManager::ResetForTests();
    engine::StoreClient::ResetForTests();
    // Set after the resets and before the manager starts. The change does not leak, as BootStore
    // puts Android back in the SetUp of each test.
    ShopModule::SetPlatform(RuntimePlatform::LinuxEditor);
    ShopManager::Instance();
    Frame(2);
    Open();
    SetBalance(CurrencyType::Soft, 0);
    Bank().TryToSpend(CurrencyType::Soft, 30, "test", "free");
    Frame();
    NoMoneyPopup* popup = One<NoMoneyPopup>();
    ASSERT_NE(popup, nullptr);
    // No catalogue is configured after the reset, so the prices cannot come from the store; the
    // "$$" marks them as price points. The amounts match those of the popup on a real store.
    EXPECT_EQ(popup->m_left.price->text(), "$$ 0.99");
    EXPECT_EQ(popup->m_mid.price->text(), "$$ 4.99");
    EXPECT_EQ(popup->m_right.price->text(), "$$ 4.99");
}

struct PopupPurchaseCase {
    const char* name;
    // Names the button to press and also the value expected in the "result=" parameter of the
    // report.
    const char* which;
    StoreOutcome outcome;
    int softGained;
};

class NoMoneyPurchaseTest : public Tests::TableTest<ShopScreenTest, PopupPurchaseCase> {};

TEST_P(NoMoneyPurchaseTest, APurchaseThatEndsClosesThePopupWithoutClose) {
    const PopupPurchaseCase& c = GetParam();
    SetBalance(CurrencyType::Soft, 0);
    Open();
    Bank().TryToSpend(CurrencyType::Soft, 30, "test", "free");
    Frame();
    NoMoneyPopup* popup = One<NoMoneyPopup>();
    ASSERT_NE(popup, nullptr);
    // The default outcome is used because the product bought depends on the button, and two of the
    // buttons buy the same one.
    Store().SetDefaultOutcome(c.outcome);
    const std::string which = c.which;
    // Any name other than "left" and "middle" selects the right choice, so a misspelt row would
    // press that one.
    NoMoneyPopup::Choice& choice = which == "left" ? popup->m_left : which == "middle" ? popup->m_mid : popup->m_right;
    Tap(choice.button.Get());
    Frame(4);
    // The popup goes after a cancelled or declined purchase as well, not only after a paid one.
    EXPECT_EQ(One<NoMoneyPopup>(), nullptr);
    EXPECT_EQ(Balance(CurrencyType::Soft), c.softGained);
    const auto pressed = Matching(analytics, "INSTANT_BUY_POPUP_PRESSED");
    // A single report: closing the popup after the purchase must not be logged as a press on
    // close.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_TRUE(pressed.front().ends_with("result=" + which)) << pressed.front();
    EXPECT_TRUE(Matching(analytics, "from=no_money_popup").size() >= 1);
}

// The right choice shows 1000 but pays 1200, because it buys the pack of the middle one. Rows that
// fail leave the balance at 0.
const PopupPurchaseCase kPopupPurchaseCases[] = {
    {"the covering pack bought", "left", StoreOutcome::Succeed, 500},
    {"the best value bought", "middle", StoreOutcome::Succeed, 1200},
    {"the anchor buys the best value", "right", StoreOutcome::Succeed, 1200},
    {"a cancelled purchase", "middle", StoreOutcome::Cancel, 0},
    {"a declined purchase", "left", StoreOutcome::Decline, 0},
};
INSTANTIATE_TEST_SUITE_P(, NoMoneyPurchaseTest, ::testing::ValuesIn(kPopupPurchaseCases), Tests::CaseName{});

TEST_F(ShopScreenTest, APopupClosedBeforeItsPurchaseEndsIsLeftAlone) {
    SetBalance(CurrencyType::Soft, 0);
    Open();
    Bank().TryToSpend(CurrencyType::Soft, 30, "test", "free");
    Frame();
    NoMoneyPopup* popup = One<NoMoneyPopup>();
    ASSERT_NE(popup, nullptr);
    // The deferred answer is still outstanding after the few frames stepped below and arrives
    // within the 30 that follow.
    Store().SetDefaultOutcome(StoreOutcome::Defer, 20);
    Tap(popup->m_mid.button.Get());
    Frame(2);
    // Without this check the test could pass on a purchase that had already ended before the popup
    // was closed.
    ASSERT_TRUE(ShopManager::Instance().HasWaitingPurchase());
    Tap(popup->CloseButton());
    Frame(2);
    EXPECT_EQ(One<NoMoneyPopup>(), nullptr);
    EXPECT_EQ(Matching(analytics, "result=close").size(), 1u);
    // The store answers after the popup is gone: the pack is paid, the popup is not touched.
    Frame(30);
    // The payment belongs to the shop manager and not to the popup, so the 1200 arrive although
    // the popup that asked for them is gone.
    EXPECT_EQ(Balance(CurrencyType::Soft), 1200);
    EXPECT_FALSE(ShopManager::Instance().HasWaitingPurchase());
    EXPECT_FALSE(ShopModule::IsBusy());
    EXPECT_EQ(Matching(analytics, "INSTANT_BUY_POPUP_PRESSED").size(), 2u) << "middle, then close; nothing after";
}

TEST_F(ShopScreenTest, TheWaitingCallbackNeverReachesALeftShop) {
    SetBalance(CurrencyType::Soft, 0);
    Open();
    Bank().TryToSpend(CurrencyType::Soft, 30, "test", "free");
    Frame();
    // Deferred, so that the shop can be taken down while the purchase is still waiting.
    Store().SetDefaultOutcome(StoreOutcome::Defer, 20);
    Tap(One<NoMoneyPopup>()->m_left.button.Get());
    Frame(2);
    // The player leaves: every object of the shop goes.
    for (engine::ui::Canvas* canvas : All<engine::ui::Canvas>()) engine::Destroy(canvas->gameObject());
    // The answer arrives in these frames, when the popup that started the purchase no longer
    // exists. The manager still has to pay the pack and clear the waiting purchase.
    Frame(30);
    EXPECT_EQ(Balance(CurrencyType::Soft), 500);
    EXPECT_FALSE(ShopManager::Instance().HasWaitingPurchase());
}

// ---- the gacha ----

class GachaBlockTest : public ShopScreenTest {
protected:
    // Each call opens the shop anew, so balances and unlocked types have to be set before it and
    // the returned entry kept. Null when the strip has no gacha block.
    GachaItem* Entry(QuogRarity rarity) {
        Open(ShopTabId::QuogGacha);
        GachaBlock* block = One<GachaBlock>();
        return block ? block->ItemOf(rarity) : nullptr;
    }
    // Reads progress at the moment of the call: one list taken before a roll and one after show
    // what the roll unlocked.
    static std::vector<QuogRaceID> Locked(QuogRarity rarity) {
        std::vector<QuogRaceID> locked;
        for (const auto& [race, weight] : GachaSettings::GetDistributionWeights(rarity))
            if (!Progress().IsQuogUnlocked(race)) locked.push_back(race);
        return locked;
    }
};

TEST_F(GachaBlockTest, OneEntryPerRarityWithPriceCounterAndOdds) {
    GachaItem* common = Entry(QuogRarity::Common);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(One<GachaBlock>()->itemCount(), static_cast<int>(GachaSettings::GetRarities().size()));
    EXPECT_EQ(common->m_buttonText->text(), "Get it now!\n<sprite=3> 50");
    EXPECT_EQ(common->m_rarityText->text(), "Common");
    EXPECT_EQ(common->m_stars->shownStars(), 1);
    // The counter runs over the types of this rarity only; with none of the two unlocked, the odds
    // are split evenly between them.
    EXPECT_EQ(common->m_counterText->text(), "0 / 2 acquired");
    EXPECT_EQ(common->m_oddsText->text(), "Blob 50%   Turtle 50%");
    EXPECT_TRUE(Shown(common->m_rollButton->gameObject()));
    EXPECT_FALSE(Shown(common->m_completedBlock->gameObject()));
}

TEST_F(GachaBlockTest, AFixedSeedRollSpendsThePriceAndUnlocksALockedType) {
    // The price of this rarity is 100, so the roll leaves 30.
    SetBalance(CurrencyType::QuogPoints, 130);
    GachaItem* rare = Entry(QuogRarity::Rare);
    ASSERT_NE(rare, nullptr);
    const auto lockedBefore = Locked(QuogRarity::Rare);
    ASSERT_EQ(lockedBefore.size(), 3u);
    // The seed makes the draw repeatable. The checks do not name the type won; they ask that it
    // was locked before and is unlocked now.
    engine::Random::Seed(7);
    Tap(rare->m_rollButton.Get());
    Frame();
    ASSERT_EQ(rare->lastRoll().result, GachaRollResult::Unlocked);
    // The optional can be read here because the assertion above has established that the roll
    // unlocked something.
    const QuogRaceID won = *rare->lastRoll().unlocked;
    EXPECT_NE(std::find(lockedBefore.begin(), lockedBefore.end(), won), lockedBefore.end());
    EXPECT_TRUE(Progress().IsQuogUnlocked(won));
    EXPECT_EQ(Locked(QuogRarity::Rare).size(), 2u) << "exactly one type unlocked";
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), 30);
    EXPECT_EQ(rare->m_counterText->text(), "1 / 3 acquired");
    // The roll's result, shown: the unlock popup of the type won.
    UnlockQuogPopup* shown = One<UnlockQuogPopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_quogName->text(), LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(won)));

    // The next roll draws among the two left.
    SetBalance(CurrencyType::QuogPoints, 100);
    rare->OnPurchaseButtonPressed();
    ASSERT_TRUE(rare->lastRoll().unlocked.has_value());
    // A type once won leaves the pool, so the second roll cannot give it again; of the three
    // locked types one is left.
    EXPECT_NE(*rare->lastRoll().unlocked, won);
    EXPECT_EQ(Locked(QuogRarity::Rare).size(), 1u);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), 0) << "points equal to the price leave 0";
}

TEST_F(GachaBlockTest, TheLastLockedTypeCompletesTheEntryAtOnce) {
    // Unlocked before the shop opens, so the entry starts at 1 of 2. The odds are shared among the
    // locked types only, which takes Turtle from 50% to 100%.
    Progress().UnlockQuog(QuogRaceID::Blob);
    SetBalance(CurrencyType::QuogPoints, 50);
    GachaItem* common = Entry(QuogRarity::Common);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->m_counterText->text(), "1 / 2 acquired");
    EXPECT_EQ(common->m_oddsText->text(), "Turtle 100%");
    common->OnPurchaseButtonPressed();
    Frame();
    EXPECT_TRUE(Progress().IsQuogUnlocked(QuogRaceID::Turtle));
    EXPECT_EQ(common->m_counterText->text(), "2 / 2 acquired");
    EXPECT_TRUE(common->complete());
    // The entry swaps its button for the completed block in the same shop, without being opened
    // again.
    EXPECT_FALSE(Shown(common->m_rollButton->gameObject()));
    EXPECT_TRUE(Shown(common->m_completedBlock->gameObject()));
}

TEST_F(GachaBlockTest, AnEmptyPoolSpendsNothing) {
    Progress().UnlockQuog(QuogRaceID::Blob);
    Progress().UnlockQuog(QuogRaceID::Turtle);
    SetBalance(CurrencyType::QuogPoints, 500);
    GachaItem* common = Entry(QuogRarity::Common);
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(common->complete()) << "a complete rarity hides its button from the start";
    // Clears unlock popups that may be open already, so that the last check speaks for the roll
    // alone.
    for (UnlockQuogPopup* popup : All<UnlockQuogPopup>()) engine::Destroy(popup->gameObject());
    Frame();
    // The handler is called directly because the button of a complete entry is hidden. It has to
    // refuse by itself, before it takes any points.
    common->OnPurchaseButtonPressed();
    Frame();
    EXPECT_EQ(common->lastRoll().result, GachaRollResult::EmptyPool);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), 500);
    EXPECT_EQ(One<UnlockQuogPopup>(), nullptr);
}

TEST_F(GachaBlockTest, TooFewPointsSayWhyAndUnlockNothing) {
    // The price is 100, so 60 points are lacking, which is the figure the second popup must show.
    SetBalance(CurrencyType::QuogPoints, 40);
    GachaItem* rare = Entry(QuogRarity::Rare);
    ASSERT_NE(rare, nullptr);
    rare->OnPurchaseButtonPressed();
    Frame();
    EXPECT_EQ(rare->lastRoll().result, GachaRollResult::NotEnoughPoints);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), 40);
    EXPECT_EQ(Locked(QuogRarity::Rare).size(), 3u);
    // More than one text popup may be open, so all are searched for the one with both the title
    // and the description.
    bool said = false;
    for (SimpleTextPopup* popup : All<SimpleTextPopup>())
        said = said || (popup->title()->text() == "Not enough quog points" &&
                        popup->description()->text() == "Upgrade your quogs to gain more quog points");
    EXPECT_TRUE(said);
    ASSERT_NE(One<NoMoneyPopup>(), nullptr) << "the bank offers the points packs as well";
    EXPECT_EQ(One<NoMoneyPopup>()->lackingMoney(), 60);
}

// ---- leaving, and the shop button ----

TEST_F(ShopScreenTest, BackLeadsWhereThePlayerCameFromEvenAfterReopening) {
    std::vector<std::string> loaded;
    test_support::ScopedScenes scenes;
    for (const char* scene : {"StageSelectScene", "QuogSelectionScene"})
        scenes.Register(scene, [&loaded, scene] { loaded.push_back(scene); });
    // The two other scenes only record that they were loaded, while this one builds the real shop.
    // Loading it therefore leaves no entry in the list.
    scenes.Register("ShopScene", [] { ShopScreen::Build(); });
    // Loaded first so that there is a scene for the shop to go back to.
    engine::SceneManager::LoadScene("QuogSelectionScene");
    Frame();
    ServiceHooks::Installed().OpenShop = [](const std::string& from, ShopTabId tab) { ShopManager::Instance().OpenShop(from, tab); };
    ServiceHooks::Installed().OpenShop("QUOG_SELECT_GACHA", ShopTabId::QuogGacha);
    Frame(3);
    ASSERT_NE(One<Shop>(), nullptr);
    // The balances' shop button inside the shop opens it again.
    Tap(One<CurrencyPlate>()->m_shopButton.Get());
    Frame(3);
    // The plate's button reopens the shop on the coins, which shows that the second opening took
    // place.
    EXPECT_EQ(One<TabController>()->selectedTabId(), ShopTabId::SoftCurrency);
    int levelSelection = 0;
    auto heard = EventManager::Instance().AddListener<GameEvents::GoToLevelSelection>(
        [&levelSelection](const GameEvents::GoToLevelSelection&) { ++levelSelection; });
    Tap(One<Shop>()->m_backButton.Get());
    Frame(2);
    // The shop was opened from inside itself in between, and that must not replace the scene to
    // return to, or back would lead to the shop again.
    EXPECT_EQ(loaded.back(), "QuogSelectionScene");
    EXPECT_EQ(levelSelection, 1);
}

struct LabelCase {
    const char* name;
    float seconds;
    std::string label;
};

class ShopButtonLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ShopButtonLabelTest, ShowsTheOffersTimeOrShop) {
    EXPECT_EQ(ShopButton::LabelFor(GetParam().seconds), GetParam().label);
}

// The label shows the two largest units and drops the rest: 3725 seconds are 1 hour, 2 minutes and
// 5 seconds, shown as "1h 2m". 90000 are 86400 + 3600, hence "1d 1h". Less than a full second
// counts as no countdown.
const LabelCase kLabelCases[] = {
    {"no countdown", 0, "Shop"},
    {"under a second", 0.4f, "Shop"},
    {"minutes and seconds", 90, "1m 30s"},
    {"hours and minutes", 3725, "1h 2m"},
    {"days and hours", 90000, "1d 1h"},
};
INSTANTIATE_TEST_SUITE_P(, ShopButtonLabelTest, ::testing::ValuesIn(kLabelCases), Tests::CaseName{});

TEST_F(ShopScreenTest, TheShopButtonFollowsTheTimedOffersCountdown) {
    // Running before the button exists, so the button has to read the time left when it starts and
    // not wait for the first tick.
    TimersManager::Instance()->SetupTimer(TimerId::TimedOfferExpire, 90);
    engine::GameObject* object = engine::GameObject::Create("ShopButton");
    auto* text = engine::ui::RectTransform::Create("Caption")->gameObject()->AddComponent<engine::ui::Text>();
    auto* button = object->AddComponent<ShopButton>();
    // Assigned before the first frame, in which the button writes its label.
    button->m_text = text;
    Frame();
    EXPECT_EQ(text->text(), "1m 30s");
    GameEvents::TimerSecondsChanged tick;
    tick.timerId = TimerId::TimedOfferExpire;
    tick.secondsLeft = 61;
    // No frame is stepped between the event and the check: the label changes inside Raise.
    EventManager::Instance().Raise(tick);
    EXPECT_EQ(text->text(), "1m 1s");
    // Every timer reports through the same event, so the button must compare the id; otherwise
    // this tick would turn the label into 5 seconds.
    tick.timerId = TimerId::PiggyBank;
    tick.secondsLeft = 5;
    EventManager::Instance().Raise(tick);
    EXPECT_EQ(text->text(), "1m 1s") << "another countdown";
    GameEvents::TimerFired fired;
    fired.timerId = TimerId::TimedOfferExpire;
    // The end of the countdown comes as an event of its own, and the label falls back without a
    // tick at 0.
    EventManager::Instance().Raise(fired);
    EXPECT_EQ(text->text(), "Shop");
}

} // namespace
} // namespace Tarvik::ScreenTests
