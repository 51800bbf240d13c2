/*
 * Checks the tree of settings nodes and the variant `Value` that its leaves hold. Kinds come
 * first: a value is matched against each member of `Type`, and a none value or a number outside
 * the enum has to fail in a defined way. Then come the helpers that split a dotted id, and the
 * building, reading and updating of a tree through such ids, with `ToString` used to see the whole
 * result. The last test fixes the text form that `ToString` and log messages show. A `LogCapture`
 * is opened where silence or an error message is part of the contract.
 */
#include "core/settings/SettingsEntry.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tarvik::Settings {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Keys::Type;

// Compared with the whole logged text further down, so a change to the message's wording has to be
// made here as well.
constexpr const char* kUnknownType = "An attempt to work with an unknown type in settings";

struct KindCase {
    const char* name;
    Value value;
    Type kind;
};

// Nothing checks that each member of `Type` has a row, so a new kind has to be added by hand. The
// pointers are non-null on purpose, because a null one counts as none.
std::vector<KindCase> OneValueOfEachKind() {
    return {
        {"int", int32_t{3}, Type::Int},
        {"float", 3.0f, Type::Float},
        {"string", std::string("3"), Type::String},
        {"bool", false, Type::Bool},
        {"color", engine::Color{}, Type::Color},
        {"curve", std::make_shared<const engine::Curve>(), Type::Curve},
        {"sprite", std::make_shared<const engine::SpriteAsset>(), Type::Sprite},
        {"template", std::make_shared<const engine::ObjectTemplateAsset>(), Type::ObjectTemplate},
        {"material", std::make_shared<const engine::MaterialAsset>(), Type::Material},
        {"entry", std::make_shared<Entry>(), Type::Entry},
    };
}

