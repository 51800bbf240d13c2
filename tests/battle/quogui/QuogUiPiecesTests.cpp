// The creature UI pieces other screens reuse: the factory's cards and menu models, the short
// card, the information card, the menu model's colours and idle sequence, and the spell slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../TableCases.h"
#include "battle/BattleCatalogues.h"
#include "battle/quogui/InfoQuogCard.h"
#include "battle/quogui/QuogFactory.h"
#include "battle/quogui/QuogIcon.h"
#include "battle/quogui/QuogUITemplates.h"
#include "battle/quogui/ShortQuogCard.h"
#include "battle/quogui/SpellIcon.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using Tests::CaseName;
using Tests::TableTest;

// Builds the pieces from the shipped catalogues, settings and UI templates, so the numbers
// expected below come from real assets and change with them.
class QuogUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::Resources::ClearCache();
        RegisterBattleCatalogues();
        LocalSettings::SetLoader(LoadAllSettings);
        LocalSettings::ResetForTests();
        QuogUITemplates::RegisterAll();
    }
    void TearDown() override {
        Reset();
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::Resources::SetDataDir(m_previousDataDir);
    }
    // The frame of zero seconds lets work that waits for a frame's end finish while its objects
    // still exist, without moving any animation on. Only then is the world emptied.
    static void Reset() {
        engine::World::Get().Frame(0.0f);
        engine::World::Reset();
        engine::Prefs::DeleteAll();
    }
    // Steps one sixtieth of a second unless told otherwise; the idle test passes longer steps to
    // cover more time.
    static void Frame(float seconds = 1.0f / 60) { engine::World::Get().Frame(seconds); }
    // A parent of known size, since a model is fitted to the container it is created in. The world
    // holds the object, so a test never deletes it.
    static engine::GameObject* Container(engine::Vector2 size) {
        auto* rect = engine::ui::RectTransform::Create("Container");
        rect->SetSizeDelta(size);
        return rect->gameObject();
    }

private:
    // Taken while the fixture is constructed, before SetUp points the engine at the source data.
    std::filesystem::path m_previousDataDir = engine::Resources::DataDir();
};

// ---- factory ----

TEST_F(QuogUiTest, CardPathsNameTheRarity) {
    // A path is the card kind's folder, then the rarity's name in front of the kind's own suffix.
    // Templates are looked up by this exact text, so renaming a rarity's enumerator would break
    // the lookup.
    EXPECT_EQ(QuogFactory::SelectionCardPath(QuogRarity::Epic), "QuogCards/EpicQuogCard");
    EXPECT_EQ(QuogFactory::InfoCardPath(QuogRarity::Common), "QuogInfoCards/CommonQuogInfoCard");
    EXPECT_EQ(QuogFactory::ShortCardPath(QuogRarity::Absolute), "ShortQuogCards/AbsoluteShortQuogCard");
}

TEST_F(QuogUiTest, EveryTypeHasAModelAndEveryRarityItsCards) {
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs()) {
        SCOPED_TRACE(engine::EnumName(race));
        // The container is deliberately not square: fitting 300 by 200 has to give 200 by 200,
        // which a model that simply filled its parent would fail.
        engine::GameObject* model = QuogFactory::CreateUIQuog(race, Container({300, 200}));
        ASSERT_NE(model, nullptr);
        // Square, as large as the shorter side.
        EXPECT_EQ(model->GetComponent<engine::ui::RectTransform>()->sizeDelta(), engine::Vector2(200, 200));
    }
    for (QuogRarity rarity : engine::EnumValues<QuogRarity>()) {
        // For the short card only the registration is checked here; the information card is really
        // built.
        EXPECT_TRUE(engine::Resources::HasTemplate(QuogFactory::ShortCardPath(rarity)));
        EXPECT_NE(QuogFactory::CreateQuogInfoCard(rarity, Container({100, 100})), nullptr);
    }
}

TEST_F(QuogUiTest, AModelTakesThePresetOrElseTheHumanColours) {
    const QuogColorPreset human = QuogLoadingInfo::GetHumanColorPreset(QuogRaceID::Virus);
    // The order is body, eye, iris. The three colours differ, so a mix-up between the images would
    // show.
    const QuogColorPreset other{{0.2f, 0.4f, 0.6f, 1}, {0.9f, 0.9f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1}};
    // The first pair has no preset and expects the human's colours, the second expects its own.
    // Both pairs must have one type to share a braced list, hence the spelled-out empty optional.
    for (const auto& [preset, expected] : {std::pair{std::optional<QuogColorPreset>{}, human}, std::pair{std::optional{other}, other}}) {
        auto* icon = QuogFactory::CreateUIQuog(QuogRaceID::Virus, Container({100, 100}), preset)->GetComponent<QuogIcon>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_bodyImage->color(), expected.bodyColor);
        EXPECT_EQ(icon->m_eyeImage->color(), expected.eyeColor);
        EXPECT_EQ(icon->m_irisImage->color(), expected.irisColor);
        // The virus's spots are an accent: pale body colour.
        ASSERT_EQ(icon->m_additionalImages.size(), 1u);
        EXPECT_EQ(icon->m_additionalImages[0]->color(), icon->PaleColor(expected.bodyColor));
    }
}

