/*
 * Pins down how LocalSettings stores, caches and reports values. Dotted ids form a tree of nodes
 * and leaves, and typed reads go through a cache that also remembers defaults. Add leaves that
 * cache alone, while a successful Update drops the entry for its id. Since the tree, the cache and
 * the loader are static, the fixture resets them around each test. LogCapture objects are opened
 * just before the calls whose messages matter, so earlier lines do not count.
 */
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Keys::Type;
using Settings::Value;

// Some tests compare these texts with a whole log line and others add the id behind them, so they
// must match the logged wording exactly, down to the trailing spaces.
constexpr const char* kTypesDiffer = "An expected and a real types of a setting value are different";
constexpr const char* kExisting = "An attempt to add value in settings with an existing key: ";
constexpr const char* kNotPresented = "An attempt to update value that is not presented in the settings: ";

class LocalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh() {
        // The loader goes first, so that the tree stays empty when the next access finds it reset.
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
    }

    static int Errors(const LogCapture& log) {
        int n = 0;
        // The comparison adds 1 for an error line and 0 for any other level.
        for (const auto& line : log.Lines()) n += line.level == LogLevel::Error;
        return n;
    }
};

TEST_F(LocalSettingsTest, LoaderRunsOnceOnFirstAccessAndMayAdd) {
    int runs = 0;
    // The lambda counts its runs through a reference to a local, so it must not be called after
    // this test body ends.
    LocalSettings::SetLoader([&](LocalSettings&) {
        ++runs;
        // Adding from inside the loader is an access as well, yet it must not start the loader
        // again; the count of 1 below proves that.
        LocalSettings::Add({Type::Int, "game.quogsVictoryAmount"}, int32_t{300});
    });
    // Registering a loader runs nothing; the first read below does.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "game.quogsVictoryAmount"}), 300);
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "game.quogsVictoryAmount"}), 300);
    EXPECT_EQ(runs, 1);

    // After a reset without a loader the tree is empty, and the old loader is not called again, so
    // the count stays at 1.
    LocalSettings::ResetForTests();
    LocalSettings::SetLoader(nullptr);
    EXPECT_EQ(LocalSettings::instance().ToString(), "");
    EXPECT_EQ(runs, 1);
}

TEST_F(LocalSettingsTest, CachedDefaultHidesLaterAddUntilUpdate) {
    const KeyInfo key{Type::Float, "game.startMana"};
    // The id is absent, so this read answers 0 and also caches that 0 under the id.
    EXPECT_EQ(LocalSettings::GetFloat(key), 0.0f);
    float cached = -1;
    // The cached 0 is handed out, not the fallback 9.
    EXPECT_TRUE(LocalSettings::GetCached(key, cached, 9.0f));
    EXPECT_EQ(cached, 0.0f);

    // The value reaches the tree, but Add does not touch the cache. Code that adds settings late
    // must therefore do so before the first typed read of the id.
    LocalSettings::Add(key, 1.8f);
    EXPECT_EQ(LocalSettings::GetFloat(key), 0.0f) << "the cached default wins over a later Add";
    EXPECT_EQ(std::get<float>(LocalSettings::GetRawValue(key)), 1.8f) << "the raw read sees the tree";

    // Update replaces 1.8 in the tree and drops the cached 0, so the next read goes to the tree
    // and finds 2.5.
    LocalSettings::Update(key, 2.5f, LocalSettings::UpdateMode::OnlyUpdate);
    EXPECT_EQ(LocalSettings::GetFloat(key), 2.5f);
}

TEST_F(LocalSettingsTest, GetCachedIsFalseForIdsNotYetRead) {
    LocalSettings::Add({Type::Int, "a.b"}, int32_t{4});
    int32_t out = -1;
    // GetCached looks at the cache alone. On a miss it writes the fallback into the output and
    // does not fetch the 4 from the tree.
    EXPECT_FALSE(LocalSettings::GetCached({Type::Int, "a.b"}, out, 7));
    EXPECT_EQ(out, 7);
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "a.b"}), 4);
    // The GetInt in between has cached the 4, so the same call now succeeds.
    EXPECT_TRUE(LocalSettings::GetCached({Type::Int, "a.b"}, out, 7));
    EXPECT_EQ(out, 4);
}

