/*
 * Checks that counters, rewards and totals stop at the limits of int instead of wrapping when the
 * stored values already sit there. The first table saves a crafted record, plays one step through
 * the MetagameInfo instance and compares the value left behind. The second table drives
 * Helper::Math::AddSaturated directly with sums on both sides of the limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "TableCases.h"
#include "core/boot/AppConfig.h"
#include "core/progress/PreferenceKeys.h"
#include "core/progress/ProgressFixture.h"
#include "core/util/Helper.h"

namespace Tarvik::ProgressTests {
namespace {

using engine::Prefs;
using Tests::CaseName;
using Tests::TableTest;

// A saved record whose first world has played `matches` matches and holds `trophies`, and
// whose other worlds hold `otherTrophies`.
void SaveRecord(int matches, int trophies, int otherTrophies) {
    // Origin, the one creature type that starts unlocked, is at 0; the other two hold -1.
    PlayerProgressData data;
    data.worldProgressEntries = {{0, trophies, WorldID::TutorialWorld, matches, 0},
                                 {1, otherTrophies, WorldID::LevelOne, 0, 0},
                                 {2, otherTrophies, WorldID::LevelTwo, 0, 0}};
    data.quogProgressEntries = {{QuogRaceID::Origin, 0}, {QuogRaceID::Blob, -1}, {QuogRaceID::Ghost, -1}};
    // The version is stored beside the data so that the record counts as one of the current
    // format.
    Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, AppConfig::CurrentPreferencesVersion);
    Prefs::SetString(PreferenceKeys::PlayerProgressData, data.ToJson());
}

void SetRankTrophies(int trophies) {
    // Overwrites the reward of rank 0 in TutorialWorld. AddIfAbsent makes the write succeed
    // whether or not the key is already in the settings.
    LocalSettings::Update(WorldSettings::GetEarningsTrophiesKey(WorldID::TutorialWorld, 0), Settings::Value(trophies),
                          LocalSettings::UpdateMode::AddIfAbsent);
}

struct OverflowCase {
    const char* name;
    int savedMatches, savedTrophies, savedOtherTrophies;  // the record the step plays on
    // Does the step and answers the value it left.
    std::function<int64_t(MetagameInfo&)> run;
    // Results are compared as int64_t, which holds both int limits exactly.
    int64_t expected;
};

class SavedValueOverflowTest : public TableTest<ProgressTest, OverflowCase> {};

TEST_P(SavedValueOverflowTest, StaysAtTheLimit) {
    const OverflowCase& c = GetParam();
    // The record must be in place before Meta() is called, so that the progress manager finds it
    // whenever it loads.
    SaveRecord(c.savedMatches, c.savedTrophies, c.savedOtherTrophies);
    EXPECT_EQ(c.run(Meta()), c.expected);
}

int64_t WinStreakAfterOneMore(int saved) {
    // Both counters start equal, so the increment has to raise the best streak along with the
    // current one. From INT_MAX - 1 both reach INT_MAX; from INT_MAX both stay there.
    Prefs::SetInt("WinStreak", saved);
    Prefs::SetInt("BestWinStreak", saved);
    MetagameInfo& meta = *MetagameInfo::Instance();
    meta.IncrementWinStreak();
    EXPECT_EQ(meta.bestWinStreak(), meta.winStreak());
    return meta.winStreak();
}

// In the two rows on totals the plain sums would be 30 + 2 * INT_MAX = 4294967324 and 3 * INT_MIN
// = -6442450944, both far outside int.
const OverflowCase kOverflowCases[] = {
    {"win streak at the largest int", 0, 0, 0, [](MetagameInfo&) { return WinStreakAfterOneMore(INT_MAX); }, INT_MAX},
    {"win streak one below the largest int", 0, 0, 0, [](MetagameInfo&) { return WinStreakAfterOneMore(INT_MAX - 1); },
     INT_MAX},
    {"match count at the largest int", INT_MAX, 0, 0,
     [](MetagameInfo& meta) {
         meta.PlayerProgress().OnMatchCompleted(0, 0);
         return int64_t{meta.PlayerProgress().GetWorldProgress(0)->matchesPlayed};
     },
     INT_MAX},
    {"trophy reward of the smallest int", 0, 0, 0,
     [](MetagameInfo&) {
         // One seed pushes the reward past the limit, where it is held, and the other moves it
         // inwards. Taking the smaller picks the held one, so the case need not know which seed
         // does what.
         SetRankTrophies(INT_MIN);
         // Seeds 0 and 1 jitter the reward in both directions; either way it stays in range.
         return int64_t{std::min(WorldSettings::GetTrophiesReward(WorldID::TutorialWorld, 0, 0),
                                 WorldSettings::GetTrophiesReward(WorldID::TutorialWorld, 0, 1))};
     },
     INT_MIN},
    {"trophy reward of the largest int", 0, 0, 0,
     [](MetagameInfo&) {
         // The mirror image of the case above: the larger of the two rewards is the one held at
         // INT_MAX.
         SetRankTrophies(INT_MAX);
         return int64_t{std::max(WorldSettings::GetTrophiesReward(WorldID::TutorialWorld, 0, 0),
                                 WorldSettings::GetTrophiesReward(WorldID::TutorialWorld, 0, 1))};
     },
     INT_MAX},
    {"a loss of the smallest int at the smallest int", 0, INT_MIN, 0,
     [](MetagameInfo& meta) {
         // No seed matters here: adding a reward of zero or less to INT_MIN can only end at
         // INT_MIN.
         SetRankTrophies(INT_MIN);
         meta.PlayerProgress().OnMatchCompleted(0, false);
         return int64_t{meta.PlayerProgress().CurrentWorldTrophies()};
     },
     INT_MIN},
    {"total of worlds each at the largest int", 0, 30, INT_MAX,
     [](MetagameInfo& meta) { return int64_t{meta.PlayerProgress().TotalTrophies()}; }, INT_MAX},
    {"total of worlds each at the smallest int", 0, INT_MIN, INT_MIN,
     [](MetagameInfo& meta) { return int64_t{meta.PlayerProgress().TotalTrophies()}; }, INT_MIN},
    {"rate-me prompts counted at the largest int", 0, 0, 0,
     [](MetagameInfo& meta) {
         // Presets the stored counter, so showing one more prompt would step past INT_MAX.
         Prefs::SetInt(PreferenceKeys::RateMePopupShownCount, INT_MAX);
         meta.OnRateMePopupShow();
         return int64_t{Prefs::GetInt(PreferenceKeys::RateMePopupShownCount)};
     },
     INT_MAX},
};

// The empty first argument leaves the test names without an instantiation prefix; CaseName
// supplies the suffix for each row.
INSTANTIATE_TEST_SUITE_P(, SavedValueOverflowTest, ::testing::ValuesIn(kOverflowCases), CaseName{});

struct SaturatedCase {
    const char* name;
    int value;
    int64_t amount;
    int expected;
};

class AddSaturatedTest : public ::testing::TestWithParam<SaturatedCase> {};

TEST_P(AddSaturatedTest, HoldsTheIntRange) {
    EXPECT_EQ(Helper::Math::AddSaturated(GetParam().value, GetParam().amount), GetParam().expected);
}

// The two 64-bit extremes are paired with a value of the opposite sign. INT_MAX + INT64_MIN, for
// example, still fits in 64 bits and is then held at INT_MIN.
const SaturatedCase kSaturatedCases[] = {
    {"inside the range", 40, -45, -5},
    {"up to the largest", INT_MAX - 1, 1, INT_MAX},
    {"past the largest", INT_MAX, 1, INT_MAX},
    {"down to the smallest", INT_MIN + 1, -1, INT_MIN},
    {"past the smallest", INT_MIN, -1, INT_MIN},
    {"the largest step down from the largest", INT_MAX, INT64_MIN, INT_MIN},
    {"the largest step up from the smallest", INT_MIN, INT64_MAX, INT_MAX},
    {"a large step back inside", INT_MAX, -int64_t{INT_MAX}, 0},
};

INSTANTIATE_TEST_SUITE_P(, AddSaturatedTest, ::testing::ValuesIn(kSaturatedCases), CaseName{});

} // namespace
} // namespace Tarvik::ProgressTests
