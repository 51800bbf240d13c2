// A damaged copy of one shipped battle asset in a throwaway data folder: a line names the
// asset and the field, and the loader goes on with its stated default.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "TableCases.h"
#include "battle/BattleDataSupport.h"
#include "battle/ai/AIAgent.h"
#include "battle/ai/AIAgentTemplate.h"
#include "battle/spells/SpellSettings.h"
#include "battle/units/QuogReproductionRateController.h"
#include "battle/units/QuogTemplates.h"
#include "battle/upgrades/UpgradesDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik::BattleTests {
namespace {

using Tarvik::testing::LinesNaming;
using Tarvik::testing::ShippedAsset;
using Tarvik::testing::ShippedText;
using Tests::CaseName;

using Damage = std::function<void(const TempDataDir&, const std::string& path)>;

// Damages one shipped asset per case, loads it and demands exactly one log line holding both the
// asset's path and the case's own text. A Damage writes the altered copy into the test's
// TempDataDir under the asset's own path, and loadAndCheck then loads that path and checks what
// stands in for the bad field. The fixture clears the scene, the settings store and the
// reproduction database around the cases, since these outlive a single test and would carry one
// case's result into the next.
Damage Edit(std::function<void(Json&)> edit) {
    return [edit](const TempDataDir& dir, const std::string& path) {
        Json json = ShippedAsset(path);
        edit(json);
        dir.Write(path, json);
    };
}
void Truncated(const TempDataDir& dir, const std::string& path) {
    // Half of a JSON object lacks its closing brace, so the parse itself has to fail. The raw
    // string is written because such a text cannot be held as a Json value.
    const std::string text = ShippedText(path);
    dir.WriteText(path, text.substr(0, text.size() / 2));
}

struct DamagedBattleAssetCase {
    const char* name;
    std::string path;
    Damage damage;
    std::string named;  // what the line names besides the asset
    std::function<void(const std::string& path)> loadAndCheck;
};

class DamagedBattleAssetTest : public ::testing::TestWithParam<DamagedBattleAssetCase> {
protected:
    void SetUp() override {
        ResetScene();
        QuogReproductionRateControllersDatabase::ResetForTests();
    }
    void TearDown() override {
        // The spell cases install a store through UseStoreLoadedBy; it is dropped here so that no
        // later test reads settings taken from a damaged catalogue.
        ForgetStore();
        QuogReproductionRateControllersDatabase::ResetForTests();
        ResetScene();
    }
};

TEST_P(DamagedBattleAssetTest, OneLineNamesFileAndFieldThenTheDefault) {
    const DamagedBattleAssetCase& c = GetParam();
    TempDataDir dir;
    c.damage(dir, c.path);
    // Capture starts after the damage is written and before the load, so the count below covers
    // just the loading. Zero lines would mean the damage went unreported, two that it was reported
    // twice.
    engine::LogCapture log;
    c.loadAndCheck(c.path);
    EXPECT_EQ(LinesNaming(log, c.path, c.named), 1);
}

void SpellCatalogue(const std::string& path) {
    UseStoreLoadedBy([path] { SpellsDatabase::Load(path); });
    LocalSettings::instance();
    EXPECT_TRUE(SpellSettings::GetSpellIDs().empty());
}

size_t AgentEvaluators(const std::string& path) {
    const Json* asset = engine::Resources::LoadJson(path);
    static const Json kEmpty = Json::object();
    // When LoadJson gives null, as for a truncated asset, Build gets an empty object instead: the
    // agent still exists and simply has 0 evaluators.
    engine::GameObject* go = AIAgentTemplate::Build(asset ? *asset : kEmpty, path);
    return go->GetComponent<AIAgent>()->m_decisionEvaluators.size();
}

const DamagedBattleAssetCase kDamagedBattleAssetCases[] = {
    {"empty spell catalogue", "Settings/Spells/SpellsDatabase", Edit([](Json& j) { j["allSpells"] = Json::array(); }),
     "'allSpells'", SpellCatalogue},
    {"spell catalogue of the wrong kind", "Settings/Spells/SpellsDatabase", Edit([](Json& j) { j["allSpells"] = "Grow"; }),
     "'allSpells'", SpellCatalogue},
    {"spell catalogue without its list", "Settings/Spells/SpellsDatabase", Edit([](Json& j) { j.erase("allSpells"); }),
     "'allSpells'", SpellCatalogue},
    {"truncated spell catalogue", "Settings/Spells/SpellsDatabase", Truncated, "not valid JSON", SpellCatalogue},
    {"empty upgrade list", "Settings/Upgrades/UpgradesDatabase", Edit([](Json& j) { j["upgrades"] = Json::array(); }),
     "'upgrades'",
     [](const std::string& path) {
         const Json* json = AssetJson::LoadAsset(path);
         ASSERT_NE(json, nullptr);
         EXPECT_TRUE(UpgradesDatabase::FromJson(*json, path).upgrades.empty());
     }},
    {"agent with an empty evaluator list", "AI/DefaultAIAgent", Edit([](Json& j) { j["evaluators"] = Json::array(); }),
     "\"evaluators\"", [](const std::string& path) { EXPECT_EQ(AgentEvaluators(path), 0u); }},
    {"agent with evaluators of the wrong kind", "AI/DefaultAIAgent", Edit([](Json& j) { j["evaluators"] = 12; }),
     "\"evaluators\"", [](const std::string& path) { EXPECT_EQ(AgentEvaluators(path), 0u); }},
    {"agent with thousands of evaluators", "AI/DefaultAIAgent",
     Edit([](Json& j) {
         // A copy, not a reference: the next line replaces the list this element lives in.
         const Json first = j["evaluators"][0];
         j["evaluators"] = Json::array();
         for (int i = 0; i < 5000; ++i) j["evaluators"].push_back(first);
     }),
     "\"evaluators\" list holds 5000",
     [](const std::string& path) {
         const auto start = std::chrono::steady_clock::now();
         // Of the 5000 entries 64 are built. The time limit below covers loading and building
         // together.
         EXPECT_EQ(AgentEvaluators(path), 64u);
         EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
     }},
    {"agent evaluator with thousands of sensors", "AI/DefaultAIAgent",
     Edit([](Json& j) {
         Json& sensors = j["evaluators"][0]["sensors"];
         // Copied because push_back may move the array's elements, which would leave a reference
         // dangling. The check still expects 12 evaluators: an overlong sensor list does not cost
         // its evaluator the place.
         const Json first = sensors[0];
         for (int i = 0; i < 3000; ++i) sensors.push_back(first);
     }),
     "evaluators[0].sensors holds", [](const std::string& path) { EXPECT_EQ(AgentEvaluators(path), 12u); }},
    {"truncated agent", "AI/DefaultAIAgent", Truncated, "not valid JSON", [](const std::string& path) { EXPECT_EQ(AgentEvaluators(path), 0u); }},
    {"unit with a mass past the float range", "Battle/Units/Origin", Edit([](Json& j) { j["mass"] = 1e39; }), "'mass'",
     [](const std::string&) {
         // 1e39 fits the double a JSON number is read into but exceeds the largest float, about
         // 3.4e38, so the mass falls back to 1.
         QuogTemplates::Register(QuogRaceID::Origin);
         // Said once for the asset, not once per unit built from it.
         for (int i = 0; i < 3; ++i) {
             engine::GameObject* unit = engine::Resources::Instantiate(QuogTemplates::TemplatePath(QuogRaceID::Origin));
             ASSERT_NE(unit, nullptr);
             EXPECT_EQ(unit->GetComponent<engine::Rigidbody2D>()->mass(), 1.0f);
         }
     }},
    {"reproduction curve without keys", "Settings/QuogReproductionRateControllersDatabase",
     Edit([](Json& j) { j["defaultController"]["curve"]["keys"] = Json::array(); }), "'curve.keys'",
     [](const std::string&) { QuogReproductionRateControllersDatabase::instance(); }},
};

// GoogleTest allows only letters, digits and underscores in a parameter's name, so the spaced case
// titles cannot serve as they are.
INSTANTIATE_TEST_SUITE_P(, DamagedBattleAssetTest, ::testing::ValuesIn(kDamagedBattleAssetCases), CaseName{});

} // namespace
} // namespace Tarvik::BattleTests
