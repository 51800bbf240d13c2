// The spell catalogue in the store, the factory and the search screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/BattleTestSupport.h"
#include "battle/matchmaking/MatchMakingScreen.h"
#include "battle/spells/SpellSettings.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/core/Log.h"

namespace Tarvik::BattleTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class SpellModelTest : public BattleTest {};

TEST_F(SpellModelTest, TheTwelveSpellsAreFlattenedUnderTheirNames) {
    EXPECT_EQ(SpellSettings::GetSpellIDs(), engine::EnumValues<SpellID>()) << "in catalogue order";
    for (SpellID spell : engine::EnumValues<SpellID>()) {
        const std::string name = engine::EnumName(spell);
        EXPECT_FALSE(LocalSettings::GetString(SpellSettings::GetTitleKey(spell)).empty()) << name;
        EXPECT_FALSE(LocalSettings::GetString(SpellSettings::GetDescriptionKey(spell)).empty()) << name;
        EXPECT_FALSE(LocalSettings::GetString(SpellSettings::GetAnalyticsKey(spell)).empty()) << name;
        EXPECT_GT(LocalSettings::GetFloat(SpellSettings::GetAoEMofifierKey(spell)), 0) << name;
        EXPECT_EQ(SpellSettings::GetAoEMofifierKey(spell).id, "spell." + name + ".aoeModifier");
        EXPECT_EQ(SpellSettings::GetIconKey(spell, QuogRaceID::Blob).id, "spell." + name + ".icon.Blob");
    }
    // The configuration's cast radius is the catalogue's area factor.
    const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, 0, false);
    for (SpellID spell : configuration->GetSpellIds())
        EXPECT_FLOAT_EQ(configuration->GetSpellCastRadius(spell),
                        LocalSettings::GetFloat(SpellSettings::GetAoEMofifierKey(spell)));
}

TEST_F(SpellModelTest, AMalformedSpellAssetIsLoggedAndSkipped) {
    const auto settings = SpellSettings::FromJson(
        nlohmann::json{{"spellId", "Tower"},
                       {"title", "T"},
                       {"areaOfEffectModifier", "wide"},
                       {"spellImages", {{{"quogRaceId", "Blob"}, {"spellImage", "Icons/Tower"}}, {{"quogRaceId", "Nope"}}}}},
        "TestSpell");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->spellId, SpellID::Tower);
    EXPECT_FLOAT_EQ(settings->areaOfEffectModifier, 1) << "a mistyped field keeps its default";
    ASSERT_EQ(settings->spellImages.size(), 1u);
    EXPECT_EQ(settings->spellImages[0].spellImage->path, "Icons/Tower");

    LogCapture log;
    EXPECT_FALSE(SpellSettings::FromJson(nlohmann::json{{"spellId", "Fireball"}}, "Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "spellId"));
}

TEST_F(SpellModelTest, TheFactoryGivesEveryHeldSpellAnObject) {
    for (SpellID spell : engine::EnumValues<SpellID>()) {
        const auto object = SpellFactory::CreateSpell(spell);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->id(), spell);
        EXPECT_TRUE(SpellFactory::CreateSpellData(spell).has_value());
    }
    LogCapture log;
    EXPECT_EQ(SpellFactory::CreateSpell(static_cast<SpellID>(12)), nullptr);
    EXPECT_FALSE(SpellFactory::CreateSpellData(static_cast<SpellID>(-1)).has_value());
    EXPECT_EQ(log.Count("is not implemented"), 2);
}

class SearchScreenTest : public BattleTest {};

TEST_F(SearchScreenTest, TheTextCyclesItsDots) {
    EXPECT_EQ(MatchMakingScreen::SearchingText(0), "Searching.");
    EXPECT_EQ(MatchMakingScreen::SearchingText(2), "Searching...");
}

TEST_F(SearchScreenTest, TheBattleLoadsOnlyAfterTheLastCardAndThePause) {
    engine::SceneManager::Register("GameplayScene", [] {});
    meta->prepare = [] { MatchInfo::instance().playersInfos = {Participant(0), Participant(1), Participant(2)}; };
    engine::GameObject* go = engine::GameObject::Create("Search");
    engine::DontDestroyOnLoad(go); // outlives the scene change it asks for
    go->SetActive(false);
    auto* screen = go->AddComponent<MatchMakingScreen>();
    screen->m_minWaitingTime = 0.5f;
    screen->m_maxWaitingTime = 1.0f;
    screen->m_textUpdateTime = 0.1f;
    screen->m_maxTextAnimationSteps = 3;
    screen->m_waitTimeAfterAnimation = 0.5f;
    std::vector<std::pair<std::string, bool>> cards;
    screen->cardFactory = [&cards](const MatchInfo::PlayerInfo& entry, engine::GameObject*, bool outlined) {
        cards.emplace_back(entry.nickname, outlined);
    };
    go->SetActive(true);

    std::set<std::string> shown;
    float elapsed = 0;
    float lastCard = -1;
    while (!screen->battleRequested() && elapsed < 5) {
        Frame();
        elapsed += engine::Time::kFixedDeltaTime;
        for (const std::string& text : screen->m_loadingTexts) shown.insert(text);
        if (cards.size() == 3 && lastCard < 0) lastCard = elapsed;
    }
    ASSERT_TRUE(screen->battleRequested());
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0], (std::pair<std::string, bool>{"YOU", true})) << "the human's card comes at once, outlined";
    EXPECT_FALSE(cards[1].second);
    EXPECT_GE(lastCard, 0.5f);
    EXPECT_LE(lastCard, 1.1f);
    EXPECT_NEAR(elapsed - lastCard, 0.5f, 0.05f);
    EXPECT_EQ(shown, (std::set<std::string>{"Searching.", "Searching..", "Searching..."}));
    EXPECT_EQ(screen->activeAnimations(), 0);
}

} // namespace
} // namespace Tarvik::BattleTests
