/*
 * Writes small JSON files into a test data directory, loads them under the prefix "root" and
 * compares a text dump of the whole settings store with the expected ids, kinds and values.
 * Comparing the complete dump also catches entries that should not be there. Failures are expected
 * as logged errors, with whatever could be stored kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues/GenericSettingsAsset.h"
#include "core/settings/LocalSettings.h"
#include "SettingsDataFixture.h"
#include "engine/core/Log.h"

namespace Tarvik::CatalogueTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class GenericSettingsAssetTest : public SettingsDataTest {};

TEST_F(GenericSettingsAssetTest, FlattensNodesAndKindsInFileOrder) {
    Write("Settings/Any", R"({
        "zeta": 1,
        "alpha": {"inner": 2.5, "whole": 1.0, "flag": true, "name": "x"},
        "list": [10, {"k": "v"}, [false]],
        "tint": {"r": 1, "g": 0.5, "b": 0},
        "empty": {},
        "negative": -7
    })");
    LogCapture log;
    GenericSettingsAsset::Load("Settings/Any", "root");
    // Array elements use their index as the id part, and the empty object adds neither a value nor
    // a log line.
    EXPECT_EQ(Describe(LocalSettings::instance().ToSingleDictionary()),
              (std::vector<std::string>{
                  "root.zeta Int 1",
                  "root.alpha.inner Float 2.5",
                  "root.alpha.whole Float 1", // written as 1.0, so it stays a float
                  "root.alpha.flag Bool True",
                  "root.alpha.name String x",
                  "root.list.0 Int 10",
                  "root.list.1.k String v",
                  "root.list.2.0 Bool False",
                  "root.tint.r Int 1", // colour-shaped objects are not guessed at
                  "root.tint.g Float 0.5",
                  "root.tint.b Int 0",
                  "root.negative Int -7",
              }));
    EXPECT_TRUE(log.Lines().empty());
    // An object becomes a node of its own that can be looked up, though only its children appear
    // in the dump.
    EXPECT_NE(LocalSettings::GetEntry({Keys::Type::Entry, "root.tint"}), nullptr);
}

TEST_F(GenericSettingsAssetTest, UnstorableValuesAreLoggedAndSkipped) {
    // Integers must fit 32 bits: 4294967296 is 2^32 and -2147483649 is one below the minimum,
    // while 2147483647 is the maximum and stays. 1e300 is beyond the range of a float, and a dot
    // in a key would look like a further level of the id.
    Write("Settings/Any", R"({"a": null, "b.c": 1, "": 2, "big": 4294967296, "low": -2147483649,
        "huge": 1e300, "max": 2147483647, "ok": 3})");
    LogCapture log;
    GenericSettingsAsset::Load("Settings/Any", "root");
    EXPECT_EQ(Describe(LocalSettings::instance().ToSingleDictionary()),
              (std::vector<std::string>{"root.max Int 2147483647", "root.ok Int 3"}));
    for (const char* id : {"'root.a'", "'root.b.c'", "'root.'", "'root.big'", "'root.low'", "'root.huge'"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Data asset Settings/Any: ") + id)) << id;
}

TEST_F(GenericSettingsAssetTest, UnreadableFilesAddNothing) {
    struct Case {
        const char* content; // nullptr: no file at all
        const char* logged;
    };
    for (const Case& c : {Case{nullptr, "Data asset not found"}, Case{"{\"a\": ", "Data asset is not valid JSON"},
                          Case{"[1, 2]", "Data asset Settings/Any is not a JSON object"},
                          Case{"7", "Data asset Settings/Any is not a JSON object"}}) {
        SCOPED_TRACE(c.logged);
        // The cases share one store and one file name, so both are cleared to keep an earlier case
        // from hiding a failure.
        LocalSettings::ResetForTests();
        // Removing a file that does not exist is not an error, so the first round passes through
        // here as well.
        std::filesystem::remove(Dir() / "Settings/Any.json");
        if (c.content) Write("Settings/Any", c.content);
        LogCapture log;
        GenericSettingsAsset::Load("Settings/Any", "root");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(LocalSettings::instance().ToSingleDictionary().empty());
    }
}

} // namespace
} // namespace Tarvik::CatalogueTests
