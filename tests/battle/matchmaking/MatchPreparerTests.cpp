/*
 * Runs match preparation on the shipped data and checks the seats, ratings, nicknames and colours
 * it produces. Each test puts its input into process-wide state (saved preferences, settings, the
 * metagame's match selection or override), calls the preparer and reads the result from MatchInfo
 * or from the preparer's static list of chosen presets. Because that state outlives a test, the
 * fixture wipes the world, preferences and seats on both sides of it, and a test that sets a
 * selection or an override takes it back itself. Random draws are seeded, so a failing match can
 * be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "battle/BattleCatalogues.h"
#include "battle/BattleDataSupport.h"
#include "battle/match/MatchInfo.h"
#include "battle/matchmaking/MatchPreparer.h"
#include "battle/matchmaking/NightmareMode.h"
#include "battle/matchmaking/PlayerNames.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/KeyTables.h"
#include "core/settings/SettingsLoader.h"
#include "core/util/U.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using namespace BattleTests;

// The game's own data and a fresh save, with the tutorial behind the player.
class MatchPreparerTest : public ::testing::Test {
protected:
    // The data directory and loader must be in place before anything reads catalogues or settings.
    // Stage 1000 lies past the tutorial, so a test that wants a tutorial match has to lower it.
    // The fixed seed makes the drawn opponents the same on each run.
    void SetUp() override {
        Reset();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::Resources::ClearCache();
        RegisterBattleCatalogues();
        LocalSettings::SetLoader(LoadAllSettings);
        LocalSettings::ResetForTests();
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        engine::Random::Seed(11);
    }
    // The loader is taken away before the settings are reset, the reverse of the state SetUp
    // builds, and the data directory goes back to what it was before the test.
    void TearDown() override {
        Reset();
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::Resources::SetDataDir(previousDataDir);
    }
    // Runs before and after each test, so one that stops at a failed ASSERT leaves no seats
    // behind. The preparer's list of chosen presets is not cleared here: a test that calls
    // ChooseColorPreset directly must set the list first.
    static void Reset() {
        engine::World::Reset();
        Prefs::DeleteAll();
        NightmareMode::SetTimedOfferQuog(nullptr);
        MatchInfo::instance().playersInfos.clear();
        MatchInfo::instance().forfeitedGame = false;
    }
    // Initialised when the fixture object is constructed, which is before SetUp changes the
    // directory; reading it any later would save the test's own path.
    const std::filesystem::path previousDataDir = engine::Resources::DataDir();
};

TEST_F(MatchPreparerTest, FirstPreparationSeatsTheHumanFirstAndDistinctOpponents) {
    // The first-time path is taken only while no skill is saved, so the test is meaningless if the
    // key already exists.
    ASSERT_FALSE(Prefs::HasKey(MatchPreparer::playerSkillKey));
    // Set on purpose, so that the check below proves Prepare clears the flag and does not merely
    // find it false.
    MatchInfo::instance().forfeitedGame = true;
    LogCapture log;
    MatchPreparer::Prepare();
    // A fresh save starts at the shipped skill; Origin adds its rating base of 200.
    const float starting = LocalSettings::GetFloat(Keys::MatchMaking::startingPlayerSkill);
    // The key was absent before the call, so this value was written by Prepare itself.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(MatchPreparer::playerSkillKey), starting);
    // The logged elo is the skill plus the upgrade rating, which is 200 at level 0 and grows by 50
    // a level.
    EXPECT_TRUE(log.Contains("[matchmaking]: player settings elo " + U::Text(starting + 200) + ", level 0"));
    EXPECT_EQ(CountAtLeast(log, LogLevel::Warning), 0);

    const MatchInfo& match = MatchInfo::instance();
    EXPECT_FALSE(match.forfeitedGame);
    // Three seats are the human and two opponents. It is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(match.playersInfos.size(), 3u); // "game.defaultEnemiesAmount" opponents
    const auto& you = *match.playersInfos[0];
    EXPECT_EQ(you.index, 0);
    EXPECT_EQ(you.nickname, "YOU");
    EXPECT_TRUE(you.human);
    EXPECT_EQ(you.mmrInfo->quogRaceId, QuogRaceID::Origin);
    EXPECT_EQ(you.mmrInfo->quogLevel, 0);
    EXPECT_FLOAT_EQ(you.mmrInfo->eloInfo->skill, starting);
    EXPECT_EQ(you.mmrInfo->eloInfo->victories, 0);
    EXPECT_FLOAT_EQ(you.mmrInfo->eloInfo->upgrades, 200);
    EXPECT_FLOAT_EQ(you.mmrInfo->reproductionRateMultiplier, 0);
    EXPECT_EQ(you.quogColorPreset, QuogLoadingInfo::GetHumanColorPreset(QuogRaceID::Origin));

    // Collects the opponents only, from seat 1 on. A repeated nickname would leave the set smaller
    // than the number of opponents.
    std::set<std::string> nicknames;
    for (size_t i = 1; i < match.playersInfos.size(); ++i) {
        const auto& player = *match.playersInfos[i];
        EXPECT_EQ(player.index, static_cast<int>(i));
        EXPECT_FALSE(player.human);
        EXPECT_NE(std::find(PlayerNames::s_names.begin(), PlayerNames::s_names.end(), player.nickname),
                  PlayerNames::s_names.end());
        nicknames.insert(player.nickname);
        // Held in a local so that begin and end belong to one container, even if the call returns
        // a fresh copy.
        const auto presets = QuogLoadingInfo::GetColorPresets(player.mmrInfo->quogRaceId);
        EXPECT_NE(std::find(presets.begin(), presets.end(), player.quogColorPreset), presets.end());
    }
    EXPECT_EQ(nicknames.size(), match.playersInfos.size() - 1);
    // One preset is recorded for each seat, the human's included, because later picks are measured
    // against it.
    EXPECT_EQ(MatchPreparer::m_chosenColorPresets.size(), match.playersInfos.size());
}

TEST_F(MatchPreparerTest, TheHumanWearsTheFirstPresetOfTheTypeItPlays) {
    // The saved selection stays Origin; the match plays another type, as --quog does.
    for (QuogRaceID played : {QuogRaceID::Virus, QuogRaceID::Frozen, QuogRaceID::Origin}) {
        // Only the type is set; the empty world and level leave those two unforced.
        MetagameInfo::Instance()->SetMatchSelection({played, std::nullopt, std::nullopt});
        MatchPreparer::Prepare();
        const auto& you = *MatchInfo::instance().playersInfos.at(0);
        EXPECT_EQ(you.mmrInfo->quogRaceId, played);
        EXPECT_EQ(you.quogColorPreset, QuogLoadingInfo::GetColorPresets(played).at(0)) << engine::EnumName(played);
    }
    // The selection lives in a singleton, so it is emptied here to keep it out of the tests that
    // follow.
    MetagameInfo::Instance()->SetMatchSelection({});
}

// CIE 1976 distance of two sRGB colours in L*a*b*: about 2 is a just-noticeable difference;
// the presets stay far above that so that sides tell apart at a glance.
float LabDistance(const engine::Color& a, const engine::Color& b) {
    // Undoes the sRGB curve, converts to XYZ relative to white, then to L*a*b*. White gives x, y
    // and z of about 1, hence L = 116 - 16 = 100 with a and b near 0. Alpha plays no part.
    auto lab = [](const engine::Color& c) {
        // sRGB is a straight line near black and a power curve above it: 0.5 becomes (0.555 /
        // 1.055)^2.4, about 0.21.
        auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        const float r = linear(c.r), g = linear(c.g), bl = linear(c.b);
        // The divisors here and for z are the D65 white point, whose Y is 1, so y needs none.
        const float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f;
        const float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
        const float z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
        // The straight piece replaces the cube root near zero, where its slope grows without
        // bound. Black gives f = 16/116, so L comes out as exactly the 0 it should be, up to
        // rounding.
        auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
        return std::array<float, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    // Plain Euclidean distance over the three axes; black to white is about 100, which gives the
    // limits below their scale.
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST_F(MatchPreparerTest, EverySideOfAMatchWearsAColourDistinctAtAGlance) {
    // Stricter than the limit within a match, where presets of different types meet and may lie
    // closer together than those of one type.
    constexpr float kWithinType = 35; // the presets of one type
    constexpr float kInMatch = 25;    // any two sides as the preparer picks them
    const auto races = engine::EnumValues<QuogRaceID>();
    for (QuogRaceID race : races) {
        const auto presets = QuogLoadingInfo::GetColorPresets(race);
        // With all three sides of one type, three presets are the fewest that can keep them apart.
        ASSERT_GE(presets.size(), 3u) << engine::EnumName(race);
        // Starting j at i + 1 visits each pair once and never compares a preset with itself; four
        // presets make six pairs.
        for (size_t i = 0; i < presets.size(); ++i)
            for (size_t j = i + 1; j < presets.size(); ++j)
                EXPECT_GE(LabDistance(presets[i].bodyColor, presets[j].bodyColor), kWithinType)
                    << engine::EnumName(race) << " presets " << i << " and " << j;
    }
    // The human and two opponents, for every choice of the three types.
    for (QuogRaceID human : races)
        for (QuogRaceID first : races)
            for (QuogRaceID second : races) {
                // Starts the list with the human's preset, as a match does. ChooseColorPreset
                // appends what it picks, so the second opponent is measured against both the human
                // and the first, and the order of the two calls matters.
                MatchPreparer::m_chosenColorPresets = {QuogLoadingInfo::GetHumanColorPreset(human)};
                MatchPreparer::ChooseColorPreset(first);
                MatchPreparer::ChooseColorPreset(second);
                const auto& chosen = MatchPreparer::m_chosenColorPresets;
                for (size_t i = 0; i < chosen.size(); ++i)
                    for (size_t j = i + 1; j < chosen.size(); ++j)
                        EXPECT_GE(LabDistance(chosen[i].bodyColor, chosen[j].bodyColor), kInMatch)
                            << engine::EnumName(human) << " against " << engine::EnumName(first) << " and "
                            << engine::EnumName(second) << ": sides " << i << " and " << j;
            }
}

TEST_F(MatchPreparerTest, NicknamesNeverRepeatWithinAMatch) {
    for (int match = 0; match < 200; ++match) {
        // Reseeding for each match ties a failure to the seed in the message instead of to all the
        // draws made before it.
        engine::Random::Seed(static_cast<uint64_t>(match));
        MatchPreparer::Prepare();
        std::set<std::string> names;
        // The human's own name goes in as well, so an opponent may not share it either.
        for (const auto& player : MatchInfo::instance().playersInfos) names.insert(player->nickname);
        ASSERT_EQ(names.size(), MatchInfo::instance().playersInfos.size()) << "seed " << match;
    }
}

TEST_F(MatchPreparerTest, TheRatingComesFromTheSavedSkillHistoryAndLevel) {
    Prefs::SetFloat(MatchPreparer::playerSkillKey, 1234.5f);
    // Victories are the V entries: this history holds three, and its two D entries add nothing.
    Prefs::SetString(MatchPreparer::playerMatchesHistoryKey, "VDVVD");
    // Two upgrades on a fresh save bring Origin from level 0 to level 2, hence the 200 + 50 * 2 =
    // 300 below.
    MetagameInfo::Instance()->PlayerProgress().UpgradeQuogLevel(QuogRaceID::Origin);
    MetagameInfo::Instance()->PlayerProgress().UpgradeQuogLevel(QuogRaceID::Origin);
    EXPECT_FLOAT_EQ(MatchPreparer::playerSkill(), 1234.5f);
    EXPECT_EQ(MatchPreparer::playerVictories(), 3);
    const auto elo = MatchPreparer::GetPlayerEloInfo();
    EXPECT_FLOAT_EQ(elo->skill, 1234.5f);
    EXPECT_EQ(elo->victories, 3);
    EXPECT_FLOAT_EQ(elo->upgrades, 200 + 50 * 2);
    EXPECT_FLOAT_EQ(MatchPreparer::CalcUpgradeRating(QuogRaceID::Origin), 300);
}

TEST_F(MatchPreparerTest, AMatchLevelReplacesTheSavedOneUpToThePlayedTypesLast) {
    MetagameInfo* meta = MetagameInfo::Instance();
    // Saves level 1 for Origin, while the matches below play Virus. With no level asked for, the
    // expected 1 is therefore the saved selection's level, not one belonging to the played type.
    meta->PlayerProgress().UpgradeQuogLevel(QuogRaceID::Origin);
    const int last = QuogLoadingInfo::GetMaxLevel(QuogRaceID::Virus);
    // Keeps the third case honest: 2 has to lie below the last level, or it would be clamped like
    // the fourth.
    ASSERT_GT(last, 2);
    const struct {
        std::optional<int> asked;
        int expected;
    } cases[] = {{std::nullopt, 1}, {0, 0}, {2, 2}, {last + 5, last}};
    // An asked 0 is a real level and differs from none asked: it gives 0 although 1 is saved.
    // Anything past the end, such as last + 5, stops at last.
    for (const auto& c : cases) {
        meta->SetMatchSelection({.quog = QuogRaceID::Virus, .world = std::nullopt, .level = c.asked});
        MatchPreparer::Prepare();
        const auto& human = MatchInfo::instance().playersInfos.at(0)->mmrInfo;
        EXPECT_EQ(human->quogLevel, c.expected) << (c.asked ? *c.asked : -1);
        // Asks about Origin although Virus is played, so the result shows the match level standing
        // in for the saved one: an asked 2 gives 300, an asked 0 gives 200.
        EXPECT_FLOAT_EQ(MatchPreparer::CalcUpgradeRating(QuogRaceID::Origin), 200 + 50.0f * c.expected)
            << "the opponents are matched to that level too";
    }
    meta->SetMatchSelection({});
    EXPECT_EQ(meta->PlayerProgress().GetQuogLevel(QuogRaceID::Origin), 1) << "the saved level is kept";
}

TEST_F(MatchPreparerTest, NoNonFiniteSkillIsEverStored) {
    // Read before the override below, so it holds the shipped value that both fallbacks are
    // compared with.
    const float starting = LocalSettings::GetFloat(Keys::MatchMaking::startingPlayerSkill);
    // Written straight into the preferences, as a damaged save would have it.
    Prefs::SetFloat(MatchPreparer::playerSkillKey, std::numeric_limits<float>::infinity());
    LogCapture log;
    EXPECT_FLOAT_EQ(MatchPreparer::playerSkill(), starting);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The saved skill is not a finite number"));
    // Reading the skill also repairs the save: the starting value has replaced the infinity.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(MatchPreparer::playerSkillKey), starting);

    // A non-finite override of the starting skill is refused: the shipped one stays.
    Prefs::DeleteKey(MatchPreparer::playerSkillKey);
    // With the key deleted just before, the next read has to go through the starting skill, which
    // is now infinite.
    LocalSettings::Update(Keys::MatchMaking::startingPlayerSkill, std::numeric_limits<float>::infinity(),
                          LocalSettings::UpdateMode::OnlyUpdate);
    EXPECT_FLOAT_EQ(MatchPreparer::playerSkill(), starting);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "matchMacking.startingPlayerSkill is not a finite number"));
    // The default is NaN, so a key that was never written fails this check too.
    EXPECT_TRUE(std::isfinite(Prefs::GetFloat(MatchPreparer::playerSkillKey, std::nanf(""))));
}

TEST_F(MatchPreparerTest, OpponentCountFollowsTheSettingsTheOverrideAndTheLimits) {
    // An override of -1 means the default stays, while 0 is a real count that the tutorial
    // accepts. Outside the tutorial the count is held between 1 and 4, and only a count that had
    // to be changed is logged.
    const struct {
        const char* name;
        bool tutorialFinished;
        int defaultAmount;
        std::optional<int> overrideEnemies;
        size_t expectedOpponents;
        bool logged;
    } cases[] = {
        {"the game's default", true, 2, std::nullopt, 2, false},
        {"an override keeping the default", true, 3, -1, 3, false},
        {"the override's count", false, 2, 1, 1, false},
        {"a tutorial match may have no opponent", false, 2, 0, 0, false},
        {"outside the tutorial there is always one", true, 0, std::nullopt, 1, true},
        {"never more than the player layers seat", true, 9, std::nullopt, 4, true},
    };
    // The shipped game has no tutorial steps yet; three stand-in steps make stage 0 a tutorial one.
    QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    ASSERT_NE(database, nullptr);
    for (int i = 0; i < 3; ++i) database->tutorialDatabase.tutorials.push_back(std::make_shared<const TutorialSettings>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MetagameInfo* metagame = MetagameInfo::Instance();
        // With three tutorial steps, stage 0 is inside the tutorial and 1000 is beyond it.
        metagame->SetCurrentTutorialStage(c.tutorialFinished ? 1000 : 0);
        LocalSettings::Update(Keys::Game::defaultEnemiesAmount, int32_t{c.defaultAmount}, LocalSettings::UpdateMode::OnlyUpdate);
        std::shared_ptr<const MatchSettings> settings;
        // Tested for presence, not for value: an override of 0 enemies must still build settings,
        // while a row with none passes a null pointer on.
        if (c.overrideEnemies) {
            MatchSettings override;
            override.numEnemies = *c.overrideEnemies;
            settings = std::make_shared<const MatchSettings>(override);
        }
        metagame->SetMatchSettingsOverride(settings);
        // Opened after the setup, so it holds messages from Prepare only, and afresh for each row.
        LogCapture log;
        MatchPreparer::Prepare();
        // One more than the opponents, for the human's seat: an asked 9 ends as 4 opponents and 5
        // seats.
        EXPECT_EQ(MatchInfo::instance().playersInfos.size(), c.expectedOpponents + 1);
        EXPECT_EQ(log.Contains(LogLevel::Error, "A match"), c.logged);
        metagame->SetMatchSettingsOverride(nullptr);
    }
}

TEST_F(MatchPreparerTest, HueAndTheFarthestColourPreset) {
    // Hue is a fraction of the full circle: magenta, at 300 of 360 degrees, is 5/6. Grey has no
    // hue and counts as 0, the same as red.
    const struct {
        engine::Color color;
        float hue;
    } hues[] = {{{1, 0, 0, 1}, 0},      {{0, 1, 0, 1}, 1.0f / 3}, {{0, 0, 1, 1}, 2.0f / 3}, {{1, 0, 1, 1}, 5.0f / 6},
                {{0.5f, 0.5f, 0.5f, 1}, 0}, {{1, 1, 0, 1}, 1.0f / 6}};
    for (const auto& h : hues) EXPECT_NEAR(MatchPreparer::Hue(h.color), h.hue, 1e-6f);

    // Origin's presets: green (the human's), yellow, blue and pink.
    const auto presets = QuogLoadingInfo::GetColorPresets(QuogRaceID::Origin);
    ASSERT_EQ(presets.size(), 4u);
    // Stands for a human already seated in green. Each pick below is appended, so the four calls
    // depend on their order.
    MatchPreparer::m_chosenColorPresets = {presets[0]};
    EXPECT_EQ(MatchPreparer::ChooseColorPreset(QuogRaceID::Origin), presets[3]); // pink is farthest from green
    EXPECT_EQ(MatchPreparer::ChooseColorPreset(QuogRaceID::Origin), presets[2]); // then blue
    // Yellow is the only preset left whose hue is not yet in the list.
    EXPECT_EQ(MatchPreparer::ChooseColorPreset(QuogRaceID::Origin), presets[1]);
    // Every hue is taken: preset 0 again.
    EXPECT_EQ(MatchPreparer::ChooseColorPreset(QuogRaceID::Origin), presets[0]);
    // The green set at the start plus four picks; the repeated green is recorded like the others.
    EXPECT_EQ(MatchPreparer::m_chosenColorPresets.size(), 5u);
    // With nothing chosen every preset scores 1 and the first stays.
    MatchPreparer::m_chosenColorPresets.clear();
    EXPECT_EQ(MatchPreparer::ChooseColorPreset(QuogRaceID::Origin), presets[0]);
}

} // namespace
} // namespace Tarvik
