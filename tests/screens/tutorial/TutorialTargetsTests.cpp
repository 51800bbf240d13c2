// What the tutorial finds on the screens: the tagged objects it highlights and enables, and
// the events their presses raise, once per press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../QuogSelectionTestSupport.h"
#include "../StageSelectionTestSupport.h"
#include "../shop/ShopScreenTestSupport.h"
#include "TableCases.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "screens/shop/GachaBlock.h"
#include "screens/shop/Shop.h"

namespace Tarvik::ScreenTests {
namespace {

using KEventManager::EventManager;
using Tests::CaseName;
using Tests::TableTest;

// Every event a tutorial step waits for on the menus, by name, in the order heard.
class HeardEvents {
public:
    // Only events raised after construction are heard, so the tests create this once the screen is
    // open and leave the opening's own events out.
    HeardEvents() {
        EventManager& bus = EventManager::Instance();
        Listen<GameEvents::GoToQuogSelection>(bus, "GoToQuogSelection");
        Listen<GameEvents::GoToPlay>(bus, "GoToPlay");
        Listen<GameEvents::GoToGacha>(bus, "GoToGacha");
        Listen<GameEvents::QuogUpgraded>(bus, "QuogUpgraded");
        Listen<GameEvents::QuogSelected>(bus, "QuogSelected");
        Listen<GameEvents::QuogGachaBuyButtonPressed>(bus, "QuogGachaBuyButtonPressed");
        Listen<GameEvents::QuogUnlockPopupClosed>(bus, "QuogUnlockPopupClosed");
        Listen<GameEvents::GoToLevelSelection>(bus, "GoToLevelSelection");
    }
    // Repeated events are kept, so comparing with a one-element list also proves that the event
    // came just once.
    std::vector<std::string> names;

private:
    template <class E>
    void Listen(EventManager& bus, const char* name) {
        // The listener captures this object's address, so the object must stay where it was built
        // while subscribed. The name is kept as a bare pointer, which suits the string literals
        // passed here.
        m_tokens.push_back(bus.AddListener<E>([this, name](const E&) { names.emplace_back(name); }));
    }
    // Declared after names and so destroyed before it: the subscriptions go while the list they
    // write to still exists.
    std::vector<engine::Subscription> m_tokens;
};

// Walks up the parents starting with the object itself, so an object counts as being under itself.
// A null object gives false.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Reports a missing or doubled tag as a failure but still returns, because gtest's fatal
// assertions need a function returning void. With no match the result is null, and with several it
// is the first one, so callers that go on to use the object check it themselves.
engine::GameObject* Tagged(const std::string& tag) {
    const auto found = engine::World::Get().FindGameObjectsWithTag(tag);
    EXPECT_EQ(found.size(), 1u) << "one object tagged " << tag;
    return found.empty() ? nullptr : found.front();
}

// ---- stage selection ----

struct StageCase {
    const char* name;
    const char* tag;
    // Spelled as HeardEvents records it, which is not always the tag's wording: the tag
    // GoToQuogSelectionButton goes with GoToQuogSelection, and PlayButton with GoToPlay.
    const char* event;
};

class StageTargetTest : public TableTest<StageSelectionTest, StageCase> {};

TEST_P(StageTargetTest, TheTaggedButtonRaisesItsEventOnce) {
    const StageCase& c = GetParam();
    // Replaces the shop hook with one that does nothing, so a call to it from the gacha button
    // opens no shop during the test.
    ServiceHooks::Installed().OpenShop = [](const std::string&, ShopTabId) {};
    StageSelection* screen = Open();
    EXPECT_EQ(Tagged("GameCanvas"), screen->gameObject());
    const StageSelection::Elements& e = screen->elements();
    const std::string tag = c.tag;
    // Picks the screen's own button for the tag. Any tag other than the first two falls through to
    // the gacha button, so a new row in the table needs a branch of its own here.
    const engine::ui::Button* expected = tag == "PlayButton"                ? e.playButton.Get()
                                         : tag == "GoToQuogSelectionButton" ? e.goToQuogSelectButton.Get()
                                                                            : e.gachaButton.Get();
    engine::GameObject* target = Tagged(tag);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, expected->gameObject());
    HeardEvents heard;
    Tap(target->GetComponent<engine::ui::Button>());
    // The frames let a late second event arrive before the list is compared.
    Frame(2);
    EXPECT_EQ(heard.names, std::vector<std::string>{c.event});
}

// Each row ties a tag to the event its button must raise. The tags are compared as text in the
// test above, so the two places have to change together.
const StageCase kStageCases[] = {
    {"play", "PlayButton", "GoToPlay"},
    {"creature selection", "GoToQuogSelectionButton", "GoToQuogSelection"},
    {"gacha", "GoToGachaButton", "GoToGacha"},
};
INSTANTIATE_TEST_SUITE_P(, StageTargetTest, ::testing::ValuesIn(kStageCases), CaseName{});

// ---- creature selection ----

TEST_F(QuogSelectionTest, TheTutorialTargetsAreTaggedAndRaiseTheirEventsOnce) {
    // Level 1 and a large soft balance are set before the screen opens, so that the upgrade
    // pressed later can be paid for and has a known result, level 2.
    SetLevel(QuogRaceID::Virus, 1);
    SetBalance(CurrencyType::Soft, 100000);
    Open();
    EXPECT_EQ(Tagged("GameCanvas"), Controller()->gameObject());
    EXPECT_EQ(Tagged("QuogUpgradeButton"), Controller()->m_upgradeButton.Get());
    // The tutorial enables "QuogSelectButton" and points at one card: every card's select button is under it.
    engine::GameObject* selects = Tagged("QuogSelectButton");
    // Without this the loop over the cards would pass on an empty screen.
    ASSERT_FALSE(Controller()->Cards().empty());
    for (const QuogSelectionCard* card : Controller()->Cards())
        EXPECT_TRUE(IsUnder(card->m_selectButton.Get(), selects)) << engine::EnumName(card->quogRaceId());

    HeardEvents heard;
    // The selection has to change for the press to prove anything, so Virus must not be the
    // selected type beforehand.
    ASSERT_NE(Meta().PlayerQuogSelected(), QuogRaceID::Virus);
    Centre(QuogRaceID::Virus);
    Press(CardOf(QuogRaceID::Virus)->m_selectButton.Get());
    EXPECT_EQ(heard.names, std::vector<std::string>{"QuogSelected"});
    EXPECT_EQ(Meta().PlayerQuogSelected(), QuogRaceID::Virus);

    // The upgrade acts on the type just selected.
    heard.names.clear();
    Press(Controller()->m_upgradeButton.Get());
    EXPECT_EQ(heard.names, std::vector<std::string>{"QuogUpgraded"});
    // Level 2 and not 3: together with the single event this shows that one press upgrades one
    // step.
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Virus), 2);
}