TEST_F(LocalSettingsTest, ReadingANodeAsIntLogsOnceAndAnswersZero) {
    LocalSettings::Add({Type::Int, "quog.Origin.level"}, int32_t{3});
    LogCapture log;
    // The id names an inner node, the parent of "level", so there is no int to read.
    const KeyInfo node{Type::Int, "quog.Origin"};
    EXPECT_EQ(LocalSettings::GetInt(node), 0);
    EXPECT_EQ(LocalSettings::GetInt(node), 0);
    // The first read logs and caches 0; the second is answered from the cache and stays silent.
    // This keeps a bad id that is read often from flooding the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, kTypesDiffer);
}

TEST_F(LocalSettingsTest, AbsentIdsAnswerDefaultsSilently) {
    LogCapture log;
    // The default colour is opaque black, with alpha 1, and not four zeros.
    const engine::Color black{0, 0, 0, 1};
    EXPECT_EQ(LocalSettings::GetColor({Type::Color, "ui.tint"}), black);
    EXPECT_EQ(LocalSettings::GetFloat({Type::Float, "x"}), 0.0f);
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "x.y"}), 0);
    EXPECT_FALSE(LocalSettings::GetBool({Type::Bool, "x.z"}));
    EXPECT_EQ(LocalSettings::GetString({Type::String, "x.s"}), "");
    EXPECT_EQ(LocalSettings::GetCurve({Type::Curve, "x.c"}), nullptr);
    EXPECT_EQ(LocalSettings::GetSprite({Type::Sprite, "x.sp"}), nullptr);
    EXPECT_EQ(LocalSettings::GetObjectTemplate({Type::ObjectTemplate, "x.o"}), nullptr);
    EXPECT_EQ(LocalSettings::GetMaterial({Type::Material, "x.m"}), nullptr);
    EXPECT_EQ(LocalSettings::GetEntry({Type::Entry, "y"}), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalSettingsTest, TypedReadsReturnStoredValues) {
    // The asset values are shared pointers, so the comparisons below check that the very same
    // object comes back and not an equal copy.
    auto curve = std::make_shared<const engine::Curve>(engine::Curve::Constant(2));
    auto sprite = std::make_shared<const engine::SpriteAsset>(engine::SpriteAsset{"Icons/Coin"});
    auto prefab = std::make_shared<const engine::ObjectTemplateAsset>(engine::ObjectTemplateAsset{"Arena"});
    auto material = std::make_shared<const engine::MaterialAsset>(engine::MaterialAsset{"GoldGradient"});
    const engine::Color red{1, 0, 0, 0.5f};
    LocalSettings::Add({Type::Float, "v.f"}, 1.5f);
    LocalSettings::Add({Type::Int, "v.i"}, int32_t{-7});
    LocalSettings::Add({Type::Bool, "v.b"}, true);
    LocalSettings::Add({Type::String, "v.s"}, std::string("Rate"));
    LocalSettings::Add({Type::Color, "v.c"}, red);
    LocalSettings::Add({Type::Curve, "v.curve"}, curve);
    LocalSettings::Add({Type::Sprite, "v.sprite"}, sprite);
    LocalSettings::Add({Type::ObjectTemplate, "v.prefab"}, prefab);
    LocalSettings::Add({Type::Material, "v.material"}, material);

    EXPECT_EQ(LocalSettings::GetFloat({Type::Float, "v.f"}), 1.5f);
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "v.i"}), -7);
    EXPECT_TRUE(LocalSettings::GetBool({Type::Bool, "v.b"}));
    EXPECT_EQ(LocalSettings::GetString({Type::String, "v.s"}), "Rate");
    EXPECT_EQ(LocalSettings::GetColor({Type::Color, "v.c"}), red);
    EXPECT_EQ(LocalSettings::GetCurve({Type::Curve, "v.curve"}), curve);
    EXPECT_EQ(LocalSettings::GetSprite({Type::Sprite, "v.sprite"}), sprite);
    EXPECT_EQ(LocalSettings::GetObjectTemplate({Type::ObjectTemplate, "v.prefab"}), prefab);
    EXPECT_EQ(LocalSettings::GetMaterial({Type::Material, "v.material"}), material);
    // The stored 1.5 wins; the fallback 9 is for absent or mismatched values only.
    EXPECT_EQ(LocalSettings::GetValue<float>({Type::Float, "v.f"}, 9.0f), 1.5f);
}

