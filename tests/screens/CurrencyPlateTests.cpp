// The currency plate: its texts in order, its updates from the bank, its shop button, and its
// listener ending with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "TableCases.h"
#include "engine/ui/Canvas.h"
#include "screens/common/CurrencyPlate.h"

namespace Tarvik::ScreenTests {
namespace {

// Checks the plate by building it from its template on a fresh canvas, choosing its currencies and
// then changing the bank. MakePlate runs one frame before returning, so tests start from a plate
// that already shows its balances. The plate follows later bank changes without another frame from
// the test. The shop button is exercised through the OpenShop service hook.
const std::string kNbsp3 = "\u00A0\u00A0\u00A0";
// A currency takes three texts: icon, balance and spacer. The wide spacer stands between two
// currencies and this narrow one ends the row, so a plate with a single currency has just the
// narrow one.
const std::string kNbsp1 = "\u00A0";

class CurrencyPlateTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // MakePlate instantiates the plate by its template name, so the template has to be
        // registered first.
        CurrencyPlate::RegisterTemplates();
    }
    // The authored plate on a canvas, showing `shown`.
    CurrencyPlate* MakePlate(std::vector<CurrencyType> shown) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = engine::Resources::Instantiate(CurrencyPlate::kTemplate);
        // An ASSERT macro returns void and cannot be used in a function that returns a pointer,
        // hence EXPECT.
        EXPECT_NE(go, nullptr);
        engine::ui::RectTransform::Require(go)->SetParent(canvas->GetComponent<engine::ui::RectTransform>());
        auto* plate = go->GetComponent<CurrencyPlate>();
        // Set between instantiation and the first frame, so that the texts read by the tests come
        // from this list and not from the template's own.
        plate->m_shownCurrencies = std::move(shown);
        Frame();
        return plate;
    }
};

TEST_F(CurrencyPlateTest, ShowsEachCurrencysIconAndBalanceInOrderWithNoBreakSpacers) {
    Bank().SetBalance(CurrencyType::Soft, 120);
    Bank().SetBalance(CurrencyType::Hard, 5);
    CurrencyPlate* plate = MakePlate({CurrencyType::Soft, CurrencyType::Hard});
    // The balance text carries its own leading space, which is why 120 is expected as " 120".
    EXPECT_EQ(plate->Texts(), (std::vector<std::string>{"<sprite=0>", " 120", kNbsp3, "<sprite=1>", " 5", kNbsp1}));
    ASSERT_NE(plate->GetSpriteGoForCurrency(CurrencyType::Hard), nullptr);
    EXPECT_EQ(plate->GetSpriteGoForCurrency(CurrencyType::QuogPoints), nullptr) << "not shown";
}

TEST_F(CurrencyPlateTest, CreaturePointsUseTheirOwnIconNotTheTrophy) {
    CurrencyPlate* plate = MakePlate({CurrencyType::QuogPoints});
    // A balance of zero is still written out, as " 0", not left blank.
    EXPECT_EQ(plate->Texts(), (std::vector<std::string>{"<sprite=3>", " 0", kNbsp1}));
}

struct PlateUpdateCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(CurrencyManager&);
    std::string soft, hard; // the balance texts afterwards
};

class CurrencyPlateUpdateTest : public Tests::TableTest<CurrencyPlateTest, PlateUpdateCase> {};

TEST_P(CurrencyPlateUpdateTest, FollowsTheBankForTheCurrenciesItShows) {
    CurrencyPlate* plate = MakePlate({CurrencyType::Soft, CurrencyType::Hard});
    // The expected texts in the table are worked out from these opening balances, so the test
    // stops here if the fixture's starting amounts change.
    ASSERT_EQ(plate->BalanceText(CurrencyType::Soft), " 100");
    ASSERT_EQ(plate->BalanceText(CurrencyType::Hard), " 20");
    GetParam().change(Bank());
    EXPECT_EQ(plate->BalanceText(CurrencyType::Soft), GetParam().soft);
    EXPECT_EQ(plate->BalanceText(CurrencyType::Hard), GetParam().hard);
    EXPECT_EQ(plate->BalanceText(CurrencyType::QuogPoints), "") << "a currency it does not show has no text";
}

// Starting from 100 soft and 20 hard: earning 50 gives 150, spending exactly 20 is allowed and
// leaves 0, and asking for 21 is refused and changes nothing. The last row raises a balance the
// plate does not show, and both texts must stay as they were.
const PlateUpdateCase kPlateUpdateCases[] = {
    {"earning soft currency", [](CurrencyManager& b) { b.IncreaseBalance(CurrencyType::Soft, 50, "battle_reward", "free"); },
     " 150", " 20"},
    {"spending gems", [](CurrencyManager& b) { EXPECT_TRUE(b.TryToSpend(CurrencyType::Hard, 20, "energy_refill", "free")); },
     " 100", " 0"},
    {"a refused spend", [](CurrencyManager& b) { EXPECT_FALSE(b.TryToSpend(CurrencyType::Hard, 21, "energy_refill", "free")); },
     " 100", " 20"},
    {"a debug set", [](CurrencyManager& b) { b.SetBalance(CurrencyType::Soft, 7); }, " 7", " 20"},
    {"creature points it does not show",
     [](CurrencyManager& b) { b.IncreaseBalance(CurrencyType::QuogPoints, 9, "battle_reward", "free"); }, " 100", " 20"},
};
INSTANTIATE_TEST_SUITE_P(, CurrencyPlateUpdateTest, ::testing::ValuesIn(kPlateUpdateCases), Tests::CaseName{});

TEST_F(CurrencyPlateTest, ItsListenerEndsWithThePlate) {
    CurrencyPlate* plate = MakePlate({CurrencyType::Soft});
    // Shows the same currency as the first plate, so one bank change tests both that the dead
    // listener is gone and that the live one was not removed with it.
    CurrencyPlate* survivor = MakePlate({CurrencyType::Soft});
    engine::Destroy(plate->gameObject());
    // Lets the destruction finish before the bank changes.
    Frame();
    // The destroyed plate is not called (a call would reach freed memory); the other still is.
    Bank().IncreaseBalance(CurrencyType::Soft, 1, "battle_reward", "free");
    EXPECT_EQ(survivor->BalanceText(CurrencyType::Soft), " 101");
}

TEST_F(CurrencyPlateTest, TheShopButtonShowsOnlyWithTheShopAndOpensItOnSoftCurrency) {
    CurrencyPlate* hidden = MakePlate({CurrencyType::Soft});
    ASSERT_TRUE(hidden->m_shopButton);
    EXPECT_FALSE(hidden->m_shopButton->gameObject()->activeSelf()) << "no shop installed: no button";

    std::vector<ShopTabId> opened;
    ServiceHooks::Installed().OpenShop = [&opened](const std::string&, ShopTabId tab) { opened.push_back(tab); };
    // A second plate is made once the hook is in place; the first one was built without a shop and
    // is not checked again.
    CurrencyPlate* plate = MakePlate({CurrencyType::Soft});
    ASSERT_TRUE(plate->m_shopButton->gameObject()->activeSelf());
    Tap(plate->m_shopButton.Get());
    // Comparing the whole list also proves that one tap opens the shop once.
    EXPECT_EQ(opened, std::vector<ShopTabId>{ShopTabId::SoftCurrency});
}

} // namespace
} // namespace Tarvik::ScreenTests
