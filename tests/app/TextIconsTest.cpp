// The text-icon table: a table without usable entries is named in one line, and the icons it
// does hold are registered.
#include <gtest/gtest.h>

#include "app/GameMain.h"
#include "core/catalogues/CatalogueTestSupport.h"
#include "engine/core/Log.h"

namespace Tarvik {
namespace {

using Tarvik::testing::Json;
using Tarvik::testing::LinesNaming;
using Tarvik::testing::TempDataDir;

TEST(TextIconsTest, ATableWithoutUsableIconsIsNamedOnce) {
    const Json tables[] = {
        {{"icons", Json::array()}},
        {{"icons", Json::array({{{"index", -1}, {"sprite", "UI/Icons/coin"}}, {{"index", 2}, {"sprite", ""}}})}},
    };
    for (const Json& table : tables) {
        SCOPED_TRACE(table.dump());
        TempDataDir dir;
        dir.Write("Settings/TextIcons", table);
        engine::LogCapture log;
        RegisterTextIcons();
        EXPECT_EQ(LinesNaming(log, "Settings/TextIcons", "'icons'"), 1);
    }
}

TEST(TextIconsTest, AUsableTableLogsNothing) {
    TempDataDir dir;
    dir.Write("Settings/TextIcons", {{"icons", Json::array({{{"index", 0}, {"sprite", "UI/Icons/coin"}}})}});
    engine::LogCapture log;
    RegisterTextIcons();
    EXPECT_EQ(LinesNaming(log, "Settings/TextIcons", "icons"), 0);
}

} // namespace
} // namespace Tarvik