TEST_F(LocalSettingsTest, ReadOfAnotherKindLogsAndCachesTheDefault) {
    LocalSettings::Add({Type::Int, "game.amount"}, int32_t{3});
    LogCapture log;
    // The tree holds an int, so the float read logs and caches its own default of 4.5.
    EXPECT_EQ(LocalSettings::GetValue<float>({Type::Float, "game.amount"}, 4.5f), 4.5f);
    EXPECT_EQ(log.Count(kTypesDiffer), 1);
    // The id is now cached as a float; reading it as an int is a second kind.
    EXPECT_EQ(LocalSettings::GetValue<int32_t>({Type::Int, "game.amount"}, -1), -1);
    EXPECT_EQ(log.Count(kTypesDiffer), 2);
    // The failed int read did not displace the cached float: 4.5 comes back instead of the new
    // default 0, and nothing more is logged.
    EXPECT_EQ(LocalSettings::GetValue<float>({Type::Float, "game.amount"}, 0.0f), 4.5f);
    EXPECT_EQ(log.Count(kTypesDiffer), 2);
}

TEST_F(LocalSettingsTest, NoneValuesAreRefusedNamingTheId) {
    // An empty variant and a typed null pointer both count as no value, so both kinds appear here
    // for the id types that can hold them.
    const std::vector<std::pair<KeyInfo, Value>> cases{
        {{Type::String, "none.monostate"}, Value()},
        {{Type::Curve, "none.curve"}, std::shared_ptr<const engine::Curve>()},
        {{Type::Sprite, "none.sprite"}, std::shared_ptr<const engine::SpriteAsset>()},
        {{Type::ObjectTemplate, "none.prefab"}, std::shared_ptr<const engine::ObjectTemplateAsset>()},
        {{Type::Material, "none.material"}, std::shared_ptr<const engine::MaterialAsset>()},
        {{Type::Entry, "none.entry"}, std::shared_ptr<Settings::Entry>()},
    };
    for (const auto& [key, value] : cases) {
        // A fresh capture per row, so a message from an earlier id cannot satisfy the check.
        LogCapture log;
        LocalSettings::Add(key, value);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kTypesDiffer) + ": " + key.id)) << key.id;
        EXPECT_TRUE(Settings::IsNone(LocalSettings::GetRawValue(key))) << key.id;
    }
    EXPECT_EQ(LocalSettings::GetCurve({Type::Curve, "none.curve"}), nullptr);
    EXPECT_EQ(LocalSettings::GetMaterial({Type::Material, "none.material"}), nullptr);
    EXPECT_EQ(LocalSettings::instance().ToString(), "");
}

