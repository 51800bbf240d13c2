// A side's mana, casting on its selection, spawn sounds and statistics.
#include <gtest/gtest.h>

#include "battle/BattleTestSupport.h"
#include "battle/spells/SpellSettings.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/services/ServiceHooks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Tarvik::BattleTests {
namespace {

// Records its casts; accepts only units above size level `minLevel`.
struct CastLog {
    // Counts the calls, while the fields below hold the arguments of the latest one.
    int casts = 0;
    std::vector<Quog*> targets;
    engine::Vector2 centre;
    float scale = 0;
    bool isHuman = false;
};

// Shares ownership of its log with the fixture, so the test can read the log whatever happens to
// the spell object the factory made.
class RecordingSpell : public Spell {
public:
    RecordingSpell(SpellID id, std::shared_ptr<CastLog> log, int minLevel) : Spell(id), m_log(std::move(log)), m_minLevel(minLevel) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 centre, float scale, bool isHuman) override {
        ++m_log->casts;
        m_log->targets = targets;
        m_log->centre = centre;
        m_log->scale = scale;
        m_log->isHuman = isHuman;
    }
    // A minimum of 0 lets through units of level 0 and up; a minimum of 1 turns away the smallest.
    bool Validate(const Quog& quog) const override { return quog.sizeLevel() >= m_minLevel; }

private:
    std::shared_ptr<CastLog> m_log;
    int m_minLevel;
};

class PlayerTest : public BattleTest {
protected:
    std::shared_ptr<CastLog> casts = std::make_shared<CastLog>();

    // A quiet match whose Offspring spell records its casts and costs 3.
    PlayerManager* HumanWithRecordedSpell(int minLevel = 0) {
        SpellFactory::Register(SpellID::Offspring, [this, minLevel] {
            return std::make_unique<RecordingSpell>(SpellID::Offspring, casts, minLevel);
        });
        StartQuietMatch();
        PlayerManager* human = Side(0);
        human->playerConfiguration->SetSpellManaCost(SpellID::Offspring, 3);
        human->beingCastedSpell = SpellID::Offspring;
        return human;
    }
};

TEST_F(PlayerTest, ManaGrowsWithTimeWithinItsBounds) {
    GameManager* match = StartQuietMatch();
    PlayerManager* human = Side(0);
    const float start = LocalSettings::GetFloat(Keys::Game::startMana);
    EXPECT_FLOAT_EQ(human->manaPoints(), start) << "no growth during the camera's introduction";
    Frame();
    // One frame adds 0.02 / 1.4, about 0.014 points.
    EXPECT_FLOAT_EQ(human->manaPoints(), start + engine::Time::fixedDeltaTime() / 1.4f)
        << "the start mana, then one frame of growth";
    human->SetManaPoints(2);
    // 70 frames of 0.02 s make 1.4 s, enough for exactly one point.
    Frame(70);
    EXPECT_NEAR(human->manaPoints(), 3, 1e-3f) << "one point per 1.4 s";
    // Ten frames would add about 0.14 and pass 10, so the result shows the upper limit. The
    // negative value below does the same for the lower one.
    human->SetManaPoints(9.99f);
    Frame(10);
    EXPECT_FLOAT_EQ(human->manaPoints(), 10);
    human->SetManaPoints(-4);
    EXPECT_FLOAT_EQ(human->manaPoints(), 0);

    match->PauseGame(true);
    Frame(10);
    EXPECT_FLOAT_EQ(human->manaPoints(), 0) << "no growth while paused";
    match->PauseGame(false);

    // Changed while the match is running and expected to take effect at once. With the earlier 1.4
    // s, ten frames would have added about 0.14; a time of zero must stop growth instead of being
    // divided by.
    SetFloat(Keys::Game::manaGenerationTime, 0);
    Frame(10);
    EXPECT_FLOAT_EQ(human->manaPoints(), 0) << "no growth without a generation time";
}

