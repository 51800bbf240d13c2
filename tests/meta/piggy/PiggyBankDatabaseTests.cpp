#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/catalogues/SettingsDataFixture.h"
#include "core/settings/LocalSettings.h"
#include "meta/piggy/PiggyBankDatabase.h"

namespace Tarvik::PiggyTests {
namespace {

class PiggyBankDatabaseTest : public CatalogueTests::SettingsDataTest {
protected:
    void SetUp() override {
        SettingsDataTest::SetUp();
        RegisterPiggyCatalogues();
        Write("Settings/PiggyDatabase", R"({
            "matchesAfterTutorialToActivate": 3,
            "tiers": [
                {"tierName": "Bronze", "gainsPerBattle": 10, "associatedIAP": "piggy_a", "expirationSeconds": 60, "capacity": 200},
                {"tierName": "Silver", "gainsPerBattle": 20, "associatedIAP": "piggy_b", "expirationSeconds": 120, "capacity": 500}
            ],
            "secondsUntilExpireNotification": 30
        })");
    }
};

TEST_F(PiggyBankDatabaseTest, TheIdsAreTheTierIndexThenTheValueInLoadOrder) {
    std::vector<std::pair<std::string, std::string>> piggy;
    for (const auto& [id, value] : LoadStore().ToSingleDictionary())
        if (id.rfind("piggy.", 0) == 0) piggy.emplace_back(id, Settings::ToText(value));
    EXPECT_EQ(piggy, (std::vector<std::pair<std::string, std::string>>{
                         {"piggy.0.title", "Bronze"},
                         {"piggy.0.gainsPerBattle", "10"},
                         {"piggy.0.iap", "piggy_a"},
                         {"piggy.0.expirationSecs", "60"},
                         {"piggy.0.capacity", "200"},
                         {"piggy.1.title", "Silver"},
                         {"piggy.1.gainsPerBattle", "20"},
                         {"piggy.1.iap", "piggy_b"},
                         {"piggy.1.expirationSecs", "120"},
                         {"piggy.1.capacity", "500"},
                         {"piggy.matchesToActivate", "3"},
                         {"piggy.numTiers", "2"},
                         {"piggy.secondsToExpireNotification", "30"},
                     }));
}

TEST_F(PiggyBankDatabaseTest, ARemoteOverrideOnATierIdApplies) {
    LoadStore();
    LocalSettings::Update(PiggyTierSettings::GetCapacityKey(1), int32_t{750}, LocalSettings::UpdateMode::OnlyUpdate);
    EXPECT_EQ(LocalSettings::GetInt(PiggyTierSettings::GetCapacityKey(1)), 750);
    LocalSettings::Update(PiggyBankDatabase::GetMatchesToActivateKey(), int32_t{5}, LocalSettings::UpdateMode::OnlyUpdate);
    EXPECT_EQ(PiggyBankDatabase::MatchesToActivate(), 5);
}

} // namespace
} // namespace Tarvik::PiggyTests
