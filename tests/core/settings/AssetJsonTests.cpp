/*
 * Runs the typed field readers of AssetJson over one JSON object with good, mistyped and missing
 * fields. A mistyped field gives the caller's default, or null for an array, and logs an error; a
 * missing field gives the default in silence. One log capture spans all the reads, and the closing
 * loop searches it for the mistakes made on the way.
 */
#include <gtest/gtest.h>

#include "core/economy/CurrencyType.h"
#include "core/settings/AssetJson.h"

using namespace Tarvik;
using Json = nlohmann::json;

TEST(AssetJsonTest, FieldsReadWithDefaultsAndLoggedMistakes) {
    const Json asset = Json::parse(R"({
        "count": 3, "big": 9999999999, "ratio": 0.5, "whole": 2, "flag": true, "name": "x",
        "hex": "#FF800080", "rgb": {"r": 1, "g": 0.5}, "badColor": "red",
        "currency": "Hard", "badCurrency": "Gold", "icon": "Icons/Star", "emptyIcon": "", "list": [1], "notList": 4
    })");
    engine::LogCapture log;
    EXPECT_EQ(AssetJson::ReadInt(asset, "count", 7, "A"), 3);
    EXPECT_EQ(AssetJson::ReadInt(asset, "missing", 7, "A"), 7);
    EXPECT_TRUE(log.Lines().empty()); // absence is silent
    // Neither value is rounded or cut to fit: 0.5 is not whole, and 9999999999 exceeds the int32
    // maximum of 2147483647.
    EXPECT_EQ(AssetJson::ReadInt(asset, "ratio", 7, "A"), 7);
    EXPECT_EQ(AssetJson::ReadInt(asset, "big", 7, "A"), 7);
    EXPECT_FLOAT_EQ(AssetJson::ReadFloat(asset, "whole", 0, "A"), 2.0f); // an integer is a fine float
    EXPECT_FLOAT_EQ(AssetJson::ReadFloat(asset, "name", 1.5f, "A"), 1.5f);
    EXPECT_TRUE(AssetJson::ReadBool(asset, "flag", false, "A"));
    EXPECT_EQ(AssetJson::ReadString(asset, "count", "d", "A"), "d");
    // The hex pairs are red, green, blue, alpha: FF is 255/255 = 1, and 80 is 128/255.
    EXPECT_EQ(AssetJson::ReadColor(asset, "hex", {}, "A"), (engine::Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    // The object leaves out blue and alpha, which read as 0 and 1.
    EXPECT_EQ(AssetJson::ReadColor(asset, "rgb", {}, "A"), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(AssetJson::ReadColor(asset, "badColor", {0, 0, 1, 1}, "A"), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(AssetJson::ReadEnum(asset, "currency", CurrencyType::Soft, "A"), CurrencyType::Hard);
    EXPECT_EQ(AssetJson::ReadEnum(asset, "badCurrency", CurrencyType::Soft, "A"), CurrencyType::Soft);
    // ASSERT stops the test on null, since the next line dereferences the result.
    ASSERT_NE(AssetJson::ReadTemplate(asset, "icon", "A"), nullptr);
    EXPECT_EQ(AssetJson::ReadTemplate(asset, "icon", "A")->path, "Icons/Star");
    EXPECT_EQ(AssetJson::ReadSprite(asset, "emptyIcon", "A"), nullptr);
    EXPECT_NE(AssetJson::ReadArray(asset, "list", "A"), nullptr);
    EXPECT_EQ(AssetJson::ReadArray(asset, "notList", "A"), nullptr);
    // Every mistake names the asset and the field.
    for (const char* field : {"ratio", "big", "name", "count", "badColor", "badCurrency", "notList"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("field '") + field + "'")) << field;
}