TEST_F(PlayerTest, TheOverrideRateSpeedsOnlyTheHuman) {
    // The override is put in place before the match starts.
    meta->override = std::make_shared<MatchSettings>();
    meta->override->quogPointMultiplicationRate = 2;
    meta->override->numEnemies = 1;
    StartQuietMatch();
    Side(0)->SetManaPoints(0);
    Side(1)->SetManaPoints(0);
    // 35 frames are 0.7 s, half a point at the normal rate. The rate of 2 doubles that to a whole
    // point for side 0, while side 1 stays at 0.5.
    Frame(35);
    EXPECT_NEAR(Side(0)->manaPoints(), 1.0f, 1e-3f);
    EXPECT_NEAR(Side(1)->manaPoints(), 0.5f, 1e-3f);
}

TEST_F(PlayerTest, ACastPaysOnlyWhenItCanReachSelectedUnits) {
    PlayerManager* human = HumanWithRecordedSpell();
    Quog* a = UnitAt(0, {-3, 0.5f});
    Quog* b = UnitAt(0, {3, 0.5f});
    human->ActiveSpellQuogs = {a, b};

    // Just below the cost of 3, so the refusal comes from mana alone: the units are valid and
    // selected.
    human->SetManaPoints(2.9f);
    EXPECT_FALSE(human->CastSpell(SpellID::Offspring, {1, 2}, 1.5f));
    EXPECT_FLOAT_EQ(human->manaPoints(), 2.9f);
    EXPECT_EQ(casts->casts, 0);
    EXPECT_EQ(human->ActiveSpellQuogs.size(), 2u) << "a failed cast keeps the selection";

    int raised = 0;
    // Adds 1 for an event with the right spell and the right side and 0 for others, so the total
    // of 1 below also rules out a repeated event.
    auto token = KEventManager::EventManager::Instance().AddListener<GameEvents::SpellCasted>(
        [&raised](const GameEvents::SpellCasted& e) { raised += e.spellID == SpellID::Offspring && e.playerIndex == 0; });
    human->SetManaPoints(3);
    EXPECT_TRUE(human->CastSpell(SpellID::Offspring, {1, 2}, 1.5f));
    // The cost is 3 for the whole cast, although two units are targeted.
    EXPECT_FLOAT_EQ(human->manaPoints(), 0);
    EXPECT_EQ(casts->casts, 1);
    EXPECT_EQ(casts->targets, (std::vector<Quog*>{a, b}));
    EXPECT_EQ(casts->centre, (engine::Vector2{1, 2}));
    EXPECT_FLOAT_EQ(casts->scale, 1.5f);
    EXPECT_TRUE(casts->isHuman);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(human->ActiveSpellQuogs.empty());
    // A cast is recorded in two places: on the unit it reached, and in the side's own statistics
    // checked below.
    EXPECT_EQ(a->GetAccumulatedSpellValue(SpellID::Offspring), 1);
    EXPECT_EQ(human->SpellsUsed, 1);
    EXPECT_EQ(human->SpellUsage(), LocalSettings::GetString(SpellSettings::GetAnalyticsKey(SpellID::Offspring)) + ": 1");
    EXPECT_EQ(human->UniqueSpellsUsed(), 1);
}

TEST_F(PlayerTest, ACastOnTargetsThatAreAllGoneSpendsNothing) {
    PlayerManager* human = HumanWithRecordedSpell();
    Quog* a = UnitAt(0, {-3, 0.5f});
    Quog* b = UnitAt(0, {3, 0.5f});
    human->ActiveSpellQuogs = {a, b};
    // The selection still holds both units, in two different states: a frame has passed for a, so
    // it is destroyed, while b has been killed but still exists. The cast has to recognise both.
    a->Kill();
    Frame(); // a is destroyed
    b->Kill(); // b is dying
    // More than the cost of 3, so missing targets are the one reason left to refuse.
    human->SetManaPoints(5);
    EXPECT_FALSE(human->CastSpell(SpellID::Offspring, {0, 0}, 1));
    EXPECT_FLOAT_EQ(human->manaPoints(), 5);
    EXPECT_EQ(casts->casts, 0);
    EXPECT_EQ(human->SpellsUsed, 0);
}

