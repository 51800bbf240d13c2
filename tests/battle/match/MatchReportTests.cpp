// What a match reports through its hooks: the start, that it was played, the closing report
// and the frame-rate tracking around them, each once and in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableCases.h"
#include "battle/BattleTestSupport.h"
#include "battle/match/MatchReport.h"

namespace Tarvik::BattleTests {
namespace {

// Stands in for the metagame and decides through one flag whether the match counts as a tutorial.
// Tutorial completions are counted here, apart from the base's completed counter.
class ReportingMetagame : public FakeMetagame {
public:
    bool tutorial = false;
    int tutorialCompleted = 0;
    bool TutorialStagesFinished() const override { return !tutorial; }
    void OnTutorialMatchCompleted() override { ++tutorialCompleted; }
};

class MatchReportTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        auto link = std::make_unique<ReportingMetagame>();
        // Both raw pointers are taken before the move, which hands ownership of the object to
        // MatchMetagame.
        reporting = link.get();
        meta = link.get();
        MatchMetagame::Install(std::move(link));

        MatchReportHooks& hooks = MatchReportHooks::Installed();
        hooks.OnMatchStarted = [this](QuogRaceID, const std::string& mapId, const std::string& respawnId, int, int) {
            calls.push_back("started " + mapId + " " + respawnId);
        };
        hooks.OnMatchPlayed = [this](bool isTutorial) {
            // The credit is written into the text at the moment of the call, so comparing the list
            // of calls also shows whether the hook ran before or after the match was credited.
            calls.push_back(std::string("played") + (isTutorial ? " tutorial" : "") + ", credited " + Credited());
        };
        hooks.OnMatchFinished = [this](const MatchReport& r) {
            report = r;
            calls.push_back("finished, credited " + Credited());
        };
        hooks.SetFrameRateTracking = [this](bool on) { calls.push_back(on ? "tracking on" : "tracking off"); };
        hooks.ReadFrameRateTrack = [this] {
            calls.push_back("track read");
            return track;
        };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are cleared before the base teardown and cannot
        // call into it once the test is over.
        MatchReportHooks::Installed() = {};
        BattleTest::TearDown();
    }

    // Adds both counters, so a ranked match and a tutorial each read as 1 after exactly one
    // credit, and a double credit would show as 2.
    std::string Credited() const { return std::to_string(reporting->completed + reporting->tutorialCompleted); }

    // A two-side match that side 0 wins on points at once.
    void PlayToAWin() {
        GameManager* match = StartQuietMatch();
        Side(0)->SpawnNewQuog({-15, 3});
        match->LowerVictoryAmount(2);
        Frame(2);
        ASSERT_TRUE(match->gameHasEnded());
    }

    ReportingMetagame* reporting = nullptr;
    std::vector<std::string> calls;
    MatchReport report;
    // Three samples, then their average, 149.75 / 3 = 49.92 rounded, and their minimum.
    FrameRateTrack track{{58.5f, 60, 31.25f}, 49.92f, 31.25f};
};

struct ReportCase {
    const char* name;
    bool tutorial;
};
class MatchReportOrderTest : public Tests::TableTest<MatchReportTest, ReportCase> {};

TEST_P(MatchReportOrderTest, PlayedBeforeTheCreditReportedAfterItThenTrackingEnds) {
    const ReportCase& c = GetParam();
    reporting->tutorial = c.tutorial;
    PlayToAWin();
    const GameManager* match = GameManager::Instance();
    ASSERT_GE(calls.size(), 2u);
    // The map and respawn names depend on the match that was built, so the line is checked by its
    // prefix and then reused in the expected list. The size check above guards this access.
    const std::string started = calls[0];
    EXPECT_EQ(started.rfind("started ", 0), 0u) << started;
    const std::vector<std::string> expected{started,
                                            "tracking on",
                                            std::string("played") + (c.tutorial ? " tutorial" : "") + ", credited 0",
                                            "track read",
                                            "finished, credited 1",
                                            "tracking off"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(report.result, "win") << "a tutorial match still reports its result";
    EXPECT_EQ(report.isTutorial, c.tutorial);
    EXPECT_EQ(report.resultReason, match->resultReason());
    EXPECT_EQ(report.fpsTrack, "58.5,60,31.25");
    EXPECT_FLOAT_EQ(report.trackedAvg, 49.92f);
    EXPECT_FLOAT_EQ(report.minFps, 31.25f);
    std::string units;
    // Builds the comma-separated form the report uses, with no comma before the first number:
    // samples 1 and 2 become "1,2".
    for (int n : match->totalQuogsTracking()) units += (units.empty() ? "" : ",") + std::to_string(n);
    EXPECT_FALSE(units.empty()) << "the unit count is sampled from the first frame";
    EXPECT_EQ(report.quogTrack, units);
}

const ReportCase kReportCases[] = {{"a ranked match", false}, {"a tutorial match", true}};
INSTANTIATE_TEST_SUITE_P(, MatchReportOrderTest, ::testing::ValuesIn(kReportCases), Tests::CaseName{});

TEST_F(MatchReportTest, WithoutASamplerTheReportSendsNoSamplesAndZeroRates) {
    // The hooks are emptied after SetUp and before the match starts, so the match has to run from
    // start to finish without them. The closing hook stays installed and still fills in the
    // report.
    MatchReportHooks::Installed().ReadFrameRateTrack = nullptr;
    MatchReportHooks::Installed().SetFrameRateTracking = nullptr;
    PlayToAWin();
    EXPECT_EQ(report.fpsTrack, "");
    EXPECT_EQ(report.trackedAvg, 0.0f);
    EXPECT_EQ(report.minFps, 0.0f);
}

} // namespace
} // namespace Tarvik::BattleTests