TEST_F(LocalSettingsTest, AddRefusesTheWrongKindAndExistingIds) {
    // These two entries give the rows below a leaf ("game.count") and an inner node
    // ("game.camera") to collide with.
    LocalSettings::Add({Type::Int, "game.count"}, int32_t{1});
    LocalSettings::Add({Type::Int, "game.camera.zoom"}, int32_t{5});

    struct Case {
        KeyInfo key;
        Value value;
        std::string expectedLog; // empty: nothing logged
    };
    // In the first two rows the value does not match the key's type. The "game.count" rows show
    // that an id is taken whatever type the new key has.
    const std::vector<Case> cases{
        {{Type::Float, "game.wrong"}, int32_t{1}, std::string(kTypesDiffer) + ": game.wrong"},
        {{Type::Int, "game.wrong"}, 1.0f, std::string(kTypesDiffer) + ": game.wrong"},
        {{Type::Int, "game.count"}, int32_t{2}, std::string(kExisting) + "game.count"},
        {{Type::String, "game.count"}, std::string("x"), std::string(kExisting) + "game.count"},
        // An existing node is an existing key too.
        {{Type::Int, "game.camera"}, int32_t{2}, std::string(kExisting) + "game.camera"},
        // Through a leaf: nothing stored, nothing said.
        {{Type::Int, "game.count.more"}, int32_t{2}, ""},
        {{Type::Int, "game.count.more.deeper"}, int32_t{2}, ""},
    };
    for (const auto& c : cases) {
        LogCapture log;
        LocalSettings::Add(c.key, c.value);
        if (c.expectedLog.empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.key.id;
        } else {
            // ASSERT guards the index on the following lines, which would be out of range with an
            // empty log.
            ASSERT_EQ(log.Lines().size(), 1u) << c.key.id;
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
            EXPECT_EQ(log.Lines()[0].text, c.expectedLog);
        }
    }
    // The refused adds left no trace: both values are unchanged and no new ids or nodes appear.
    EXPECT_EQ(LocalSettings::instance().ToString(), "game.count\t1\ngame.camera.zoom\t5\n");
}

TEST_F(LocalSettingsTest, IdsWithAnEmptyPartAreNeverFound) {
    LocalSettings::Add({Type::Int, "a.b"}, int32_t{1});
    LocalSettings::Add({Type::Int, "top"}, int32_t{2});
    LogCapture log;
    // Ids are split strictly. Skipping empty parts would turn "a..b" into "a.b" and ".top" into
    // "top", and both would wrongly find a value.
    for (const std::string id : {"a..b", ".a.b", ".top", "a.b.", "top.", "", ".", "a.", "..top"}) {
        EXPECT_TRUE(Settings::IsNone(LocalSettings::GetRawValue({Type::Int, id}))) << id;
        // Like any absent id, a malformed one reads as the default without a log line.
        EXPECT_EQ(LocalSettings::GetInt({Type::Int, id}), 0) << id;
    }
    EXPECT_TRUE(log.Lines().empty());

    // Adding them is refused out loud: no read could reach the value.
    for (const std::string id : {"a..c", ".c", "c.", ""}) {
        LogCapture addLog;
        LocalSettings::Add({Type::Int, id}, int32_t{3});
        EXPECT_EQ(Errors(addLog), 1) << id;
    }
    // Only the two well-formed ids are in the tree.
    EXPECT_EQ(LocalSettings::instance().ToString(), "a.b\t1\ntop\t2\n");
}

TEST_F(LocalSettingsTest, GetEntryIsLive) {
    LocalSettings::Add({Type::Int, "quog.Origin.level"}, int32_t{1});
    // Holds the node before the later changes, to show that it is the live one and not a snapshot.
    const auto node = LocalSettings::GetEntry({Type::Entry, "quog"});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->ChildKeys(), std::vector<std::string>{"Origin"});

    LocalSettings::Add({Type::Int, "quog.Fire.level"}, int32_t{2});
    LocalSettings::Update({Type::Int, "quog.Origin.level"}, int32_t{5}, LocalSettings::UpdateMode::OnlyUpdate);
    EXPECT_EQ(node->ChildKeys(), (std::vector<std::string>{"Origin", "Fire"}));
    // Ids given to a node are relative to it: "Origin.level" here is "quog.Origin.level" from the
    // root.
    EXPECT_EQ(node->GetValue<int32_t>({Type::Int, "Origin.level"}, 0), 5);
    EXPECT_EQ(node->GetValue<int32_t>({Type::Int, "Fire.level"}, 0), 2);
    EXPECT_EQ(LocalSettings::GetEntry({Type::Entry, "quog"}), node);
}

