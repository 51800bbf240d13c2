/*
 * Checks the guards that keep numbers in the settings store finite and within bounds. One table of
 * cases is run through both ways in, `LocalSettings::Add` and `LocalSettings::Update`, and after
 * each write both the stored value and the log are compared with the expected outcome. The later
 * tests look at the guard list itself, at how its id patterns match, and at asset numbers that do
 * not fit a float. The store is static, so it is reset around each test and before each row of the
 * table.
 */
#include "core/settings/ValueGuards.h"

#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Keys::Type;
using Settings::Value;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

class ValueGuardsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    // Drops the loader along with the stored values, so that a test sees just what it adds itself.
    // The table loops call it again for each row.
    static void Fresh() {
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
    }
};

// `written` goes in and `stored` is what should be read back.
struct GuardCase {
    const char* id;
    Type type;
    Value written;
    Value stored; // none: refused
    // Kept stores the value as written, Clamped stores the nearest bound and logs it, Refused logs
    // and stores nothing.
    enum Outcome { Kept, Clamped, Refused } outcome;
};

// One table for both ways in: a data asset's first write and a later override.
const std::vector<GuardCase>& GuardCases() {
    // The first rows show a range from 0.01 to 4: 1e30 becomes 4, while 0, -0.5 and the tiny but
    // positive 1e-30 become 0.01. Infinity is not pulled to the upper bound but refused. Text such
    // as "1e39" passes, since it is a string and not a number.
    static const std::vector<GuardCase> cases = {
        {"game.quog.upgradeSizeStep", Type::Float, 1e30f, 4.0f, GuardCase::Clamped},
        {"game.quog.upgradeSizeStep", Type::Float, 0.0f, 0.01f, GuardCase::Clamped},
        {"game.quog.upgradeSizeStep", Type::Float, 1e-30f, 0.01f, GuardCase::Clamped},
        {"game.quog.upgradeSizeStep", Type::Float, -0.5f, 0.01f, GuardCase::Clamped},
        {"game.quog.upgradeSizeStep", Type::Float, 0.5f, 0.5f, GuardCase::Kept},
        {"game.quog.upgradeSizeStep", Type::Float, kInf, Value(), GuardCase::Refused},
        {"game.quog.maximumHealthPoints", Type::Float, 0.0f, 1.0f, GuardCase::Clamped},
        {"game.suddenDeathTimer", Type::Float, -1.0f, 0.0f, GuardCase::Clamped},
        {"game.suddenDeathTimer", Type::Float, 3e38f, 86400.0f, GuardCase::Clamped},
        {"game.quogsVictoryAmount", Type::Int, int32_t{kIntMax}, int32_t{10000}, GuardCase::Clamped},
        {"game.quogsVictoryAmount", Type::Int, int32_t{kIntMin}, int32_t{1}, GuardCase::Clamped},
        {"game.quogsVictoryAmount", Type::Int, int32_t{300}, int32_t{300}, GuardCase::Kept},
        {"game.minQuogsBeforeShrink", Type::Int, int32_t{0}, int32_t{1}, GuardCase::Clamped},
        {"spell.Grow.aoeModifier", Type::Float, -1.0f, 0.0f, GuardCase::Clamped},
        {"upgrade.MultiplierSpellGrow.multiplier", Type::Float, 1e9f, 20.0f, GuardCase::Clamped},
        {"upgrade.SubdivideMore.multiplier", Type::Int, int32_t{kIntMax}, int32_t{20}, GuardCase::Clamped},
        {"upgrade.AdditionalSizes.sizes", Type::Int, int32_t{-3}, int32_t{0}, GuardCase::Clamped},
        // Not guarded: any finite value is taken, a non-finite one never.
        {"popup.rateMe.showGap", Type::Int, int32_t{kIntMax}, int32_t{kIntMax}, GuardCase::Kept},
        {"game.camera.maxCamZoom", Type::Float, 1e30f, 1e30f, GuardCase::Kept},
        {"game.camera.maxCamZoom", Type::Float, kNaN, Value(), GuardCase::Refused},
        {"offers.duration", Type::Float, -kInf, Value(), GuardCase::Refused},
        {"popup.rateMe.popupText", Type::String, std::string("1e39"), std::string("1e39"), GuardCase::Kept},
        // A pattern part stands for one id part, not two.
        {"spell.Grow.extra.aoeModifier", Type::Float, -1.0f, -1.0f, GuardCase::Kept},
    };
    return cases;
}

// Each message is tested in both directions, so it has to appear for its own outcome and be absent
// for the others. Writing 0 to game.quog.upgradeSizeStep needs "is out of its bounds (0, from "
// and "); using 0.01". The source named between those parts is left open, because the two ways in
// differ there.
void ExpectLogged(const LogCapture& log, const GuardCase& c) {
    const std::string id(c.id);
    EXPECT_EQ(log.Contains(LogLevel::Error, id + " is out of its bounds (" + Settings::ToText(c.written) + ", from ") &&
                  log.Contains(LogLevel::Error, "); using " + Settings::ToText(c.stored)),
              c.outcome == GuardCase::Clamped);
    EXPECT_EQ(log.Contains(LogLevel::Error, id + " is not a finite number (" + Settings::ToText(c.written) + ", from "),
              c.outcome == GuardCase::Refused);
    // A kept value may still be mentioned at a lower level, as the update message does, but not in
    // an error.
    if (c.outcome == GuardCase::Kept) {
        EXPECT_FALSE(log.Contains(LogLevel::Error, id));
    }
}

