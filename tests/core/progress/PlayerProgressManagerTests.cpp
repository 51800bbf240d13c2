/*
 * Plays upgrades, matches and reloads against the progress manager and compares three views of the
 * result: its getters, the record stored in Prefs, and the events and hook calls collected by
 * Heard. The first Progress() call builds the manager from whatever Prefs holds, so stored
 * records, tags and markers are written before it. The world tests rest on a catalogue of three
 * worlds with 30, 100 and 200 trophies at most, and on markers kept beside the record that stop a
 * milestone or completion from counting twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/progress/PreferenceKeys.h"
#include "core/progress/ProgressFixture.h"
#include "engine/core/Log.h"

namespace Tarvik::ProgressTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

// What the progress owner told the rest of the game, in order.
struct Heard {
    std::vector<std::string> lines;
    // The listeners and hooks capture `this`, so a Heard has to stay where it was created; the
    // tests make it as a local and never copy or move it.
    engine::Subscription unlocked, upgraded, world;
    Heard() {
        auto& bus = KEventManager::EventManager::Instance();
        unlocked = bus.AddListener<GameEvents::QuogUnlocked>(
            [this](const GameEvents::QuogUnlocked& e) { lines.push_back("unlocked " + engine::EnumName(e.quogRaceId)); });
        upgraded = bus.AddListener<GameEvents::QuogUpgraded>(
            [this](const GameEvents::QuogUpgraded& e) { lines.push_back("upgraded " + engine::EnumName(e.quogRaceId)); });
        world = bus.AddListener<GameEvents::WorldUnlocked>(
            [this](const GameEvents::WorldUnlocked& e) { lines.push_back("world " + engine::EnumName(e.worldId)); });
        // These hooks are single slots, not listener lists: assigning here replaces what was
        // installed, so a newer Heard takes the calls over from an older one.
        ProgressHooks::Installed().OnWorldCompleted = [this](WorldID w) { lines.push_back("completed " + engine::EnumName(w)); };
        ProgressHooks::Installed().OnPiggyBankMatchEnded = [this](bool debug) { lines.push_back(debug ? "piggy debug" : "piggy"); };
        CurrencyAnalyticsHooks::Installed().OnCurrencyGained = [this](CurrencyType c, int amount, const std::string& reason,
                                                                     const std::string& type) {
            lines.push_back("gained " + engine::EnumName(c) + " " + std::to_string(amount) + " " + reason + " " + type);
        };
    }
    // Hands over the lines and leaves the list empty, so each check sees just what happened since
    // the previous Take().
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

std::string StoredRecord() { return Prefs::GetString(PreferenceKeys::PlayerProgressData); }

// Reads the record back from Prefs and not from the manager, which lets a test tell a saved change
// from one that exists in memory only. An unreadable record fails the test and gives an empty one,
// so the caller can go on.
PlayerProgressData StoredData() {
    auto data = PlayerProgressData::FromJson(StoredRecord());
    EXPECT_TRUE(data) << StoredRecord();
    return data.value_or(PlayerProgressData{});
}

class PlayerProgressTest : public ProgressTest {};

// ---- construction ----

TEST_F(PlayerProgressTest, FreshInstallBuildsZeroWorldsAndCatalogueTypesWithStartersUnlocked) {
    // Listens before the first Progress() call, because building the manager is what raises the
    // unlock event for the starter type.
    Heard heard;
    PlayerProgressManager& progress = Progress();
    EXPECT_EQ(heard.Take(), (Lines{"unlocked Origin"}));
    EXPECT_EQ(Prefs::GetString(PreferenceKeys::PlayerPrefsVersion), "1.3sl");

    const PlayerProgressData stored = StoredData();
    EXPECT_EQ(stored.worldProgressEntries,
              (std::vector<WorldProgressEntry>{{0, 0, WorldID::TutorialWorld, 0, 0},
                                               {1, 0, WorldID::LevelOne, 0, 0},
                                               {2, 0, WorldID::LevelTwo, 0, 0}}));
    // Level -1 means locked and 0 is the first unlocked level. A fresh record lists only the three
    // catalogue types, unlike a loaded one, which is filled up with the whole enum.
    EXPECT_EQ(stored.quogProgressEntries,
              (std::vector<QuogProgressEntry>{{QuogRaceID::Origin, 0}, {QuogRaceID::Blob, -1}, {QuogRaceID::Ghost, -1}}));
    EXPECT_EQ(progress.NumUnlockedQuogs(), 1);
    EXPECT_TRUE(progress.IsQuogUnlocked(QuogRaceID::Origin));
    EXPECT_FALSE(progress.IsQuogUnlocked(QuogRaceID::Blob));
    EXPECT_EQ(progress.NumUnlockedWorlds(), 1);
}

TEST_F(PlayerProgressTest, StoredRecordOfAnotherVersionLosesWorldProgressAndKeepsLevels) {
    const std::string record =
        R"({"worldProgressEntries":[{"worldIndex":0,"trophiesWon":30,"worldId":1,"matchesPlayed":9,"matchesUntilUnlocking":0},)"
        R"({"worldIndex":1,"trophiesWon":55,"worldId":2,"matchesPlayed":4,"matchesUntilUnlocking":9}],)"
        R"("quogProgressEntries":[{"quogRaceId":13,"quogLevel":0},{"quogRaceId":2,"quogLevel":1}]})";
    // Any tag other than the current one counts as another version, a missing one included. The
    // worlds are then reset while the creature levels stay.
    const struct {
        const char* version; // null: no tag stored
        bool worldsKept;
    } cases[] = {{"1.2sl", false}, {"sl2", false}, {nullptr, false}, {"1.3sl", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "no tag");
        // Clears what the previous case left, so the database has to be created again before
        // Progress() is called.
        ResetAll();
        database = engine::GameObject::Create("AssetDatabase")->AddComponent<QuogAssetsDatabase>();
        database->CurrencyDB = SmallCurrencies();
        Prefs::SetString(PreferenceKeys::PlayerProgressData, record);
        if (c.version) Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, c.version);
        // A marker for world 1, whose 55 trophies are past 40. It must vanish together with those
        // trophies, or the milestone would never be paid again after the reset.
        Prefs::SetInt("player_progress_paid_milestone_1", 40);

        Heard heard;
        PlayerProgressManager& progress = Progress();
        EXPECT_EQ(heard.Take(), Lines{}) << "a loaded record raises nothing";
        EXPECT_EQ(Prefs::GetString(PreferenceKeys::PlayerPrefsVersion), "1.3sl");
        EXPECT_EQ(progress.GetWorldCurrentTrophies(WorldID::TutorialWorld), c.worldsKept ? 30 : 0);
        EXPECT_EQ(progress.GetWorldCurrentTrophies(WorldID::LevelOne), c.worldsKept ? 55 : 0);
        EXPECT_EQ(progress.GetGamesToUnlock(WorldID::LevelOne), c.worldsKept ? 9 : 0);
        // The stored record has two worlds; the third comes from the catalogue and is added at the
        // end.
        EXPECT_EQ(progress.GetWorldProgress(2)->worldId, WorldID::LevelTwo);
        // The world markers go with the world progress they describe.
        EXPECT_EQ(Prefs::HasKey("player_progress_paid_milestone_1"), c.worldsKept);
        // The test never writes this key: loading derives it from 30 trophies in a world whose
        // maximum is 30. After a reset there are 0 trophies, so it stays absent.
        EXPECT_EQ(Prefs::HasKey("player_progress_world_completed_0"), c.worldsKept) << "30 trophies complete it";
        EXPECT_EQ(progress.GetQuogLevel(QuogRaceID::Ghost), 0);
        EXPECT_EQ(progress.GetQuogLevel(QuogRaceID::Blob), 1);
        // Every missing member joins locked after the kept ones, in enum order: Origin too,
        // although the catalogue lets it start unlocked.
        const PlayerProgressData stored = StoredData();
        // The size equals the number of enum members, so the two stored types are not added a
        // second time. Ghost and Blob keep positions 0 and 1 in their stored order.
        ASSERT_EQ(stored.quogProgressEntries.size(), engine::EnumValues<QuogRaceID>().size());
        EXPECT_EQ(stored.quogProgressEntries[2], (QuogProgressEntry{QuogRaceID::Origin, -1}));
        EXPECT_EQ(stored.quogProgressEntries[3], (QuogProgressEntry{QuogRaceID::Virus, -1}));
        for (size_t i = 2; i < stored.quogProgressEntries.size(); ++i)
            EXPECT_EQ(stored.quogProgressEntries[i].quogLevel, -1) << i;
        // Ghost at level 0 and Blob at level 1; the rest were added at -1.
        EXPECT_EQ(progress.NumUnlockedQuogs(), 2);
    }
}

TEST_F(PlayerProgressTest, StoredWorldEntriesAreFittedToTheCatalogue) {
    // Writes one world entry as JSON. The ids used below are the index plus 1, in line with
    // TutorialWorld being 1 at index 0.
    const auto entry = [](int index, int trophies, int worldId) {
        return "{\"worldIndex\":" + std::to_string(index) + ",\"trophiesWon\":" + std::to_string(trophies) +
               ",\"worldId\":" + std::to_string(worldId) + ",\"matchesPlayed\":1,\"matchesUntilUnlocking\":0}";
    };
    // A short list is filled up with worlds at 0 trophies, and a long one is cut to the catalogue:
    // five stored entries leave 7, 8, 9 and drop 10 and 11.
    const struct {
        std::string worlds;
        std::vector<int> trophies; // expected per catalogue position
    } cases[] = {
        {entry(0, 7, 1), {7, 0, 0}},
        {entry(0, 7, 1) + "," + entry(1, 8, 2) + "," + entry(2, 9, 3) + "," + entry(3, 10, 4) + "," + entry(4, 11, 5),
         {7, 8, 9}},
        {"", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worlds);
        ResetAll();
        database = engine::GameObject::Create("AssetDatabase")->AddComponent<QuogAssetsDatabase>();
        database->CurrencyDB = SmallCurrencies();
        Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, "1.3sl");
        Prefs::SetString(PreferenceKeys::PlayerProgressData,
                         "{\"worldProgressEntries\":[" + c.worlds + "],\"quogProgressEntries\":[]}");
        // Called for its effect: building the manager fits the entries and saves the result, which
        // is read back from Prefs below.
        Progress();
        const PlayerProgressData stored = StoredData();
        ASSERT_EQ(stored.worldProgressEntries.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(stored.worldProgressEntries[i].trophiesWon, c.trophies[i]) << i;
            EXPECT_EQ(stored.worldProgressEntries[i].worldIndex, static_cast<int>(i));
        }
        EXPECT_EQ(stored.worldProgressEntries[2].worldId, WorldID::LevelTwo);
    }
}

TEST_F(PlayerProgressTest, UnreadableRecordIsKeptAsideAndProgressStartsAfresh) {
    // Each record fails at a different depth: not JSON, not an object, a field that is no array,
    // and an entry with text for a number.
    const char* records[] = {"not json at all", "[]", R"({"worldProgressEntries":"none"})",
                             R"({"quogProgressEntries":[{"quogRaceId":0,"quogLevel":"max"}]})"};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        ResetAll();
        database = engine::GameObject::Create("AssetDatabase")->AddComponent<QuogAssetsDatabase>();
        database->CurrencyDB = SmallCurrencies();
        Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, "1.3sl");
        Prefs::SetString(PreferenceKeys::PlayerProgressData, record);
        Prefs::SetInt("currency_Soft", 555);
        Prefs::SetInt(PreferenceKeys::SelectedWorldIndex, 2);
        // With these keys the start sees an existing save. In
        // FirstAccessBuildsThePersistentObjectAndTheSave a world index of 2 left alone in Prefs is
        // overwritten with 0; here it has to survive.
        Prefs::SetInt("quog_unlock_0", 1);

        LogCapture log;
        Heard heard;
        PlayerProgressManager& progress = Progress();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerProgressData_unreadable"));
        // The refused text is kept unchanged under a second key, since the fresh record takes the
        // place of the original.
        EXPECT_EQ(Prefs::GetString("PlayerProgressData_unreadable"), record);
        // The unlock event shows that the progress was built new; a loaded record raises nothing.
        EXPECT_EQ(heard.Take(), (Lines{"unlocked Origin"}));
        EXPECT_EQ(progress.GetQuogLevel(QuogRaceID::Origin), 0);
        EXPECT_EQ(progress.TotalTrophies(), 0);
        EXPECT_EQ(StoredData().worldProgressEntries.size(), 3u);
        // Nothing else is touched.
        EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), 555);
        EXPECT_EQ(Meta().SelectedWorldIndex(), 2);
    }
}

TEST_F(PlayerProgressTest, ClearedRecordReloadsFreshWithoutOldWorldMarkers) {
    // Thirty trophies fill the first world: this pays its milestones, completes it and leaves
    // markers for both.
    Progress().OnMatchCompletedGainedTrophies(30);
    EXPECT_TRUE(Progress().IsWorldUnlocked(1));
    // The debug menu's clear: delete the record and reload.
    Prefs::DeleteKey(PreferenceKeys::PlayerProgressData);
    Meta().LoadPlayerProgress();
    EXPECT_FALSE(Progress().IsWorldUnlocked(1));
    Heard heard;
    // The first milestone is paid a second time, which can happen only if the reload also removed
    // the paid marker. Ten trophies are enough to reach it.
    Progress().OnMatchCompletedGainedTrophies(10);
    EXPECT_EQ(heard.Take(), (Lines{"gained Soft 100 milestone_unlocked free"}));
}

TEST_F(PlayerProgressTest, SaveWithoutMarkersGetsThemFromItsTrophies) {
    // A save from before the markers: the first world completed, the second past one milestone.
    Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, "1.3sl");
    Prefs::SetString(PreferenceKeys::PlayerProgressData,
                     R"({"worldProgressEntries":[{"worldIndex":0,"trophiesWon":30,"worldId":1,"matchesPlayed":6},)"
                     R"({"worldIndex":1,"trophiesWon":45,"worldId":2,"matchesPlayed":2,"matchesUntilUnlocking":6}]})");
    Progress();
    EXPECT_EQ(Prefs::GetInt("player_progress_world_completed_0"), 1);
    EXPECT_FALSE(Prefs::HasKey("player_progress_world_completed_1"));
    // The marker holds the threshold of the highest milestone already passed: 20 with 30 trophies
    // in world 0, 40 with 45 trophies in world 1.
    EXPECT_EQ(Prefs::GetInt("player_progress_paid_milestone_0"), 20);
    EXPECT_EQ(Prefs::GetInt("player_progress_paid_milestone_1"), 40);

    Heard heard;
    // Drops the first world from 30 to 5. World 1 stays open because the completion marker
    // decides, not the current trophies.
    Progress().OnMatchCompletedGainedTrophies(-25);
    EXPECT_TRUE(Progress().IsWorldUnlocked(1));
    Progress().OnMatchCompletedGainedTrophies(25);
    Meta().SetSelectedWorldIndex(1);
    // Goes from 45 to 35 and back, which crosses the milestone at 40 again. The marker of 40,
    // derived on loading, keeps it from being paid.
    Progress().OnMatchCompletedGainedTrophies(-10);
    Progress().OnMatchCompletedGainedTrophies(10);
    EXPECT_EQ(heard.Take(), Lines{});
    // 45 + 55 = 100 fills world 1. The remaining milestone is paid first, then the world is
    // reported completed, then the next one unlocked.
    Progress().OnMatchCompletedGainedTrophies(55);
    EXPECT_EQ(heard.Take(), (Lines{"gained QuogPoints 10 milestone_unlocked free", "completed LevelOne", "world LevelTwo"}));
    // Takes over the 2 matches stored for world 1; OnMatchCompletedGainedTrophies adds trophies
    // without counting a match.
    EXPECT_EQ(Progress().GetGamesToUnlock(WorldID::LevelTwo), 2);
}

// ---- creature types ----

TEST_F(PlayerProgressTest, UpgradeRaisesTheRightEventAndStopsAtTheMaximum) {
    // Built before Heard, so the unlock event of the starter type is not among the lines checked.
    Progress();
    Heard heard;
    // Going from -1 to 0 counts as an unlock, later levels as upgrades, and a call at the maximum
    // does nothing. The maxima are 1 for Blob, 2 for Origin and 0 for Ghost.
    const struct {
        QuogRaceID race;
        int levelAfter;
        Lines heard;
    } steps[] = {
        {QuogRaceID::Blob, 0, {"unlocked Blob"}},     {QuogRaceID::Blob, 1, {"upgraded Blob"}},
        {QuogRaceID::Blob, 1, {}},                    {QuogRaceID::Origin, 1, {"upgraded Origin"}},
        {QuogRaceID::Origin, 2, {"upgraded Origin"}}, {QuogRaceID::Origin, 2, {}},
        {QuogRaceID::Ghost, 0, {"unlocked Ghost"}},   {QuogRaceID::Ghost, 0, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(engine::EnumName(step.race) + " to " + std::to_string(step.levelAfter));
        // The price is not checked here: Origin goes from 1 to 2 although that costs 300 and the
        // bank starts with 100. Callers have to ask CanUpgradeQuog first.
        Progress().UpgradeQuogLevel(step.race);
        EXPECT_EQ(Progress().GetQuogLevel(step.race), step.levelAfter);
        EXPECT_EQ(heard.Take(), step.heard);
    }
    EXPECT_TRUE(Progress().IsQuogAtMaxLevel(QuogRaceID::Origin));
    // Each step was saved.
    Meta().LoadPlayerProgress();
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Origin), 2);
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Blob), 1);
    EXPECT_EQ(Progress().GetQuogLevel(QuogRaceID::Ghost), 0);
    EXPECT_EQ(heard.Take(), Lines{});
}

TEST_F(PlayerProgressTest, UpgradeNeedsAnUnlockedTypeBelowMaximumAndTheSoftPrice) {
    PlayerProgressManager& progress = Progress();
    EXPECT_EQ(progress.GetUpgradePrice(QuogRaceID::Origin), 100);
    EXPECT_TRUE(progress.CanUpgradeQuog(QuogRaceID::Origin)) << "100 soft at the start";
    EXPECT_FALSE(progress.CanUpgradeQuog(QuogRaceID::Blob)) << "locked";
    // One below the price of 100; together with the starting balance above, this pins the limit to
    // a balance equal to the price.
    Bank().SetBalance(CurrencyType::Soft, 99);
    EXPECT_FALSE(progress.CanUpgradeQuog(QuogRaceID::Origin));
    Bank().SetBalance(CurrencyType::Soft, 1000);
    progress.UpgradeQuogLevel(QuogRaceID::Origin);
    // The price belongs to the current level: 100 to leave level 0, 300 to leave level 1.
    EXPECT_EQ(progress.GetUpgradePrice(QuogRaceID::Origin), 300);
    EXPECT_TRUE(progress.CanUpgradeQuog(QuogRaceID::Origin));
    progress.UpgradeQuogLevel(QuogRaceID::Origin);
    EXPECT_FALSE(progress.CanUpgradeQuog(QuogRaceID::Origin)) << "at the maximum";
    progress.UnlockQuog(QuogRaceID::Ghost);
    EXPECT_FALSE(progress.CanUpgradeQuog(QuogRaceID::Ghost)) << "level 0 is its maximum";
}

TEST_F(PlayerProgressTest, RarityQueries) {
    PlayerProgressManager& progress = Progress();
    // Origin is the Common type, Blob the Rare one and Ghost the Epic one. The question holds for
    // a rarity when none of its types is locked, so a rarity without types answers true.
    EXPECT_TRUE(progress.AreAllQuogsUnlocked(QuogRarity::Common));
    EXPECT_FALSE(progress.AreAllQuogsUnlocked(QuogRarity::Rare));
    EXPECT_TRUE(progress.AreAllQuogsUnlocked(QuogRarity::Legendary)) << "no type of that rarity";
    EXPECT_EQ(progress.GetMaxUnlockedQuogRarity(), QuogRarity::Common);
    // The gacha offers the rarities named under "gacha".
    LocalSettings::Add({Keys::Type::Int, "gacha.Rare.rollPrice"}, 100);
    LocalSettings::Add({Keys::Type::Int, "gacha.Epic.rollPrice"}, 250);
    EXPECT_FALSE(progress.AreAllGachaQuogsUnlocked());
    progress.UnlockQuog(QuogRaceID::Ghost);
    EXPECT_EQ(progress.GetMaxUnlockedQuogRarity(), QuogRarity::Epic);
    EXPECT_FALSE(progress.AreAllGachaQuogsUnlocked());
    progress.UnlockQuog(QuogRaceID::Blob);
    EXPECT_TRUE(progress.AreAllGachaQuogsUnlocked());
}

TEST_F(PlayerProgressTest, DebugDowngradeAndUnlockEverythingWaitForTheNextSave) {
    PlayerProgressManager& progress = Progress();
    // Neither debug call saves: the getters below show the new values while StoredData() still
    // returns the old record. A reload at this point would lose them.
    progress.DowngradeQuogs();
    progress.UnlockEverything();
    EXPECT_EQ(progress.GetQuogLevel(QuogRaceID::Ghost), 0);
    EXPECT_EQ(progress.GetWorldCurrentTrophies(WorldID::LevelTwo), 200);
    EXPECT_EQ(progress.NumUnlockedWorlds(), 3);
    EXPECT_EQ(StoredData().quogProgressEntries[2].quogLevel, -1) << "not saved yet";
    EXPECT_EQ(StoredData().worldProgressEntries[2].trophiesWon, 0);
    // Writes its own Prefs key and leaves the record alone, so the pending changes stay unsaved.
    progress.OnWorldIntroduced(1); // not a record change
    EXPECT_EQ(StoredData().worldProgressEntries[2].trophiesWon, 0);
    // An ordinary change saves the whole record, not just its own entry, so the pending 200
    // trophies and the level of Ghost (entry 2) go out along with Blob.
    progress.UpgradeQuogLevel(QuogRaceID::Blob);
    EXPECT_EQ(StoredData().worldProgressEntries[2].trophiesWon, 200) << "saved with the next change";
    EXPECT_EQ(StoredData().quogProgressEntries[2].quogLevel, 0);
}

TEST_F(PlayerProgressTest, CompleteTutorialWorldCapsAndSaves) {
    // CompleteTutorialWorld works on the selected world, whatever its name suggests: with index 1
    // selected, LevelOne goes to its maximum of 100.
    Meta().SetSelectedWorldIndex(1);
    Progress().CompleteTutorialWorld();
    EXPECT_EQ(Progress().CurrentWorldTrophies(), 100);
    EXPECT_EQ(StoredData().worldProgressEntries[1].trophiesWon, 100);
    EXPECT_TRUE(Progress().IsWorldUnlocked(2));
}

// ---- worlds ----

TEST_F(PlayerProgressTest, WorldQueries) {
    PlayerProgressManager& progress = Progress();
    // Null for two different reasons: TutorialWorld is the first of the catalogue, and LevelThree
    // is not in it.
    EXPECT_EQ(progress.GetWorldPreviousTo(WorldID::TutorialWorld), nullptr);
    EXPECT_EQ(progress.GetWorldPreviousTo(WorldID::LevelThree), nullptr);
    ASSERT_NE(progress.GetWorldPreviousTo(WorldID::LevelTwo), nullptr);
    EXPECT_EQ(progress.GetWorldPreviousTo(WorldID::LevelTwo)->worldId, WorldID::LevelOne);
    // Overloads take either a catalogue position or a world id; both return null when the world is
    // absent, so a caller has to test the result.
    EXPECT_EQ(progress.GetWorldProgress(3), nullptr);
    EXPECT_EQ(progress.GetWorldProgress(-1), nullptr);
    EXPECT_EQ(progress.GetWorldProgress(WorldID::LevelFive), nullptr);
    EXPECT_FALSE(progress.IsWorldUnlocked(-1));
    EXPECT_FALSE(progress.IsWorldUnlocked(4));

    // The first world counts as introduced from the start. Others need their own key in Prefs,
    // which OnWorldIntroduced sets.
    EXPECT_TRUE(progress.IsWorldIntroduced(0));
    EXPECT_FALSE(progress.IsWorldIntroduced(2));
    progress.OnWorldIntroduced(2);
    EXPECT_TRUE(progress.IsWorldIntroduced(2));
    EXPECT_EQ(Prefs::GetInt("player_progress_unlocked_world_introduced_2"), 1);

    Meta().SetSelectedWorldIndex(1);
    EXPECT_EQ(progress.CurrentWorldMaxTrophies(), 100);
    // Only the upper end is limited: 250 becomes 100, but -7 is kept, which gives the total of 100
    // - 7 = 93 below.
    progress.SetCurrentWorldTrophies(250);
    EXPECT_EQ(progress.CurrentWorldTrophies(), 100);
    Meta().SetSelectedWorldIndex(0);
    progress.SetCurrentWorldTrophies(-7);
    EXPECT_EQ(progress.TotalTrophies(), 93);
}

// ---- match credit ----

TEST_F(PlayerProgressTest, GainOverTwoMilestonesPaysBothInOrderAndRemembersTheLater) {
    Progress();
    Heard heard;
    // Jumps from 0 to 25 over both milestones of the first world. Each is paid, lowest first: soft
    // goes from 100 to 200 and hard from 20 to 25.
    Progress().OnMatchCompletedGainedTrophies(25);
    EXPECT_EQ(heard.Take(), (Lines{"gained Soft 100 milestone_unlocked free", "gained Hard 5 milestone_unlocked free"}));
    ASSERT_TRUE(Meta().lastEarntTrophyRoadMilestone());
    EXPECT_EQ(*Meta().lastEarntTrophyRoadMilestone(), (TrophyRoadMilestone{20, CurrencyType::Hard, 5}));
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), 200);
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Hard), 25);
    EXPECT_EQ(StoredData().worldProgressEntries[0].trophiesWon, 25);
}

TEST_F(PlayerProgressTest, TrophiesLostAndWonBackPayNoMilestoneTwice) {
    Progress();
    Heard heard;
    // The totals run 15, 5, 15, -5, 25, 0, 25. The first milestone is paid on the way to 15 and
    // the one at 20 on the way to 25; the later crossings pay nothing. Trophies may fall below 0
    // here.
    const struct {
        int amount;
        int trophiesAfter;
        Lines heard;
    } steps[] = {
        {15, 15, {"gained Soft 100 milestone_unlocked free"}},
        {-10, 5, {}},
        {10, 15, {}},
        {-20, -5, {}},
        {30, 25, {"gained Hard 5 milestone_unlocked free"}},
        {-25, 0, {}},
        {25, 25, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.amount);
        Progress().OnMatchCompletedGainedTrophies(step.amount);
        EXPECT_EQ(Progress().CurrentWorldTrophies(), step.trophiesAfter);
        EXPECT_EQ(heard.Take(), step.heard);
    }
    // The paid marks survive a reload of the progress and of the whole meta-game object.
    Progress().OnMatchCompletedGainedTrophies(-25);
    // Drops the scene objects but not Prefs, as after closing the game. The database was one of
    // those objects and has to be made again before Progress() builds a new manager.
    engine::World::Reset();
    database = engine::GameObject::Create("AssetDatabase")->AddComponent<QuogAssetsDatabase>();
    database->CurrencyDB = SmallCurrencies();
    EXPECT_FALSE(MetagameInfo::HasInstance());
    // Goes from 0 to 25 across both milestones once more; the stored marker of 20 covers them, so
    // nothing is paid.
    Progress().OnMatchCompletedGainedTrophies(25);
    EXPECT_EQ(heard.Take(), Lines{});
    EXPECT_EQ(Prefs::GetInt("player_progress_paid_milestone_0"), 20);
}

TEST_F(PlayerProgressTest, ReachingTheMaximumCompletesOnceAndTheNextWorldStaysOpen) {
    Progress();
    // Two fixed credits of nothing: two matches counted in the first world.
    Progress().OnMatchCompleted(0, 0);
    Progress().OnMatchCompleted(0, 0);
    Heard heard;
    Progress().OnMatchCompletedGainedTrophies(30);
    EXPECT_EQ(heard.Take(), (Lines{"gained Soft 100 milestone_unlocked free", "gained Hard 5 milestone_unlocked free",
                                   "completed TutorialWorld", "world LevelOne"}));
    // On completion, the number of matches played in the finished world is stored with the next
    // one: two here.
    EXPECT_EQ(Progress().GetGamesToUnlock(WorldID::LevelOne), 2);
    EXPECT_EQ(StoredData().worldProgressEntries[1].matchesUntilUnlocking, 2);
    EXPECT_TRUE(Progress().IsWorldUnlocked(1));

    // Starting from 30: +5 is capped at 30, then 18, 30, -10, and +100 is capped at 30 again. The
    // maximum is reached three more times, but the completion marker lets it count once.
    const struct {
        int amount;
        int trophiesAfter;
    } steps[] = {{5, 30}, {-12, 18}, {12, 30}, {-40, -10}, {100, 30}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.amount);
        Progress().OnMatchCompletedGainedTrophies(step.amount);
        EXPECT_EQ(Progress().CurrentWorldTrophies(), step.trophiesAfter);
        EXPECT_EQ(heard.Take(), Lines{}) << "no second completion, unlock or milestone";
        EXPECT_TRUE(Progress().IsWorldUnlocked(1));
        EXPECT_EQ(Progress().NumUnlockedWorlds(), 2);
        EXPECT_EQ(Progress().GetGamesToUnlock(WorldID::LevelOne), 2);
    }
    EXPECT_EQ(Prefs::GetInt("player_progress_world_completed_0"), 1);
}

TEST_F(PlayerProgressTest, CompletingTheLastWorldReportsAndSavesButUnlocksNothing) {
    Meta().SetSelectedWorldIndex(2);
    Heard heard;
    // One trophy short of the 200, so nothing may be reported yet.
    Progress().OnMatchCompletedGainedTrophies(199);
    EXPECT_EQ(heard.Take(), Lines{});
    Progress().OnMatchCompletedGainedTrophies(1);
    // No world follows in the catalogue, so there is a completion line and no unlock line.
    EXPECT_EQ(heard.Take(), (Lines{"completed LevelTwo"}));
    EXPECT_EQ(StoredData().worldProgressEntries[2].trophiesWon, 200);
    EXPECT_EQ(Progress().NumUnlockedWorlds(), 1) << "the earlier worlds were never completed";
}

TEST_F(PlayerProgressTest, MatchCreditByRankAndForfeit) {
    // A forfeit brings 0 soft currency and no trophy gain, whatever the rank. In these cases the
    // piggy bank is told about the two matches in world 0 with rank 0, forfeited or not.
    const struct {
        int worldIndex;
        int rank;
        bool forfeited;
        int soft;     // credited soft currency
        bool capped;  // trophies at most 0
        Lines extra;  // after the credit lines
    } cases[] = {
        {0, 0, false, 60, false, {"piggy"}},
        {0, 0, true, 0, true, {"piggy"}},
        {1, 1, false, 60, false, {}},
        {1, 1, true, 0, true, {}},
        {1, 3, true, 0, true, {}},
        {2, 2, false, 45, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.worldIndex) + " rank " + std::to_string(c.rank) + (c.forfeited ? " forfeited" : ""));
        ResetAll();
        database = engine::GameObject::Create("AssetDatabase")->AddComponent<QuogAssetsDatabase>();
        database->CurrencyDB = SmallCurrencies();
        Meta().SetSelectedWorldIndex(c.worldIndex);
        // Credits 2 trophies and no currency, and raises matchesPlayed to 1. The trophy reward
        // below is computed with that same number as its last argument, so both sides arrive at
        // the same value.
        Progress().OnMatchCompleted(2, 0); // one earlier match: the jitter seed is 1
        const int before = Progress().CurrentWorldTrophies();
        const int reward = WorldSettings::GetTrophiesReward(WorldSettings::GetWorldIdByIndex(c.worldIndex), c.rank, 1);
        // A forfeit can cost trophies but not win any: a reward of 8 would become 0, while -8
        // would stay -8.
        const int expectedTrophies = c.capped ? std::min(0, reward) : reward;

        Heard heard;
        // c.forfeited is a bool, so this call takes the overload with rank and forfeit, unlike the
        // one above.
        Progress().OnMatchCompleted(c.rank, c.forfeited);
        EXPECT_EQ(Progress().CurrentWorldTrophies(), before + expectedTrophies);
        EXPECT_EQ(Progress().GetWorldProgress(c.worldIndex)->matchesPlayed, 2);
        const Lines got = heard.Take();
        // The credit line is expected even when the amount is 0, so there must be more lines than
        // the extra ones.
        ASSERT_GT(got.size(), c.extra.size());
        EXPECT_EQ(got.front(), "gained Soft " + std::to_string(c.soft) + " battle_reward free");
        // Compares only the tail. Milestone lines may stand between the credit and the tail,
        // depending on the trophies won.
        EXPECT_EQ(Lines(got.end() - static_cast<long>(c.extra.size()), got.end()), c.extra);
        EXPECT_EQ(StoredData().worldProgressEntries[static_cast<size_t>(c.worldIndex)].matchesPlayed, 2);
    }
}

TEST_F(PlayerProgressTest, FixedCreditCountsTheMatchInTheSelectedWorld) {
    Meta().SetSelectedWorldIndex(1);
    Heard heard;
    // 45 trophies and 70 soft. The battle reward comes first, then the 200 of the milestone at 40,
    // so the bank ends at 100 + 70 + 200 = 370.
    Progress().OnMatchCompleted(45, 70);
    EXPECT_EQ(heard.Take(), (Lines{"gained Soft 70 battle_reward free", "gained Soft 200 milestone_unlocked free"}));
    const PlayerProgressData stored = StoredData();
    EXPECT_EQ(stored.worldProgressEntries[1], (WorldProgressEntry{1, 45, WorldID::LevelOne, 1, 0}));
    EXPECT_EQ(stored.worldProgressEntries[0].matchesPlayed, 0);
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), 370);

    // An index beyond the catalogue credits the currency but no world.
    Meta().SetSelectedWorldIndex(7);
    LogCapture log;
    Progress().OnMatchCompleted(10, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "selected world index 7"));
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), 375);
    EXPECT_EQ(Progress().TotalTrophies(), 45);
}

} // namespace
} // namespace Tarvik::ProgressTests