TEST_F(LocalSettingsTest, UpdateReplacesInPlaceDropsTheCacheAndLogs) {
    LocalSettings::Add({Type::Float, "spell.Shrink.cost"}, 3.0f);
    LocalSettings::Add({Type::Float, "spell.Jump.cost"}, 2.0f);
    LocalSettings::Add({Type::Float, "spell.Grow.cost"}, 1.0f);
    const KeyInfo jump{Type::Float, "spell.Jump.cost"};
    // Fills the cache with 2 on purpose; without this read the check that Update drops the entry
    // would prove nothing.
    EXPECT_EQ(LocalSettings::GetFloat(jump), 2.0f);

    LogCapture log;
    LocalSettings::Update(jump, 0.5f, LocalSettings::UpdateMode::OnlyUpdate);
    ASSERT_EQ(log.Lines().size(), 1u);
    // A replacement is reported at Info level, unlike the refusals, which are errors.
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "The value has been updated: spell.Jump.cost/tvalue: 0.5");
    float cached = 0;
    // The miss must be tested before the next GetFloat, which caches the id again.
    EXPECT_FALSE(LocalSettings::GetCached(jump, cached, 0.0f)) << "the cache entry is dropped";
    EXPECT_EQ(LocalSettings::GetFloat(jump), 0.5f);

    // The id exists, so AddIfAbsent replaces its value too. Shrink keeps its first place instead
    // of moving to the end.
    LocalSettings::Update({Type::Float, "spell.Shrink.cost"}, 7.0f, LocalSettings::UpdateMode::AddIfAbsent);
    EXPECT_EQ(LocalSettings::GetEntry({Type::Entry, "spell"})->ChildKeys(),
              (std::vector<std::string>{"Shrink", "Jump", "Grow"}));
    EXPECT_EQ(LocalSettings::instance().ToString(),
              "spell.Shrink.cost\t7\nspell.Jump.cost\t0.5\nspell.Grow.cost\t1\n");
}

TEST_F(LocalSettingsTest, UpdateThatCannotReplace) {
    // Sets up one leaf and one inner node ("ads.node") for the rows to fail on.
    LocalSettings::Add({Type::Int, "ads.cap"}, int32_t{3});
    LocalSettings::Add({Type::Int, "ads.node.leaf"}, int32_t{1});
    const auto only = LocalSettings::UpdateMode::OnlyUpdate;
    const auto orAdd = LocalSettings::UpdateMode::AddIfAbsent;

    struct Case {
        KeyInfo key;
        Value value;
        LocalSettings::UpdateMode mode;
        std::string expectedError;
    };
    // A row fails because the id is missing, is held as another kind, is a node, or gets a value
    // that does not fit the key. The two Float rows on "ads.cap" differ only in mode: OnlyUpdate
    // reports it as not presented, while AddIfAbsent goes on to add and meets the existing key.
    const std::vector<Case> cases{
        {{Type::Int, "ads.missing"}, int32_t{1}, only, std::string(kNotPresented) + "ads.missing"},
        // Held as an Int, so an update as a Float finds nothing of its kind.
        {{Type::Float, "ads.cap"}, 1.0f, only, std::string(kNotPresented) + "ads.cap"},
        // ... and AddIfAbsent then meets the existing key.
        {{Type::Float, "ads.cap"}, 1.0f, orAdd, std::string(kExisting) + "ads.cap"},
        {{Type::Int, "ads.cap"}, std::string("5"), only, std::string(kTypesDiffer) + ": ads.cap"},
        {{Type::Int, "ads.cap"}, Value(), orAdd, std::string(kTypesDiffer) + ": ads.cap"},
        {{Type::Int, "ads.node"}, int32_t{2}, only, std::string(kNotPresented) + "ads.node"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        LocalSettings::Update(c.key, c.value, c.mode);
        ASSERT_EQ(log.Lines().size(), 1u) << c.key.id;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.expectedError);
    }
    // None of the failed updates changed a value, whichever mode was used.
    EXPECT_EQ(LocalSettings::instance().ToString(), "ads.cap\t3\nads.node.leaf\t1\n");
}

