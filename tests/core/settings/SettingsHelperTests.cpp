/*
 * Checks the conversions between enum members and their names, and from lists of strings to ints.
 * Single names, lists of names and lists of numbers treat bad input differently, and the captured
 * log shows which entries were refused.
 */
#include "core/settings/Keys.h"
#include "core/settings/SettingsHelper.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tarvik::Settings {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Keys::Type;

TEST(SettingsHelper, EnumNamesRoundTrip) {
    for (const auto kind : engine::EnumValues<Type>())
        EXPECT_EQ(Helper::EnumFromValue<Type>(Helper::EnumToKeyId(kind)), kind);
    EXPECT_EQ(Helper::EnumToKeyId(Type::ObjectTemplate), "ObjectTemplate");
    // The number is fixed as well as the name, so inserting a member ahead of Material fails here.
    EXPECT_EQ(static_cast<int>(Type::Material), 9);
}

TEST(SettingsHelper, EnumFromValueUnknownNameLogsAndGivesTheFirstMember) {
    // Names must match in full and in case, and a digit is not taken as the member's number.
    for (const char* text : {"float", "Floats", "", "2"}) {
        LogCapture log;
        // Entry is also a valid result, so the logged error is what tells a failure from a real
        // "Entry".
        EXPECT_EQ(Helper::EnumFromValue<Type>(text), Type::Entry) << text;
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + text + "\"")) << text;
    }
}

TEST(SettingsHelper, EnumsFromArrayKeepsOrderAndSkipsUnknownNames) {
    LogCapture log;
    EXPECT_EQ(Helper::EnumsFromArray<Type>({"Sprite", "Int", "Sprite", "Entry"}),
              (std::vector<Type>{Type::Sprite, Type::Int, Type::Sprite, Type::Entry}));
    EXPECT_TRUE(log.Lines().empty());
    // In a list an unknown name is dropped, not replaced by the first member.
    EXPECT_EQ(Helper::EnumsFromArray<Type>({"Bool", "bool", "Color"}), (std::vector<Type>{Type::Bool, Type::Color}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"bool\""));
    EXPECT_TRUE(Helper::EnumsFromArray<Type>({}).empty());
}

TEST(SettingsHelper, IntsFromStrings) {
    // An absent list stays absent and does not turn into an empty one.
    EXPECT_EQ(Helper::IntsFromStrings(std::nullopt), std::nullopt);

    LogCapture log;
    const auto levels = Helper::IntsFromStrings(std::vector<std::string>{"3", "0", "12", "-4", "2147483647"});
    EXPECT_EQ(levels, (std::vector<int32_t>{3, 0, 12, -4, 2147483647}));
    EXPECT_TRUE(log.Lines().empty());

    // Six entries fail, among them trailing letters, a leading space and 2147483648, which is one
    // above the int32_t maximum. The good ones keep their order.
    const auto mixed =
        Helper::IntsFromStrings(std::vector<std::string>{"1", "two", "", "3x", " 4", "2147483648", "1.5", "5"});
    EXPECT_EQ(mixed, (std::vector<int32_t>{1, 5}));
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 6);
    EXPECT_TRUE(log.Contains("\"two\""));
}

} // namespace
} // namespace Tarvik::Settings