TEST_F(ValueGuardsTest, ADataAssetsValueIsClampedOrRefusedOnTheWayIn) {
    for (const GuardCase& c : GuardCases()) {
        SCOPED_TRACE(std::string(c.id) + " = " + Settings::ToText(c.written));
        // Many rows share an id, so a value left by the row before would otherwise still be in the
        // store.
        Fresh();
        LogCapture log;
        LocalSettings::Add({c.type, c.id}, c.written);
        // Asks with kind Entry whatever the row's type is and gets the value as it is held. The
        // comparison covers the kind too, and a refused row reads back as none.
        EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, c.id}), c.stored);
        ExpectLogged(log, c);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "from its data asset") || c.outcome == GuardCase::Kept);
    }
}

TEST_F(ValueGuardsTest, AnOverrideIsClampedOrRefusedAndARefusalKeepsTheValueBefore) {
    for (const GuardCase& c : GuardCases()) {
        SCOPED_TRACE(std::string(c.id) + " = " + Settings::ToText(c.written));
        Fresh();
        // Starts from a value of the row's own kind, so that the update is judged by its number
        // and not by a change of type.
        LocalSettings::Add({c.type, c.id}, c.type == Type::Int     ? Value(int32_t{2})
                                           : c.type == Type::Float ? Value(2.0f)
                                                                   : Value(std::string("a")));
        // Read back instead of assumed, so the expectation rests on what the store really held.
        const Value before = LocalSettings::GetRawValue({Type::Entry, c.id});
        // Opened after the first write, so the messages counted below come from the update alone.
        LogCapture log;
        LocalSettings::Update({c.type, c.id}, c.written, LocalSettings::UpdateMode::OnlyUpdate);
        const Value expected = c.outcome == GuardCase::Refused ? before : c.stored;
        EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, c.id}), expected);
        ExpectLogged(log, c);
        // A clamped write still counts as an update and is reported once; a refused one is not
        // reported as an update.
        EXPECT_EQ(log.Count("The value has been updated: " + std::string(c.id)), c.outcome == GuardCase::Refused ? 0 : 1);
    }
}

TEST_F(ValueGuardsTest, EveryBoundIsAnOrderedFiniteRangeAndEveryPatternIsWellFormed) {
    for (const Settings::ValueBounds& bounds : Settings::GuardedValues()) {
        SCOPED_TRACE(std::string(bounds.idPattern));
        EXPECT_LE(bounds.min, bounds.max);
        EXPECT_LE(bounds.max, 1e6) << "no guarded value may reach a size Box2D cannot integrate";
        // A pattern doubles as an id here, since a "*" part also matches the text "*". Comparing
        // addresses shows which entry was found: if another pattern caught the same id first, the
        // pointer would differ.
        EXPECT_EQ(Settings::FindBounds(bounds.idPattern), &bounds) << "each pattern is reachable, none is shadowed";
    }
}

TEST(ValueGuards, IdPatternsMatchPartForPart) {
    struct Case {
        const char* pattern;
        const char* id;
        bool matches;
    };
    // The star stands for exactly one part, which may be empty as in "spell..aoeModifier". It
    // neither spans a dot nor makes up for a missing part, and a shared prefix is not a match.
    const std::vector<Case> cases = {
        {"game.startMana", "game.startMana", true},
        {"game.startMana", "game.startManaX", false},
        {"game.startMana", "game", false},
        {"game", "game.startMana", false},
        {"spell.*.aoeModifier", "spell.Grow.aoeModifier", true},
        {"spell.*.aoeModifier", "spell..aoeModifier", true},
        {"spell.*.aoeModifier", "spell.a.b.aoeModifier", false},
        {"spell.*.aoeModifier", "spell.Grow", false},
        {"*", "anything", true},
        {"*", "any.thing", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::MatchesIdPattern(c.pattern, c.id), c.matches) << c.pattern << " ~ " << c.id;
}

TEST(ValueGuards, AssetNumbersBeyondTheFloatRangeAreRefusedWithTheirField) {
    // 1e39 fits a double but exceeds the float maximum of about 3.4e38, so it would turn infinite
    // when narrowed. 1e-50 is too small for a float and becomes 0.
    const AssetJson::Json asset = AssetJson::Json::parse(R"({"mass": 1e39, "radius": -1e39, "near": 3e38, "tiny": 1e-50})");
    LogCapture log;
    // A refused field yields the caller's default.
    EXPECT_FLOAT_EQ(AssetJson::ReadFloat(asset, "mass", 1.0f, "Battle/Units/Origin"), 1.0f);
    EXPECT_FLOAT_EQ(AssetJson::ReadFloat(asset, "radius", 0.5f, "Battle/Units/Origin"), 0.5f);
    EXPECT_FLOAT_EQ(AssetJson::ReadFloat(asset, "near", 0, "Battle/Units/Origin"), 3e38f);
    // The default is 1, so the 0 shows that the field was read and rounded down, which is not an
    // error.
    EXPECT_FLOAT_EQ(AssetJson::ReadFloat(asset, "tiny", 1, "Battle/Units/Origin"), 0.0f);
    EXPECT_EQ(log.Count("Data asset Battle/Units/Origin: field 'mass' is not a finite number"), 1);
    EXPECT_EQ(log.Count("Data asset Battle/Units/Origin: field 'radius' is not a finite number"), 1);
    EXPECT_EQ(log.Count("field 'near'") + log.Count("field 'tiny'"), 0);
}

} // namespace
} // namespace Tarvik
