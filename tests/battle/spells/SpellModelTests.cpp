// The spell catalogue in the store and the factory.
#include <gtest/gtest.h>

#include "battle/BattleTestSupport.h"
#include "battle/spells/SpellSettings.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/core/Log.h"

namespace Tarvik::BattleTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Checks the spell catalogue from three sides: the flattened values in LocalSettings, the parsing
// of a single asset, and the objects the factory makes. The first test reads values through the
// keys that SpellSettings builds and compares them with the player configuration derived from
// them. The other two also feed in bad input and use a LogCapture to see that it is reported.
class SpellModelTest : public BattleTest {};

TEST_F(SpellModelTest, TheTwelveSpellsAreFlattenedUnderTheirNames) {
    EXPECT_EQ(SpellSettings::GetSpellIDs(), engine::EnumValues<SpellID>()) << "in catalogue order";
    for (SpellID spell : engine::EnumValues<SpellID>()) {
        const std::string name = engine::EnumName(spell);
        EXPECT_FALSE(LocalSettings::GetString(SpellSettings::GetTitleKey(spell)).empty()) << name;
        EXPECT_FALSE(LocalSettings::GetString(SpellSettings::GetDescriptionKey(spell)).empty()) << name;
        EXPECT_FALSE(LocalSettings::GetString(SpellSettings::GetAnalyticsKey(spell)).empty()) << name;
        EXPECT_GT(LocalSettings::GetFloat(SpellSettings::GetAoEMofifierKey(spell)), 0) << name;
        // Keys are put together from the enum name, so Grow gives spell.Grow.aoeModifier, and
        // renaming an enum value moves its keys.
        EXPECT_EQ(SpellSettings::GetAoEMofifierKey(spell).id, "spell." + name + ".aoeModifier");
        EXPECT_EQ(SpellSettings::GetIconKey(spell, QuogRaceID::Blob).id, "spell." + name + ".icon.Blob");
    }
    // The configuration's cast radius is the catalogue's area factor.
    const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, 0, false);
    // Without this an empty configuration would pass, as the loop below would compare nothing.
    ASSERT_FALSE(configuration->GetSpellIds().empty());
    for (SpellID spell : configuration->GetSpellIds())
        EXPECT_FLOAT_EQ(configuration->GetSpellCastRadius(spell),
                        LocalSettings::GetFloat(SpellSettings::GetAoEMofifierKey(spell)));
}

TEST_F(SpellModelTest, AMalformedSpellAssetIsLoggedAndSkipped) {
    // Two faults in one asset: a text where a number belongs, and a second image entry with an
    // unknown race. Each costs only its own field or entry, so the spell still loads with one
    // image.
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
    // An unknown spell id is different: there is nothing to file the asset under, so the whole
    // asset is refused with an error that names the field.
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
    // The ids run from 0 to 11, so 12 and -1 lie just outside either end. Each call must log once,
    // which makes the count of 2; the capture starts after the valid ids were tried.
    EXPECT_EQ(SpellFactory::CreateSpell(static_cast<SpellID>(12)), nullptr);
    EXPECT_FALSE(SpellFactory::CreateSpellData(static_cast<SpellID>(-1)).has_value());
    EXPECT_EQ(log.Count("is not implemented"), 2);
}

} // namespace
} // namespace Tarvik::BattleTests