TEST_F(QuogUiTest, AMissingCardTemplateIsLoggedAndSkipped) {
    // Replaces the Rare information card with a template that builds a bare object, to reach the
    // second failure: the template exists but carries no card component.
    engine::Resources::RegisterTemplate(QuogFactory::InfoCardPath(QuogRarity::Rare),
                                        [] { return engine::ui::RectTransform::Create("NoCard")->gameObject(); });
    LogCapture log;
    EXPECT_EQ(QuogFactory::CreateQuogSelectionCard(QuogRarity::Rare, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "QuogCards/RareQuogCard does not exist"));
    // The factory has to build the object before it can see that the card is missing, so it also
    // has to dispose of it.
    EXPECT_EQ(QuogFactory::CreateQuogInfoCard(QuogRarity::Rare, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds no information card"));
    // Destruction takes effect at the end of a frame; without this one the discarded object could
    // still be found.
    Frame();
    EXPECT_EQ(engine::World::Get().Find("NoCard"), nullptr);
}

// ---- short card ----

struct LevelLineCase {
    const char* name;
    // Counts from zero, and -1 stands for a type still locked.
    int level;
    // The index of the last level, not the number of levels: 9 means ten of them.
    int maxLevel;
    const char* text;
};
class LevelLineTest : public TableTest<::testing::Test, LevelLineCase> {};
TEST_P(LevelLineTest, CountsFromOne) {
    // Both numbers are shown one higher than stored, so 7 of 7 reads 8/8 and a locked -1 of 5
    // reads 0/6.
    EXPECT_EQ(ShortQuogCard::CreateLevelString(GetParam().level, GetParam().maxLevel), GetParam().text);
}
// The colour tag is never closed, so it covers the level and the total after it.
const LevelLineCase kLevelLines[] = {{"first level", 0, 9, "Level <color=#ffd647>1/10"},
                                     {"at the maximum", 7, 7, "Level <color=#ffd647>8/8"},
                                     {"locked", -1, 5, "Level <color=#ffd647>0/6"}};
// The empty first argument leaves the suite without a prefix in the test names.
INSTANTIATE_TEST_SUITE_P(, LevelLineTest, ::testing::ValuesIn(kLevelLines), CaseName{});

TEST_F(QuogUiTest, AShortCardShowsThePlayerTheTypeAndItsPower) {
    for (const bool outlined : {true, false}) {
        // With no preset given, the model on the card falls back to the human's colours.
        ShortQuogCard* card = QuogFactory::CreateQuogShortCard("RIVAL", QuogRaceID::Virus, 2, std::nullopt, outlined);
        ASSERT_NE(card, nullptr);
        // The card comes back without a parent; placing it on a screen is left to the caller.
        EXPECT_EQ(card->gameObject()->transform().parent(), nullptr);
        EXPECT_EQ(card->m_playerName->text(), "RIVAL");
        EXPECT_EQ(card->m_quogName->text(), "Virus");
        EXPECT_EQ(card->m_levelText->text(),
                  ShortQuogCard::CreateLevelString(2, QuogLoadingInfo::GetMaxLevel(QuogRaceID::Virus)));
        EXPECT_EQ(card->m_powerRating->text(),
                  "<sprite=6> " + std::to_string(QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID::Virus, 2, false).power));
        EXPECT_EQ(card->m_outline->activeSelf(), outlined);
        EXPECT_NE(card->m_quogContainer->GetComponentInChildren<QuogIcon>(), nullptr);
    }
}

// ---- information card ----

TEST_F(QuogUiTest, AnInformationCardSumsTheStatsUpToItsLevel) {
    InfoQuogCard* card = QuogFactory::CreateQuogInfoCard(QuogRarity::Rare, Container({100, 100}));
    ASSERT_NE(card, nullptr);
    // One card goes through all three levels, so each call must replace the texts of the one
    // before. The locked level -1 must give texts too.
    for (const int level : {-1, 0, 3}) {
        card->SetBattleParams(QuogRaceID::Virus, level);
        const QuogBattleSettings stats = QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID::Virus, level, false);
        EXPECT_EQ(card->m_powerText->text(), "<sprite=6> " + std::to_string(stats.power));
        EXPECT_EQ(card->m_attackText->text(), "<sprite=7> " + std::to_string(stats.attack));
        EXPECT_EQ(card->m_defenceText->text(), "<sprite=8> " + std::to_string(stats.defence));
    }
    // Virus levels 0 to 3 from its asset: 120 + 20 + 20 + the fourth level's power.
    EXPECT_GT(QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID::Virus, 3, false).power, 160);
    // Setup also fills the description, which SetBattleParams alone is not asked for above. Level
    // 0 has only its own 120 power.
    card->Setup(QuogRaceID::Virus, 0);
    EXPECT_EQ(card->m_descriptionText->text(), LocalSettings::GetString(QuogLoadingInfo::GetDescriptionKey(QuogRaceID::Virus)));
    EXPECT_EQ(card->m_powerText->text(), "<sprite=6> 120");
    // A card without stat texts fills what it has.
    card->m_attackText.Reset();
    // The reference to the attack text was just dropped, and the power must still be updated: 120
    // + 20 = 140 for levels 0 and 1.
    card->SetBattleParams(QuogRaceID::Virus, 1);
    EXPECT_EQ(card->m_powerText->text(), "<sprite=6> 140");
}