TEST_F(PlayerTest, OnlyValidatedUnitsAreCastOn) {
    PlayerManager* human = HumanWithRecordedSpell(1);
    Quog* small = UnitAt(0, {-3, 0.5f});
    Quog* big = UnitAt(0, {3, 1});
    // Doubling the size lifts this unit to at least level 1, the minimum this spell was given,
    // while the other stays below it.
    big->SetSizeFactor(2);
    human->SetManaPoints(10);
    human->ActiveSpellQuogs = {small};
    EXPECT_FALSE(human->CastSpell(SpellID::Offspring, {0, 0}, 1)) << "no valid unit, nothing spent";
    EXPECT_FLOAT_EQ(human->manaPoints(), 10);
    human->ActiveSpellQuogs = {small, big};
    EXPECT_TRUE(human->CastSpell(SpellID::Offspring, {0, 0}, 1));
    // A mixed selection is filtered and not refused: the small unit is dropped and the cast goes
    // ahead at the usual price, 10 - 3 = 7.
    EXPECT_EQ(casts->targets, std::vector<Quog*>{big});
    EXPECT_FLOAT_EQ(human->manaPoints(), 7);
}

// The pitch starts at 1.4 and rises by 0.2 for a spawn that follows soon after another. A gap of
// 0.5 s keeps the run going, and one of 0.8 s starts it over.
TEST_F(PlayerTest, QuickSpawnsRiseInPitch) {
    GameManager* match = StartQuietMatch();
    match->QuogSounds = {"pop"};
    PlayerManager* human = Side(0);
    human->SpawnNewQuog({-5, 1});
    EXPECT_FLOAT_EQ(human->lastSpawnSound().pitch, 1.4f);
    Frame(25); // 0.5 s
    human->SpawnNewQuog({-4, 1});
    EXPECT_FLOAT_EQ(human->lastSpawnSound().pitch, 1.6f);
    // From 1.6, five more steps reach 2.6, so the last three spawns of this loop would go past the
    // limit without the cap.
    for (int i = 0; i < 8; ++i) human->SpawnNewQuog({-3, 1});
    EXPECT_FLOAT_EQ(human->lastSpawnSound().pitch, 2.6f) << "never above 2.6";
    Frame(40); // 0.8 s of silence
    human->SpawnNewQuog({-2, 1});
    EXPECT_FLOAT_EQ(human->lastSpawnSound().pitch, 1.4f);
    EXPECT_EQ(human->lastSpawnSound().clip, "pop");
}

TEST_F(PlayerTest, ASpawnSoundPlaysThroughTheSidesSourceAtTheSpawn) {
    // 4410 samples at 44100 Hz make a clip of 0.1 s. It is registered under the name that the
    // match's spawn sound uses.
    engine::AudioClips::Register(engine::AudioClip::FromFloat("pop", std::vector<float>(4410, 0.1f), 44100));
    GameManager* match = StartQuietMatch();
    PlayerManager* human = Side(0);
    engine::AudioSource* source = human->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject()->name(), "AudioSource");
    EXPECT_EQ(source->transform().parent(), &human->transform());
    EXPECT_EQ(match->QuogSounds, std::vector<std::string>{"pop"}) << "the battle's spawn sound";
    match->QuogSounds.clear();
    human->SpawnNewQuog({-5, 1});
    EXPECT_EQ(source->oneShotCount(), 0) << "no clips configured: silent";
    match->QuogSounds = {"pop"};
    human->SpawnNewQuog({-4, 2});
    human->SpawnNewQuog({-3, 1});
    // Two spawns in a row play two separate one-shots through the same source, which has moved to
    // the place of the latest spawn.
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FLOAT_EQ(source->pitch(), human->lastSpawnSound().pitch);
    EXPECT_EQ(source->transform().position(), (engine::Vector2{-3, 1}));
    // The clip registry is static, so the test clip is removed before other tests run.
    engine::AudioClips::Clear();
}

