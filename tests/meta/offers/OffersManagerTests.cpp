/*
 * Drives the offers manager through a booted shop with a fixed clock and checks what the player
 * would notice: when a timed or world offer appears, what it sells, when it ends and what a
 * purchase pays. The fixture boots the game on a fresh folder and records analytics, reminders and
 * currency credits as text lines, which the tests compare with expected strings. Tests write a
 * saved offer or change the player's progress, then raise game events or buy through the shop, and
 * read the outcome from the manager's static getters. Order matters: a saved offer has to be
 * written before the manager is first used, because its start-up work decides whether that offer
 * lives on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "OffersFixture.h"
#include "TableCases.h"
#include "engine/sdk/AnalyticsClient.h"

namespace Tarvik::OffersTests {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using KEventManager::EventManager;

// Shared ground for the tests below. Its hooks capture `this`, so they are installed in SetUp,
// ahead of the boot, and the recorded lists belong to a single test.
class OffersManagerTest : public ProgressTests::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // In a table test the name holds a slash between test and case, so this can be a nested
        // path; create_directories makes the levels in between.
        dir = fs::temp_directory_path() / ("offers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto& hooks = ServiceHooks::Installed();
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        // Flattens an event to "NAME key=value ..." with its text parameters, leaving out numbers
        // and other types. Count() matches from the start of the line, so the order of the
        // parameters matters to the tests.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            std::string line = event;
            for (const auto& [key, value] : params)
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
            analytics.push_back(line);
        });
        // Both hooks write to one list, so the tests can check that an old reminder is cancelled
        // before a new one is scheduled under the same id.
        hooks.ScheduleNotification = [this](int id, int seconds) { reminders.push_back("schedule " + std::to_string(id) + " in " + std::to_string(seconds)); };
        hooks.CancelNotification = [this](int id) { reminders.push_back("cancel " + std::to_string(id)); };
        // A credit becomes for example "Hard 30 offer_popup": currency, amount, reason. The payout
        // table compares against this exact form.
        CurrencyAnalyticsHooks::Installed().OnCurrencyGained = [this](CurrencyType type, int amount, const std::string& reason, const std::string&) {
            credits.push_back(engine::EnumName(type) + " " + std::to_string(amount) + " " + reason);
        };
        // The boot comes after the hooks, so calls made during it are recorded too.
        BootOffers(dir);
        // Subscribed before the tests first call Offers(), so an offer cleared during the
        // manager's own start-up is counted as well.
        cleared = EventManager::Instance().AddListener<GameEvents::TimedOfferCleared>([this](const auto&) { ++timedCleared; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is dropped before the managers are reset and
        // the folder goes.
        cleared.Reset();
        OffersManager::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        ServiceHooks::Installed() = {};
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        engine::WallClock::ClearOverride();
        ProgressTest::TearDown();
        fs::remove_all(dir);
    }

    // The first call after a reset creates the manager, which then handles whatever offer the save
    // holds. Tests of a saved offer therefore call SaveTimedOffer first.
    static OffersManager& Offers() { return OffersManager::Instance(); }
    static int Balance(CurrencyType type) { return MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(type); }
    // -1 stands for a creature still locked and 0 for one just unlocked; the payout tables rely on
    // both.
    static int Level(QuogRaceID race) { return MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(race); }
    static void Unlock(QuogRaceID race) { MetagameInfo::Instance()->PlayerProgress().UnlockQuog(race); }
    // A match as the match report ends it: the lifetime count first (non-tutorial only).
    static void PlayMatch(bool tutorial) {
        if (!tutorial) Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, Prefs::GetInt(MetagameInfo::m_matchesPlayedSaveString, 0) + 1);
        GameEvents::MatchPlayed e;
        e.isTutorial = tutorial;
        EventManager::Instance().Raise(e);
    }
    // Runs out the timed offer's countdown, the clock with it.
    static void EndTimedOfferCountdown() {
        // One second more than what is left, so the timer is past its end and not exactly on it:
        // 14400 seconds left gives a step of 14401. The clock moves before the tick, so code run
        // by the timer already sees a time after the reset time.
        const float left = static_cast<float>(OffersManager::TimedOfferSecondsLeft()) + 1;
        engine::WallClock::Advance(std::chrono::duration<double>(left));
        TimersManager::Instance()->Tick(left);
    }
    static void SelectWorld(int index, int trophies) {
        // The index is set first, because the trophies call names no world and applies to the
        // current one.
        MetagameInfo::Instance()->SetSelectedWorldIndex(index);
        MetagameInfo::Instance()->PlayerProgress().SetCurrentWorldTrophies(trophies);
    }
    // Counts the recorded events that begin with `prefix`. A match further along the line does not
    // count, since rfind is limited to position 0.
    size_t Count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(analytics.begin(), analytics.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    fs::path dir;
    std::vector<std::string> analytics;
    std::vector<std::string> reminders;
    std::vector<std::string> credits;
    // Number of TimedOfferCleared events since SetUp, whatever ended the offer.
    int timedCleared = 0;
    engine::Subscription cleared;
};

// [SECTION] when the timed offer appears

// Steps: n a match, t a tutorial match, x the offer's countdown runs out, u the offered
// creature is unlocked elsewhere. After each step: A a timed offer runs, - none.
struct CreationCase {
    const char* name;
    const char* steps;
    const char* active;
};

class TimedOfferCreationTest : public Tests::TableTest<OffersManagerTest, CreationCase> {};

// Plays the steps one character at a time and writes down the offer's state after each, so a
// failure shows the step at which the two strings part.
TEST_P(TimedOfferCreationTest, AppearsOnItsMatchCounts) {
    const CreationCase& c = GetParam();
    // PlayMatch merely raises an event, so the manager has to exist before the first step to hear
    // it.
    Offers();
    std::string active;
    int created = 0;
    for (const char* step = c.steps; *step; ++step) {
        // Sampling before and after the step counts appearances and not the steps an offer lasts:
        // "--AAAA-----A" gives 2, at steps 3 and 12.
        const bool before = OffersManager::IsTimedOfferActive();
        switch (*step) {
        case 'n': PlayMatch(false); break;
        case 't': PlayMatch(true); break;
        case 'x': EndTimedOfferCountdown(); break;
        // Asks the running offer for its creature, so a row may use this step only while an offer
        // is active.
        case 'u': Unlock(OffersManager::GetCurrentOfferQuog()); break;
        default: FAIL() << "unknown step " << *step;
        }
        const bool after = OffersManager::IsTimedOfferActive();
        if (after && !before) ++created;
        active += after ? 'A' : '-';
    }
    EXPECT_EQ(active, c.active);
    // The saved total and the analytics must agree with the appearances seen, so an offer that is
    // counted or reported twice fails here.
    EXPECT_EQ(OffersManager::GetTotalOffersReceived(), created);
    EXPECT_EQ(Count("OFFERS_OFFER_AVAILABLE offer_type=timed_offer"), static_cast<size_t>(created));
}

// The first show at the 3rd match, the next after 5 matches without an offer.
const CreationCase kCreationCases[] = {
    {"first at the third match", "nnn", "--A"},
    {"tutorial matches never count", "tntntn", "-----A"},
    {"tutorial matches first", "ttnntn", "-----A"},
    {"next after five matches without one", "nnnxnnnnn", "--A-----A"},
    {"matches during an offer do not count", "nnnnnnxnnnnn", "--AAAA-----A"},
    {"tutorial matches after an offer do not count", "nnnxttttttnnnnn", "--A-----------A"},
    {"unlocking the offered creature ends it", "nnnunnnnn", "--A-----A"},
    {"the first show only at its exact count", "nnnxnnnn", "--A-----"},
};
// Two counts are at work in the rows. In "nnnnnnxnnnnn" the third match brings the first offer,
// matches 4 to 6 fall within it and count for nothing, and the fifth match after the countdown
// brings the next. In "nnnxnnnn" only four matches follow, so none comes.
INSTANTIATE_TEST_SUITE_P(, TimedOfferCreationTest, ::testing::ValuesIn(kCreationCases), Tests::CaseName{});

// What the timed offer sells, by what the player owns.
struct RarityCase {
    const char* name;
    // Unlocked on top of Origin, which the small game already gives the player.
    std::vector<QuogRaceID> owned;
    // False takes Ghost, the one Epic creature, out of the draw weights.
    bool epicWeighted;
    std::string gameItemId; // empty: no offer
    // The creatures a draw may give. The draw is random, so the test checks membership and not one
    // fixed result.
    std::set<QuogRaceID> candidates;
};

class TimedOfferRarityTest : public Tests::TableTest<OffersManagerTest, RarityCase> {};

TEST_P(TimedOfferRarityTest, OffersTheRarityAboveTheBestOwned) {
    const RarityCase& c = GetParam();
    if (!c.epicWeighted) {
        // Builds the same settings without Ghost's weight. The shop's settings are applied again
        // too, because this loader takes the place of the one used at boot.
        LocalSettings::SetLoader([](LocalSettings&) {
            OfferSettings settings = SmallOfferSettings();
            std::erase_if(settings.distributionWeights, [](const auto& w) { return w.quogRaceId == QuogRaceID::Ghost; });
            ShopTests::LoadShopGame();
            settings.ApplyToLocalSettings();
        });
        // Has to follow SetLoader: it drops the settings loaded at boot, which still hold Ghost's
        // weight.
        LocalSettings::ResetForTests();
    }
    for (QuogRaceID race : c.owned) Unlock(race);
    const int originLevel = Level(QuogRaceID::Origin);
    // Several draws: each must stay among the candidates.
    for (int draw = 0; draw < 12; ++draw) {
        // Creates the offer directly, without the match counts. The clock stands still during the
        // loop, so every draw has the same reset time, four hours after the start.
        Offers().CreateTimedOffer();
        const auto offer = OffersManager::GetTimedOffer();
        EXPECT_EQ(offer.gameItemId, c.gameItemId);
        if (!c.gameItemId.empty()) {
            EXPECT_TRUE(c.candidates.contains(offer.quogRaceId)) << engine::EnumName(offer.quogRaceId);
            EXPECT_EQ(offer.resetTime, StartTime() + std::chrono::hours(4));
        }
        // Ends the offer so that the next draw starts from none.
        Offers().ClearTimedOffer();
    }
    EXPECT_EQ(Level(QuogRaceID::Origin), originLevel) << "the starter creature is never a default";
}

// The best owned rarity decides, not what is left of it: with Blob owned, Virus is still locked,
// yet the offer is already Epic. World offers differ and stay Rare until both are owned.
const RarityCase kRarityCases[] = {
    {"only common owned offers rare", {}, true, "offer_timed_rare", {QuogRaceID::Blob, QuogRaceID::Virus}},
    {"a rare owned offers epic", {QuogRaceID::Blob}, true, "offer_timed_epic", {QuogRaceID::Ghost}},
    {"every rare owned offers epic", {QuogRaceID::Blob, QuogRaceID::Virus}, true, "offer_timed_epic", {QuogRaceID::Ghost}},
    {"every type owned offers nothing", {QuogRaceID::Ghost, QuogRaceID::Blob, QuogRaceID::Virus}, true, "", {}},
    {"every rare owned and no epic weight offers nothing", {QuogRaceID::Blob, QuogRaceID::Virus}, false, "", {}},
};
INSTANTIATE_TEST_SUITE_P(, TimedOfferRarityTest, ::testing::ValuesIn(kRarityCases), Tests::CaseName{});

// [SECTION] start-up

struct StartCase {
    const char* name;
    // Time from the fixed start to the saved reset time; negative when the offer ended before the
    // game started.
    int secondsLeftAtStart;
    bool kept;
};

class TimedOfferStartTest : public Tests::TableTest<OffersManagerTest, StartCase> {};

TEST_P(TimedOfferStartTest, RebuildsOrEndsTheOffer) {
    const StartCase& c = GetParam();
    // Saved with popupShown true, so the check for false below shows that start-up cleared the
    // flag and did not just find it unset.
    SaveTimedOffer(QuogRaceID::Blob, StartTime() + std::chrono::seconds(c.secondsLeftAtStart), true);
    Offers();
    EXPECT_EQ(OffersManager::IsTimedOfferActive(), c.kept);
    EXPECT_EQ(timedCleared, c.kept ? 0 : 1);
    // With no timer running the time left reads 0, which covers the rows where the offer is
    // dropped.
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::TimedOfferExpire), c.kept ? c.secondsLeftAtStart : 0);
    if (c.kept) {
        EXPECT_FALSE(OffersManager::GetTimedOffer().popupShown) << "the popup may show once more";
    } else {
        EXPECT_EQ(reminders, std::vector<std::string>{"cancel 4"});
    }
}

// Zero seconds left counts as ended, so the kept range starts above 0. The last row leaves 12000
// seconds.
const StartCase kStartCases[] = {
    {"ended before the start", -60, false},
    {"ends at the start", 0, false},
    {"three hours twenty left", 3 * 3600 + 20 * 60, true},
};
INSTANTIATE_TEST_SUITE_P(, TimedOfferStartTest, ::testing::ValuesIn(kStartCases), Tests::CaseName{});

// The saved time carries its offset, here one hour. Read without it after the move to a zone five
// hours behind UTC, the offer would end six hours off.
TEST_F(OffersManagerTest, TheResetTimeKeepsItsUtcOffset) {
    Offers().CreateTimedOffer();
    const std::string saved = Prefs::GetString(OffersManager::m_preferenceKey);
    EXPECT_NE(saved.find("+01:00\""), std::string::npos) << saved;
    // Read in another zone, the same moment.
    engine::WallClock::SetForTests(StartTime(), -300);
    EXPECT_EQ(OffersManager::GetTimedOffer().resetTime, StartTime() + std::chrono::hours(4));
    EXPECT_EQ(OffersManager::TimedOfferSecondsLeft(), 4 * 3600);
}

TEST_F(OffersManagerTest, TheSavedDocumentKeepsItsFieldsInOrder) {
    Offers();
    // Compares the whole text, so a renamed, moved or added field fails. With no offer the item
    // ids are null and the reset time is the epoch, which the test's zone writes as 01:00 with its
    // +01:00 offset.
    EXPECT_EQ(Prefs::GetString(OffersManager::m_preferenceKey),
              "{\"timedOffer\":{\"gameItemId\":null,\"resetTime\":\"1970-01-01T01:00:00.0000000+01:00\",\"matchesPlayed\":0,"
              "\"quogRaceId\":0,\"popupShown\":false,\"currencyType\":0,\"currencyAmount\":0},"
              "\"worldOffer\":{\"gameItemId\":null,\"worldId\":0,\"quogRarity\":0,\"popupShown\":false,\"currencyType\":0,"
              "\"currencyAmount\":0},\"worldOffersShown\":[]}");
}

// [SECTION] reminders

struct ReminderCase {
    const char* name;
    int secondsLeft;
    std::vector<std::string> reminders;
};

class TimedOfferReminderTest : public Tests::TableTest<OffersManagerTest, ReminderCase> {};

TEST_P(TimedOfferReminderTest, FiresAnHourBeforeTheEnd) {
    const ReminderCase& c = GetParam();
    SaveTimedOffer(QuogRaceID::Blob, StartTime() + std::chrono::seconds(c.secondsLeft));
    // The whole list is compared, so a reminder call made by start-up itself would also fail the
    // test.
    Offers().ScheduleLocalNotifications();
    EXPECT_EQ(reminders, c.reminders);
}

// The reminder is due 3600 seconds before the end: 14400 left gives 10800 and 3601 gives 1. With
// 1800 left that moment has passed, so the old reminder is cancelled and no new one is set.
const ReminderCase kReminderCases[] = {
    {"four hours left", 4 * 3600, {"cancel 4", "schedule 4 in 10800"}},
    {"an hour and a second left", 3601, {"cancel 4", "schedule 4 in 1"}},
    {"an offset beyond the time left", 1800, {"cancel 4"}},
};
INSTANTIATE_TEST_SUITE_P(, TimedOfferReminderTest, ::testing::ValuesIn(kReminderCases), Tests::CaseName{});

TEST_F(OffersManagerTest, TheReminderGoesWithTheOffer) {
    Offers().CreateTimedOffer();
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(reminders, (std::vector<std::string>{"cancel 4", "schedule 4 in 10800"}));
    reminders.clear();
    EndTimedOfferCountdown();
    EXPECT_EQ(reminders, std::vector<std::string>{"cancel 4"}) << "ended";
    Offers().CreateTimedOffer();
    reminders.clear();
    // Raises the event alone, without a purchase, to show that it is enough to end the offer and
    // its reminder.
    EventManager::Instance().Raise(GameEvents::TimedOfferBought{});
    EXPECT_EQ(reminders, std::vector<std::string>{"cancel 4"}) << "bought";
    EXPECT_EQ(timedCleared, 2);
}

// [SECTION] world offers

// Worlds by index: 0 TutorialWorld (no world offer), 1 LevelOne (offer at half of 100
// trophies), 2 LevelTwo (at unlock), 3 LevelThree (0 trophies to complete).
struct WorldCase {
    const char* name;
    int world;
    int trophies;
    // World offer already running before the match; Undefined for none.
    WorldID savedOffer;
    // Worlds whose offer counts as already shown; replaces the saved list.
    std::vector<WorldID> shown;
    WorldID offerAfter;
};

class WorldOfferTest : public Tests::TableTest<OffersManagerTest, WorldCase> {};

// Sets up a running offer, the shown list and the trophies, then plays one match, which is where
// the milestone is checked.
TEST_P(WorldOfferTest, AppearsAtTheWorldsMilestone) {
    const WorldCase& c = GetParam();
    Offers();
    // This logs an offer event and may add to the shown list, so the list is rewritten and the
    // event count taken after it.
    if (c.savedOffer != WorldID::Undefined) Offers().RefreshWorldOffer(c.savedOffer);
    auto progress = OffersManager::GetOffersProgress();
    progress.worldOffersShown = c.shown;
    nlohmann::json shown = nlohmann::json::array();
    for (WorldID w : c.shown) shown.push_back(static_cast<int>(w));
    // Edits the saved document itself, so the row counts on the manager reading the list from the
    // save at the next match. In "the world's own offer stays" the list ends up empty, so the
    // running offer alone must hold back a second one.
    auto json = nlohmann::json::parse(Prefs::GetString(OffersManager::m_preferenceKey));
    json["worldOffersShown"] = shown;
    Prefs::SetString(OffersManager::m_preferenceKey, json.dump());
    const size_t before = Count("OFFERS_OFFER_AVAILABLE offer_type=progression_offer");
    SelectWorld(c.world, c.trophies);
    PlayMatch(false);
    const auto offer = OffersManager::GetWorldOffer();
    EXPECT_EQ(offer.worldId, c.offerAfter);
    // A new offer is expected exactly when the world changes from the one set up beforehand.
    const bool refreshed = c.offerAfter != c.savedOffer;
    EXPECT_EQ(Count("OFFERS_OFFER_AVAILABLE offer_type=progression_offer") - before, refreshed ? 1u : 0u);
    if (refreshed) {
        EXPECT_EQ(offer.gameItemId, "offer_world_rare");
        EXPECT_EQ(offer.quogRarity, QuogRarity::Rare);
        // This is LevelOne's amount, the only world the rows bring a new offer for. A row that
        // brings LevelTwo's would need 900 here.
        EXPECT_EQ(offer.currencyAmount, 700);
        EXPECT_EQ(OffersManager::GetOffersProgress().worldOffersShown.back(), c.offerAfter);
    }
}

// LevelOne takes 100 trophies with its offer at 0.5, so 50 is enough and 49 is not. LevelThree
// takes 0, so its half would be met at once, yet no offer may come.
const WorldCase kWorldCases[] = {
    {"half the trophies", 1, 50, WorldID::Undefined, {}, WorldID::LevelOne},
    {"below the milestone", 1, 49, WorldID::Undefined, {}, WorldID::Undefined},
    {"a world offered before", 1, 60, WorldID::Undefined, {WorldID::LevelOne}, WorldID::Undefined},
    {"a later world's offer stays", 1, 60, WorldID::LevelTwo, {WorldID::LevelTwo}, WorldID::LevelTwo},
    {"the world's own offer stays", 1, 100, WorldID::LevelOne, {}, WorldID::LevelOne},
    {"a world without an offer", 0, 30, WorldID::Undefined, {}, WorldID::Undefined},
    {"a world of no trophies is skipped", 3, 0, WorldID::Undefined, {}, WorldID::Undefined},
};
INSTANTIATE_TEST_SUITE_P(, WorldOfferTest, ::testing::ValuesIn(kWorldCases), Tests::CaseName{});

// LevelTwo's share is 0.0, so unlocking it brings the offer with no match played. The total of 1
// at the end confirms that LevelOne's unlock gave none.
TEST_F(OffersManagerTest, AWorldWithoutMilestoneOffersAtItsUnlock) {
    Offers();
    GameEvents::WorldUnlocked unlocked;
    unlocked.worldId = WorldID::LevelOne;
    EventManager::Instance().Raise(unlocked);
    EXPECT_FALSE(OffersManager::IsWorldOfferActive()) << "LevelOne waits for its milestone";
    unlocked.worldId = WorldID::LevelTwo;
    EventManager::Instance().Raise(unlocked);
    EXPECT_EQ(OffersManager::GetWorldOffer().worldId, WorldID::LevelTwo);
    EXPECT_EQ(OffersManager::GetWorldOffer().currencyAmount, 900);
    EXPECT_EQ(OffersManager::GetTotalOffersReceived(), 1);
}

// The running offer follows the player's unlocks: Rare while one Rare type is locked, then Epic,
// then gone.
TEST_F(OffersManagerTest, OwningTheWholeRarityMovesTheWorldOfferUp) {
    Offers().RefreshWorldOffer(WorldID::LevelOne);
    Unlock(QuogRaceID::Blob);
    EXPECT_EQ(OffersManager::GetWorldOffer().quogRarity, QuogRarity::Rare) << "Virus is still locked";
    Unlock(QuogRaceID::Virus);
    EXPECT_EQ(OffersManager::GetWorldOffer().quogRarity, QuogRarity::Epic);
    Unlock(QuogRaceID::Ghost);
    EXPECT_FALSE(OffersManager::IsWorldOfferActive()) << "nothing left to offer";
}

TEST_F(OffersManagerTest, TheWorldOfferDrawsAmongTheLockedTypesOnly) {
    Offers().RefreshWorldOffer(WorldID::LevelOne);
    Unlock(QuogRaceID::Blob);
    // A copy that keeps its rarity but draws its creature at each call from what is locked at that
    // moment. That is why the same copy gives Virus first and nothing once Virus is owned, though
    // the saved offer has moved on to Epic.
    const auto offer = OffersManager::GetWorldOffer();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(offer.GetQuogRaceID(), QuogRaceID::Virus);
    Unlock(QuogRaceID::Virus);
    EXPECT_EQ(offer.GetQuogRaceID(), std::nullopt) << "every Rare owned: nothing, not the starter creature";
}


// [SECTION] the offer's payout

// Starting balances 100 soft, 20 hard, 0 points. The timed offer sells Blob with 30 hard,
// its pack 100 points; the world offer a Rare type with 700 soft, its pack 40 points.
struct OfferPayoutCase {
    const char* name;
    bool world;
    // Where the purchase was made. It decides the reason of the credit: "offer_popup" is kept,
    // while "offer_shop_item" is booked as "shop_purchase".
    std::string from;
    std::vector<QuogRaceID> unlockedAfterShown; // between the screen's set-up and the purchase
    // True destroys the screen that owns the callback while the store is still working.
    bool screenClosedFirst;
    std::vector<int> levels; // Blob, Virus, Ghost after the purchase
    std::string credit;      // the offer's own currency credit
};

class OfferPayoutTest : public Tests::TableTest<OffersManagerTest, OfferPayoutCase> {};

// Buys an offer with a copy that may be out of date by then, and checks that creature, currency
// and pack are all paid, the offer ends and nothing stays pending.
TEST_P(OfferPayoutTest, PaysTheOfferWithItsPack) {
    const OfferPayoutCase& c = GetParam();
    SaveTimedOffer(QuogRaceID::Blob, StartTime() + 4h);
    Offers();
    if (c.world) Offers().RefreshWorldOffer(WorldID::LevelOne);
    // What the screen copied when it was set up.
    OffersManager::OfferPurchase purchase;
    purchase.from = c.from;
    if (c.world)
        purchase.worldOffer = OffersManager::GetWorldOffer();
    else
        purchase.timedOffer = OffersManager::GetTimedOffer();
    // Comes after the copy on purpose: the manager's offer may change or end here while the
    // purchase still carries the old one.
    for (QuogRaceID race : c.unlockedAfterShown) Unlock(race);
    const int originLevel = Level(QuogRaceID::Origin);
    // Leaves only the credits made by the purchase in the list.
    credits.clear();

    engine::GameObject* screen = engine::GameObject::Create("Screen");
    auto* owner = screen->AddComponent<engine::Component>();
    std::vector<bool> results;
    const std::string product = purchase.gameItemId();
    // A deferred outcome keeps the purchase open after Purchase returns, which leaves room to
    // check the pending key and to close the screen before the frames run.
    engine::StoreClient::Instance().SetOutcome(ShopTests::StoreId(product), engine::StoreOutcome::Defer, 3);
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID(product), [&](bool ok) { results.push_back(ok); }, c.from,
                                     purchase.offerContent(), owner, purchase);
    EXPECT_TRUE(Prefs::HasKey(OffersManager::kPendingPurchaseKey)) << "kept while the store works";
    if (c.screenClosedFirst) engine::Destroy(screen);
    Frames(8);

    // The callback is tied to its owner: with the screen gone it is not called, but the payout
    // checks below hold all the same.
    EXPECT_EQ(results, c.screenClosedFirst ? std::vector<bool>{} : std::vector<bool>{true});
    EXPECT_EQ((std::vector<int>{Level(QuogRaceID::Blob), Level(QuogRaceID::Virus), Level(QuogRaceID::Ghost)}), c.levels);
    EXPECT_EQ(Level(QuogRaceID::Origin), originLevel) << "never the starter creature";
    // Searches the list instead of comparing it whole, because the pack's own credits are recorded
    // there too.
    EXPECT_TRUE(std::find(credits.begin(), credits.end(), c.credit) != credits.end()) << testing::PrintToString(credits);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), c.world ? 40 : 100) << "the pack too";
    EXPECT_EQ(c.world ? OffersManager::IsWorldOfferActive() : OffersManager::IsTimedOfferActive(), false) << "the offer ended";
    EXPECT_FALSE(Prefs::HasKey(OffersManager::kPendingPurchaseKey));
    EXPECT_TRUE(engine::StoreClient::Instance().UnconfirmedTransactions().empty());
}

// An owned creature gains a level only from a timed offer, which names it: Blob ends at 1. A world
// offer draws again at the purchase. With Blob owned just Virus is left, with both Rare types
// owned it gives Ghost, and with all three owned the levels stay at 0 and the 700 soft is still
// paid.
const OfferPayoutCase kOfferPayoutCases[] = {
    {"timed offer from the popup", false, "offer_popup", {}, false, {0, -1, -1}, "Hard 30 offer_popup"},
    {"timed offer from the shop card", false, "offer_shop_item", {}, false, {0, -1, -1}, "Hard 30 shop_purchase"},
    {"timed offer completed after its popup closed", false, "offer_popup", {}, true, {0, -1, -1}, "Hard 30 offer_popup"},
    {"an offered creature unlocked meanwhile gains a level", false, "offer_popup", {QuogRaceID::Blob}, false, {1, -1, -1}, "Hard 30 offer_popup"},
    {"world offer draws at the purchase", true, "offer_popup", {QuogRaceID::Blob}, false, {0, 0, -1}, "Soft 700 offer_popup"},
    {"world offer moved up meanwhile gives its new rarity", true, "offer_shop_item", {QuogRaceID::Blob, QuogRaceID::Virus}, false, {0, 0, 0}, "Soft 700 shop_purchase"},
    {"world offer with nothing left gives its currency only", true, "offer_popup", {QuogRaceID::Blob, QuogRaceID::Virus, QuogRaceID::Ghost}, false, {0, 0, 0}, "Soft 700 offer_popup"},
};
INSTANTIATE_TEST_SUITE_P(, OfferPayoutTest, ::testing::ValuesIn(kOfferPayoutCases), Tests::CaseName{});

// A cancelled purchase must leave the offer on sale, and must leave nothing behind that a later
// purchase could pay out.
TEST_F(OffersManagerTest, AFailedOfferPurchasePaysNothing) {
    SaveTimedOffer(QuogRaceID::Blob, StartTime() + 4h);
    OffersManager::OfferPurchase purchase{OffersManager::GetTimedOffer(), std::nullopt, "offer_popup"};
    engine::StoreClient::Instance().SetOutcome(ShopTests::StoreId("offer_timed_rare"), engine::StoreOutcome::Cancel);
    std::vector<bool> results;
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("offer_timed_rare"), [&](bool ok) { results.push_back(ok); },
                                     "offer_popup", "Blob", nullptr, purchase);
    Frames(6);
    // No owner is passed here, and the callback still reports the failure, once.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Level(QuogRaceID::Blob), -1);
    EXPECT_EQ(Balance(CurrencyType::Hard), 20);
    EXPECT_TRUE(OffersManager::IsTimedOfferActive()) << "still on sale";
    // A later plain purchase of another product pays only its own pack.
    ShopManager::Instance().Purchase(ShopManager::GetShopItemDataFromGameItemID("soft_100"), nullptr, "shop_item");
    Frames(6);
    EXPECT_EQ(Level(QuogRaceID::Blob), -1);
    EXPECT_EQ(Balance(CurrencyType::Soft), 200);
}

} // namespace
} // namespace Tarvik::OffersTests
