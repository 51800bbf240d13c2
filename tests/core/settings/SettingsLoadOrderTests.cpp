// The fixed load order and the loads that subsystems register into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/SettingsDataFixture.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/Log.h"

namespace Tarvik::CatalogueTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Registered loads outlive a single test, so the fixture clears the registry after each one and
// collects the calls its own loads receive.
class SettingsLoadOrderTest : public SettingsDataTest {
protected:
    void TearDown() override {
        // Registering a null load removes the one in place. The recorders capture the fixture's
        // `this`, so one left behind would point to a destroyed object when the next test loads
        // the store.
        for (std::string_view path : SettingsLoadOrder()) RegisterSettingsLoader(path, nullptr);
        SettingsDataTest::TearDown();
    }

    // A load that only notes which asset it was asked for.
    SettingsAssetLoad Recorder(std::string tag = "") {
        // The tag tells two registrations for the same path apart.
        return [this, tag](std::string_view path) { calls.push_back(tag + std::string(path)); };
    }

    // The roots in the order their first values were added.
    static std::vector<std::string> Roots() {
        // Loads the store anew on each call and folds neighbouring ids with the same root:
        // "game.a", "game.b", "offers.c" give game, offers. A root that came back later would be
        // listed twice, so interleaved loads would show.
        std::vector<std::string> roots;
        for (const auto& [id, value] : LoadStore().ToSingleDictionary()) {
            std::string root = Settings::Entry::GetRootPath(id);
            if (roots.empty() || roots.back() != root) roots.push_back(std::move(root));
        }
        return roots;
    }

    std::vector<std::string> calls;
};

TEST_F(SettingsLoadOrderTest, RegisteredLoadsRunInTheFixedOrderWhateverOrderTheyCameIn) {
    // Written out in full instead of being taken from the code under test, so that a moved, added
    // or dropped asset fails here.
    const std::vector<std::string_view> expected = {
        "Settings/GameSettings",
        "Settings/UISettings",
        "Settings/DebugSettings",
        "Settings/OfferSettings",
        "Settings/PopupSettings",
        "Settings/TransitionSettings",
        "Settings/MatchMakingSettings",
        "Settings/Spells/SpellsDatabase",
        "Settings/Upgrades/UpgradesDatabase",
        "Settings/Quogs/QuogsDatabase",
        "Settings/Worlds/WorldsDatabase",
        "Settings/Notifications/NotificationsSettings",
        "Settings/DailyMissionsSettings",
        "Settings/QPRewardsSettings",
        "Settings/GachaSettings",
        "Settings/AdsSettings",
        "Settings/InAppSettings",
        "Settings/PiggyDatabase",
        "Settings/EnergySettings",
    };
    EXPECT_EQ(SettingsLoadOrder(), expected);

    const auto& order = SettingsLoadOrder();
    // Registers back to front; if loads ran in the order of registration, `calls` would come out
    // reversed.
    for (auto path = order.rbegin(); path != order.rend(); ++path) RegisterSettingsLoader(*path, Recorder());
    LogCapture log;
    LoadStore();
    EXPECT_EQ(calls, std::vector<std::string>(order.begin(), order.end()));
    EXPECT_TRUE(log.Lines().empty()) << "registered loads stand in for the floor's own";
}

TEST_F(SettingsLoadOrderTest, AnAssetWithoutARegisteredLoadFallsBackOnTheFloorsOwnOrIsLeftOut) {
    // An empty object is enough for a root to appear: game and energy are expected below although
    // their files set nothing.
    Write("Settings/GameSettings", "{}");
    Write("Settings/OfferSettings", R"({"duration": 60})");
    Write("Settings/MatchMakingSettings", R"({"winstreakMatches": 10})");
    Write("Settings/Spells/SpellsDatabase", R"({"allSpells": []})");
    Write("Settings/Upgrades/UpgradesDatabase", R"({"upgrades": []})");
    Write("Settings/AdsSettings", R"({"a": true})");
    Write("Settings/EnergySettings", "{}");

    LogCapture log;
    auto roots = Roots();
    // Nothing above the floor registered: its assets are not read at all, not even reported.
    EXPECT_EQ(roots, (std::vector<std::string>{"game", "offers", "ads", "energy"}));
    for (const auto& line : log.Lines())
        for (const char* asset : {"MatchMakingSettings", "SpellsDatabase", "UpgradesDatabase"})
            EXPECT_EQ(line.text.find(asset), std::string::npos) << line.text;

    // A registered load replaces the plain tree; taking it back restores the tree.
    RegisterSettingsLoader("Settings/OfferSettings", Recorder());
    // The recorder adds no values, so the offers root disappears even though its file is still
    // there.
    EXPECT_EQ(Roots(), (std::vector<std::string>{"game", "ads", "energy"}));
    // One entry, because a single load of the store has run while the recorder was registered.
    EXPECT_EQ(calls, std::vector<std::string>{"Settings/OfferSettings"});
    RegisterSettingsLoader("Settings/OfferSettings", nullptr);
    EXPECT_EQ(Roots(), roots);
}

TEST_F(SettingsLoadOrderTest, ALaterRegistrationReplacesAnEarlierOneAndAPathOutsideTheOrderIsRefused) {
    RegisterSettingsLoader("Settings/MatchMakingSettings", Recorder("first "));
    RegisterSettingsLoader("Settings/MatchMakingSettings", Recorder("second "));
    LogCapture log;
    // Refused with an error and not stored, so the load further down does not call it.
    RegisterSettingsLoader("Settings/NotInTheOrder", Recorder());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/NotInTheOrder is not in the load order"));
    LoadStore();
    // The replaced load is dropped, not chained: the path is requested once and carries the second
    // tag.
    EXPECT_EQ(calls, std::vector<std::string>{"second Settings/MatchMakingSettings"});
}

} // namespace
} // namespace Tarvik::CatalogueTests