// ---- shop ----

TEST_F(ShopScreenTest, TheGachaItemAndTheWayBackAreTaggedAndRaiseTheirEventsOnce) {
    // The balance is exactly the price of one Rare roll, so the check for zero further down shows
    // that it was paid once and in full.
    SetBalance(CurrencyType::QuogPoints, GachaSettings::GetRollPrice(QuogRarity::Rare).value_or(0));
    Open(ShopTabId::QuogGacha);
    const GachaBlock* block = One<GachaBlock>();
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->ItemOf(QuogRarity::Rare), nullptr);
    // Tagged also demands that a single object carries the tag, so no item of another rarity may
    // have it.
    EXPECT_EQ(Tagged(GachaBlock::kTutorialItemTag), block->ItemOf(QuogRarity::Rare)->gameObject()) << "the Rare roll";
    const Shop* shop = One<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Tagged("GameCanvas"), shop->gameObject());
    EXPECT_EQ(Tagged("GoToStageSelectionButton"), shop->m_backButton->gameObject());

    HeardEvents heard;
    Tap(block->ItemOf(QuogRarity::Rare)->m_rollButton.Get());
    Frame(2);
    // The list holds the purchase event alone: the unlock popup is already open at this point, but
    // its closing event must not have been raised yet.
    EXPECT_EQ(heard.names, std::vector<std::string>{"QuogGachaBuyButtonPressed"});
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), 0);

    // The unlock popup the roll opened tells the tutorial when it closes.
    heard.names.clear();
    UnlockQuogPopup* popup = One<UnlockQuogPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->OkButton(), nullptr);
    Tap(popup->OkButton());
    // Waits far longer than the two frames used for plain presses, giving the popup time to finish
    // closing before its event is expected.
    Frame(60);
    EXPECT_EQ(heard.names, std::vector<std::string>{"QuogUnlockPopupClosed"});

    // Drops the popup's event, so that the last comparison covers the press on the back button
    // alone.
    heard.names.clear();
    Tap(shop->m_backButton.Get());
    Frame(2);
    EXPECT_EQ(heard.names, std::vector<std::string>{"GoToLevelSelection"});
}

} // namespace
} // namespace Tarvik::ScreenTests
