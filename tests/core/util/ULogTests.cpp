/*
 * Checks the text and level of lines written through the U logging helpers. Each test captures the
 * log, makes four calls and compares the lines by index, so the order of the calls matters. A tag
 * becomes a "[tag]: " prefix, and without one the value is written alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/catalogues/QuogRaceID.h"
#include "core/util/U.h"
#include "engine/core/Log.h"

namespace Tarvik {
namespace {

using engine::LogLevel;

struct SceneThing {};

TEST(ULogTest, WritesTaggedAndUntaggedLines) {
    engine::LogCapture capture;
    U::Log("x", "gameplay");
    U::Log(std::string("plain"));
    U::Log(2.5, 7);
    // Values that are not text are converted first: this enum value appears by its name, as 2.5
    // and the tag 7 above appear as digits.
    U::Log(QuogRaceID::Ghost, "matchmaking");
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].text, "[gameplay]: x");
    EXPECT_EQ(capture.Lines()[1].text, "plain");
    EXPECT_EQ(capture.Lines()[2].text, "[7]: 2.5");
    EXPECT_EQ(capture.Lines()[3].text, "[matchmaking]: Ghost");
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, LogLevel::Info);
}

TEST(ULogTest, ErrorFormsWriteToTheErrorLog) {
    engine::LogCapture capture;
    const SceneThing thing;
    U::LogError("no overrides");
    U::LogError("with context", &thing);
    U::LogError(42, &thing, "gameplay");
    // A null context is accepted, and neither it nor a real one changes the text of the line.
    U::LogError("no object", nullptr, "matchmaking");
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].text, "no overrides");
    EXPECT_EQ(capture.Lines()[1].text, "with context");
    EXPECT_EQ(capture.Lines()[2].text, "[gameplay]: 42");
    EXPECT_EQ(capture.Lines()[3].text, "[matchmaking]: no object");
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

} // namespace
} // namespace Tarvik