// ---- menu model ----

TEST_F(QuogUiTest, PaleColourIsTheBattlesOwn) {
    QuogIcon* icon = QuogFactory::CreateUIQuog(QuogRaceID::Origin, Container({100, 100}))->GetComponent<QuogIcon>();
    const engine::Color body{0.8f, 0.3f, 0.2f, 1};
    // The expected colour comes from the battle's function with the icon's own multipliers, so the
    // two cannot drift apart unnoticed.
    EXPECT_EQ(icon->PaleColor(body),
              QuogVisual::PaleColor(body, icon->m_saturationMultiplier, icon->m_brightnessMultiplier));
    // Without this check, multipliers that change nothing would pass the comparison above.
    EXPECT_NE(icon->PaleColor(body), body);
}

TEST_F(QuogUiTest, TheIdleSequencePlaysTheModelsClipsUntilStopped) {
    QuogIcon* icon = QuogFactory::CreateUIQuog(QuogRaceID::Origin, Container({100, 100}))->GetComponent<QuogIcon>();
    EXPECT_EQ(icon->ClipNames(),
              (std::vector<std::string>{"unit_default", "unit_idle_1", "unit_idle_2", "unit_idle_3", "unit_idle_4"}));
    // The sequence gets a frame to start in before it is expected to run.
    Frame();
    EXPECT_TRUE(icon->isAnimating());
    // Ten clips' worth of time: the sequence keeps picking clips, each from the model's list.
    std::set<std::string> played;
    // 600 steps of 0.1 make 60 seconds. The playing clip's name is sampled after each step, and
    // the set drops repeats.
    for (int i = 0; i < 600; ++i) {
        Frame(0.1f);
        played.insert(icon->m_animation->GetCurrentStateInfo().name);
    }
    // Asks for two different clips, not all five: this fixture sets no random seed, so nothing
    // more is promised about which ones come up.
    EXPECT_GE(played.size(), 2u);
    for (const std::string& clip : played) EXPECT_NE(std::find(icon->ClipNames().begin(), icon->ClipNames().end(), clip), icon->ClipNames().end()) << clip;
    // Stopping counts at once; no frame passes before the check.
    icon->StopAnimating();
    EXPECT_FALSE(icon->isAnimating());
}

TEST_F(QuogUiTest, AnEmptyClipListEndsTheIdleSequence) {
    QuogIcon* icon = QuogFactory::CreateUIQuog(QuogRaceID::Origin, Container({100, 100}))->GetComponent<QuogIcon>();
    // The empty controller is swapped in before the first frame, so the sequence already finds no
    // clips when it starts.
    icon->m_animation->SetController(std::make_shared<engine::AnimatorController>());
    Frame();
    EXPECT_TRUE(icon->ClipNames().empty());
    EXPECT_FALSE(icon->isAnimating());
    // A second frame shows that the ended sequence does not start again by itself.
    Frame();
    EXPECT_FALSE(icon->isAnimating());
}

// ---- spell slot ----

TEST_F(QuogUiTest, ASpellSlotStartsLockedAndShowsTheSpellsArtWhenUnlocked) {
    // The slot is put together by hand, with just the two children it switches between: the icon
    // with its image, and the lock.
    auto* root = engine::ui::RectTransform::Create("SpellIcon");
    auto* iconObject = engine::ui::RectTransform::Create("Icon", root)->gameObject();
    auto* image = iconObject->AddComponent<engine::ui::Image>();
    auto* lock = engine::ui::RectTransform::Create("Lock", root)->gameObject();
    auto* slot = root->gameObject()->AddComponent<SpellIcon>();
    // Both references are filled in before the first frame, because that is when the locked state
    // is shown on the objects.
    slot->m_icon = iconObject;
    slot->m_lock = lock;
    // Locked is the state from the start, before any frame; the frame below only makes it visible.
    EXPECT_TRUE(slot->locked());
    Frame();
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(iconObject->activeSelf());
    // The art is set while the slot is still locked. Unlock then swaps the two objects at once, so
    // the checks need no further frame.
    slot->SetIconForSpell(SpellID::Fog, QuogRaceID::Virus);
    slot->Unlock();
    // The sprite lands on the image of the icon object, under a path ending in the spell's name.
    EXPECT_EQ(image->sprite(), "Sprites/Spells/Fog");
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(iconObject->activeSelf());
}

} // namespace
} // namespace Tarvik