TEST_F(PlayerTest, EveryHumanCastEndsInAMediumImpactAndNoOtherDoes) {
    int impacts = 0;
    ServiceHooks::Installed().TriggerMediumImpact = [&impacts] { ++impacts; };
    PlayerManager* human = HumanWithRecordedSpell();
    Quog* a = UnitAt(0, {-3, 0.5f});
    human->ActiveSpellQuogs = {a};
    // One point is below the cost of 3, so this cast is refused.
    human->SetManaPoints(1);
    EXPECT_FALSE(human->CastSpell(SpellID::Offspring, {0, 0}, 1));
    EXPECT_EQ(impacts, 0) << "a refused cast";
    human->SetManaPoints(10);
    EXPECT_TRUE(human->CastSpell(SpellID::Offspring, {0, 0}, 1));
    EXPECT_EQ(impacts, 1);
    PlayerManager* computer = Side(1);
    computer->beingCastedSpell = SpellID::Offspring;
    computer->ActiveSpellQuogs = {UnitAt(1, {3, 0.5f})};
    computer->SetManaPoints(10);
    EXPECT_TRUE(computer->CastSpell(SpellID::Offspring, {0, 0}, 1));
    EXPECT_EQ(impacts, 1) << "the computer's casts are not felt";
    // The hook holds a reference to the local counter and is installed globally, so it has to go
    // before the counter does.
    ServiceHooks::Installed().TriggerMediumImpact = nullptr;
}

TEST_F(PlayerTest, EatingASidesLastUnitMarksItKilledOnce) {
    StartQuietMatch();
    Quog* eater = FirstUnit(0);
    eater->SetSizeFactor(3);
    int eaten = 0;
    auto token = KEventManager::EventManager::Instance().AddListener<GameEvents::QuogEaten>(
        [&eaten](const GameEvents::QuogEaten&) { ++eaten; });
    Quog* extra = UnitAt(1, {5, 1});
    eater->ConsumeOtherQuog(extra);
    // A side counts as killed when its last unit is eaten, not at its first loss. KillCount below
    // goes up for both units, while PlayersKilled holds the side's index once.
    EXPECT_TRUE(Side(0)->PlayersKilled.empty()) << "the side still has a unit";
    eater->ConsumeOtherQuog(FirstUnit(1));
    EXPECT_EQ(Side(0)->PlayersKilled, std::set<int>{1});
    EXPECT_EQ(Side(0)->KillCount, 2);
    EXPECT_EQ(eaten, 2) << "the human's meals are announced";
    EXPECT_EQ(CountOf(1), 0);
}

TEST_F(PlayerTest, ComputerSidesGetTheirBehaviourByIndex) {
    GameManager* match = StartMatch({Participant(0), Participant(1), Participant(2), Participant(3)});
    // Side 0 is the human and has no behaviour; the computer sides start at index 1.
    EXPECT_FALSE(Side(0)->aiBehaviour().has_value());
    EXPECT_EQ(Side(1)->aiBehaviour(), AIBehaviour::Passive);
    EXPECT_EQ(Side(2)->aiBehaviour(), AIBehaviour::Aggressive);
    EXPECT_EQ(Side(3)->aiBehaviour(), AIBehaviour::Aggressive);
    // Four sides have indexes 0 to 3, so one past the end and one before the start both give null.
    EXPECT_EQ(match->GetPlayerManager(4), nullptr);
    EXPECT_EQ(match->GetPlayerManager(-1), nullptr);
    const engine::LayerMask others = Side(0)->otherQuogsLayer();
    // A side's mask contains the layers of its three rivals but not its own, so queries made with
    // it pass over its own units.
    for (int i = 1; i < 4; ++i) EXPECT_NE(others & engine::PhysicsLayers::MaskOf(Side(i)->layer()), 0u) << i;
    EXPECT_EQ(others & engine::PhysicsLayers::MaskOf(Side(0)->layer()), 0u);
    // The layer's name ends in the side's index, which ties a unit's physics layer to its owner.
    EXPECT_EQ(FirstUnit(2)->gameObject()->layer(), engine::PhysicsLayers::NameToLayer("QuogPlayer2"));
}

} // namespace
} // namespace Tarvik::BattleTests