TEST_F(LocalSettingsTest, UpdateWithAddIfAbsentAddsAsTheNewestChild) {
    LocalSettings::Add({Type::Bool, "debug.first"}, false);
    LogCapture log;
    LocalSettings::Update({Type::String, "debug.forcedPlayerRace"}, std::string(""),
                          LocalSettings::UpdateMode::AddIfAbsent);
    // When the id is absent the call becomes a plain add, which logs nothing, whereas replacing a
    // value logs an Info line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(LocalSettings::instance().ToString(), "debug.first\tFalse\ndebug.forcedPlayerRace\t\n");
}

// The adds jump between branches on purpose, so that insertion order over the whole tree differs
// from the expected output.
TEST_F(LocalSettingsTest, FlatteningIsDepthFirstInInsertionOrder) {
    LocalSettings::Add({Type::Int, "game.quogsVictoryAmount"}, int32_t{300});
    LocalSettings::Add({Type::Float, "game.quog.upgradeSizeStep"}, 0.5f);
    LocalSettings::Add({Type::String, "ui.title"}, std::string("Quogs"));
    LocalSettings::Add({Type::Float, "game.startMana"}, 1.8f);
    LocalSettings::Add({Type::Color, "ui.tint"}, engine::Color{1, 0.5f, 0, 1});
    LocalSettings::Add({Type::Bool, "game.quog.enabled"}, true);

    const auto flat = LocalSettings::instance().ToSingleDictionary();
    std::vector<std::string> ids;
    for (const auto& [id, value] : flat) ids.push_back(id);
    // A node keeps the place of its first child's arrival. "game.quog.enabled" is added last but
    // comes before "game.startMana", because the "quog" node already existed by then.
    EXPECT_EQ(ids, (std::vector<std::string>{"game.quogsVictoryAmount", "game.quog.upgradeSizeStep",
                                             "game.quog.enabled", "game.startMana", "ui.title", "ui.tint"}));
    EXPECT_EQ(std::get<float>(flat[1].second), 0.5f);
    // One line per leaf, with a tab between id and value. Bools print as True or False, and a
    // float such as 1.8 prints without trailing digits.
    EXPECT_EQ(LocalSettings::instance().ToString(),
              "game.quogsVictoryAmount\t300\n"
              "game.quog.upgradeSizeStep\t0.5\n"
              "game.quog.enabled\tTrue\n"
              "game.startMana\t1.8\n"
              "ui.title\tQuogs\n"
              "ui.tint\tRGBA(1, 0.5, 0, 1)\n");
}

TEST_F(LocalSettingsTest, RawValueSeesNodesAndLeavesWithoutCaching) {
    LocalSettings::Add({Type::Int, "world.0.trophies"}, int32_t{12});
    // The key asks for an int but names a node; the raw read ignores the requested type and
    // returns the node itself.
    const Value node = LocalSettings::GetRawValue({Type::Int, "world.0"});
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Settings::Entry>>(node));
    // The String key gets the stored int 12 for the same reason, so callers must check the variant
    // themselves.
    EXPECT_EQ(std::get<int32_t>(LocalSettings::GetRawValue({Type::String, "world.0.trophies"})), 12);
    int32_t out = 0;
    // The raw reads left no cache entry, so a later typed read still goes to the tree.
    EXPECT_FALSE(LocalSettings::GetCached({Type::Int, "world.0.trophies"}, out, 0));
}

} // namespace
} // namespace Tarvik