TEST(SettingsEntry, EachValuePassesOnlyItsOwnKind) {
    const auto cases = OneValueOfEachKind();
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(Entry::GetType(c.value), c.kind) << c.name;
        // Runs the full cross product: the int passes as `Type::Int` and fails as each other kind,
        // and a mismatch is an ordinary answer that logs nothing.
        for (const auto kind : engine::EnumValues<Type>())
            EXPECT_EQ(Entry::ValidateType(kind, c.value), kind == c.kind) << c.name << " as " << engine::EnumName(kind);
        // Colours, assets and nested entries are not editable from remote, although they are valid
        // values.
        const bool editable =
            c.kind == Type::String || c.kind == Type::Float || c.kind == Type::Int || c.kind == Type::Bool;
        EXPECT_EQ(Entry::TypeIsRemoteEditable(c.value), editable) << c.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsEntry, NoneAndUnknownKinds) {
    // A null pointer still occupies its alternative in the variant, yet it has to be treated like
    // an empty `Value`.
    const std::vector<Value> nones{Value(), std::shared_ptr<const engine::Curve>(), std::shared_ptr<Entry>(),
                                   std::shared_ptr<const engine::MaterialAsset>()};
    for (const auto& none : nones) {
        // A fresh capture for each value, so that the error caused by the one before cannot spoil
        // the check for silence.
        LogCapture log;
        for (const auto kind : engine::EnumValues<Type>()) EXPECT_FALSE(Entry::ValidateType(kind, none));
        EXPECT_FALSE(Entry::TypeIsRemoteEditable(none));
        EXPECT_TRUE(log.Lines().empty()) << "a none value fails before the kind is looked at";
        // `GetType` must return some member, so for none it gives Bool along with an error. The
        // result alone therefore does not prove that a bool is held.
        EXPECT_EQ(Entry::GetType(none), Type::Bool);
        EXPECT_TRUE(log.Contains(LogLevel::Error, kUnknownType));
    }

    LogCapture log;
    // The value is a real int here, so the check gets past the none test and reaches the kind,
    // which is no member of the enum.
    EXPECT_FALSE(Entry::ValidateType(static_cast<Type>(42), int32_t{1}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, kUnknownType);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

TEST(SettingsEntry, IdPartHelpers) {
    struct Case {
        const char* id;
        const char* valueId;
        const char* pathId;
        const char* root;
        const char* nested;
    };
    // Value and path ids split at the last dot, root and nested ids at the first. For "a..b" the
    // last dot leaves "a." and "b", while the first leaves "a" and ".b". Without a dot the whole
    // id is both root and value id, and the other two are empty.
    const Case cases[] = {
        {"quog.Origin.levels.3.upgrades.0.upgradeId", "upgradeId", "quog.Origin.levels.3.upgrades.0", "quog",
         "Origin.levels.3.upgrades.0.upgradeId"},
        {"game.startMana", "startMana", "game", "game", "startMana"},
        {"game", "game", "", "game", ""},
        {"", "", "", "", ""},
        {"a.", "", "a", "a", ""},
        {".a", "a", "", "", "a"},
        {"a..b", "b", "a.", "a", ".b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Entry::GetValueId(c.id), c.valueId) << c.id;
        EXPECT_EQ(Entry::GetPathId(c.id), c.pathId) << c.id;
        EXPECT_EQ(Entry::GetRootPath(c.id), c.root) << c.id;
        EXPECT_EQ(Entry::GetNestedPathId(c.id), c.nested) << c.id;
    }
}

TEST(SettingsEntry, CreateEntryBuildsPathsAndStopsAtLeaves) {
    Entry root;
    // An empty path names the node it is called on.
    EXPECT_EQ(root.CreateEntry(""), &root);
    Entry* levels = root.CreateEntry("quog.Origin.levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(root.CreateEntry("quog.Origin.levels"), levels) << "existing nodes are reused";
    EXPECT_EQ(root.GetEntry("quog.Origin.levels"), levels);
    ASSERT_TRUE(levels->AddChild("3", int32_t{30}));
    // A duplicate is refused and the first value stays, as the 30 in the final text shows.
    EXPECT_FALSE(levels->AddChild("3", int32_t{31}));
    // A leaf in the way stops the creation, whether it is the last part or one in the middle, and
    // it is not replaced by a node.
    EXPECT_EQ(root.CreateEntry("quog.Origin.levels.3"), nullptr);
    EXPECT_EQ(root.CreateEntry("quog.Origin.levels.3.more"), nullptr);
    EXPECT_EQ(root.GetEntry("quog.Origin.levels.3"), nullptr) << "a leaf is not a node";
    EXPECT_EQ(root.ToString(), "quog.Origin.levels.3\t30\n");
}

TEST(SettingsEntry, WalksAndTypedReads) {
    Entry root;
    // The second call finds the node "a" that the first one made on its way to "b".
    root.CreateEntry("a.b")->AddChild("c", 1.25f);
    root.CreateEntry("a")->AddChild("d", std::string("text"));

    ASSERT_NE(root.GetValue("a.b.c"), nullptr);
    EXPECT_EQ(std::get<float>(*root.GetValue("a.b.c")), 1.25f);
    EXPECT_EQ(root.GetValue("a.b.c.x"), nullptr);
    EXPECT_EQ(root.GetValue("a.x"), nullptr);
    EXPECT_TRUE(root.HasValue({Type::Float, "a.b.c"}));
    // Both the path and the kind have to fit. An inner node counts as a value of kind Entry.
    EXPECT_FALSE(root.HasValue({Type::Int, "a.b.c"}));
    EXPECT_TRUE(root.HasValue({Type::Entry, "a.b"}));
    EXPECT_FALSE(root.HasValue({Type::String, "a.missing"}));

    LogCapture log;
    EXPECT_EQ(root.GetValue<std::string>({Type::String, "a.d"}, "none"), "text");
    // A missing path quietly gives the fallback, while a value of another kind gives the fallback
    // and logs an error.
    EXPECT_EQ(root.GetValue<std::string>({Type::String, "a.e"}, "fallback"), "fallback");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(root.GetValue<int32_t>({Type::Int, "a.d"}, 9), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An expected and a real types of a setting value are different"));

    EXPECT_TRUE(root.UpdateValue({Type::Float, "a.b.c"}, 2.0f));
    // An update changes an existing leaf and creates nothing: neither a missing last part nor a
    // missing branch shows up in the text below.
    EXPECT_FALSE(root.UpdateValue({Type::Float, "a.b.zz"}, 2.0f));
    EXPECT_FALSE(root.UpdateValue({Type::Float, "q.c"}, 2.0f));
    EXPECT_EQ(root.ToString(), "a.b.c\t2\na.d\ttext\n");
}

TEST(SettingsValue, TextForms) {
    // Floats print in a short form: 0.1f is stored as roughly 0.100000001 but reads "0.1". A whole
    // float such as 3.0f reads "3", so the text does not tell it from an int.
    const std::vector<std::pair<Value, std::string>> cases{
        {0.5f, "0.5"},
        {3.0f, "3"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1.4f, "1.4"},
        {1e20f, "1e+20"},
        {int32_t{-42}, "-42"},
        {true, "True"},
        {false, "False"},
        {std::string("Rate"), "Rate"},
        {engine::Color{0, 0, 0, 1}, "RGBA(0, 0, 0, 1)"},
        {std::make_shared<const engine::SpriteAsset>(engine::SpriteAsset{"Icons/Coin"}), "Sprite(Icons/Coin)"},
        {std::make_shared<const engine::MaterialAsset>(engine::MaterialAsset{"Gold"}), "Material(Gold)"},
        {std::make_shared<const engine::Curve>(engine::Curve::Linear(0, 0, 1, 1)), "Curve(2 keys)"},
        {Value(), "none"},
        {std::shared_ptr<const engine::SpriteAsset>(), "none"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToText(value), text);
}

} // namespace
} // namespace Tarvik::Settings
