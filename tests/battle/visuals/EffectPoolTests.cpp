// The pooled birth and death effects: growth of the pool, reuse after an effect ends,
// recoloured gradients built once per colour, and one-shot effects that end themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VisualsTestSupport.h"
#include "battle/spells/kinds/FogSpell.h"
#include "battle/visuals/EffectTemplates.h"
#include "battle/visuals/HaltParticleSystemAfter.h"
#include "battle/visuals/ParticleEmitterPool.h"
#include "battle/visuals/PoolLocator.h"
#include "battle/units/QuogVisual.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"

namespace Tarvik::BattleTests {
namespace {

using engine::Color;
using engine::Gradient;

// Checks the pooled effects through real matches. Most tests start a quiet match, fetch a pool
// from the locator, trigger an effect by a direct request or a unit's birth or death, and then
// watch copies move between the pool's free and used lists. Game time passes only when a test
// calls Frame, at 50 frames to a second, so effects requested without a Frame between them are all
// still playing together. The later tests turn to effects built outside the pools: the timer that
// stops them, the JSON asset they are read from and the area spells' art.
class EffectPoolTest : public VisualsTest {
protected:
    // Needs a started match, because the pool is reached through the locator of the running scene.
    ParticleEmitterPool* DeathPool() { return PoolLocator::Find()->QuogDeathEffectPool.Get(); }
    // A running effect finishes well within this.
    static void UntilEffectsEnd() { Frame(50 * 2); }
};

TEST_F(EffectPoolTest, StartsWithTenCopiesAndGrowsByFiveWhenNoneIsFree) {
    StartQuietMatch();
    ParticleEmitterPool* pool = DeathPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->FreeElements.size(), 10u);
    EXPECT_TRUE(pool->UsedElements.empty());
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    std::vector<engine::ParticleSystem*> played;
    // No frame runs inside this loop, so none of the ten can finish and be handed out twice.
    for (int i = 0; i < 10; ++i) played.push_back(pool->PlayAt(spot->transform(), {1, 0, 0, 1}));
    EXPECT_TRUE(pool->FreeElements.empty());
    // The eleventh request makes five more and takes one of them.
    engine::ParticleSystem* eleventh = pool->PlayAt(spot->transform(), {1, 0, 0, 1});
    ASSERT_NE(eleventh, nullptr);
    // A pointer already in the list would mean that the pool had taken a copy away from an effect
    // still playing.
    EXPECT_EQ(std::count(played.begin(), played.end(), eleventh), 0);
    EXPECT_EQ(pool->UsedElements.size(), 11u);
    // Ten copies plus five new ones make fifteen; eleven are in use, which leaves four.
    EXPECT_EQ(pool->FreeElements.size(), 4u);
}

TEST_F(EffectPoolTest, DeathEffectPlaysAtTheUnitInItsColourAndReturnsToThePool) {
    StartQuietMatch();
    Quog* unit = UnitAt(1, {5, 2});
    Frame();
    ParticleEmitterPool* pool = DeathPool();
    const size_t free = pool->FreeElements.size();
    // Colour and position are copied before the kill, so the checks don't depend on what remains
    // of the unit afterwards.
    const Color body = unit->GetVisual()->colorPreset().bodyColor;
    const engine::Vector2 at = unit->transform().position();
    unit->Kill();
    ASSERT_EQ(pool->UsedElements.size(), 1u);
    engine::ParticleSystem* effect = pool->UsedElements.front();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->transform().position(), at);
    ExpectColor(effect->startColor.a, body);
    Frame();
    EXPECT_EQ(pool->UsedElements.size(), 1u) << "still playing";
    UntilEffectsEnd();
    EXPECT_TRUE(pool->UsedElements.empty());
    // The count is back where it was before the kill, so the effect neither leaked a copy nor
    // added one.
    EXPECT_EQ(pool->FreeElements.size(), free);
    EXPECT_EQ(pool->FreeElements.back(), effect) << "the same copy, kept for reuse";
}

TEST_F(EffectPoolTest, EachColourBuildsOneGradientForThePool) {
    StartQuietMatch();
    ParticleEmitterPool* pool = DeathPool();
    // Later counts are relative to this one, so gradients cached before the kills don't matter.
    const size_t before = pool->cachedGradientCount();
    // Two units of one side die one after the other, then one of another side.
    Quog* a = UnitAt(1, {2, 1});
    Quog* b = UnitAt(1, {4, 1});
    Quog* c = UnitAt(0, {6, 1});
    // Presets are set from the sides, so a and b share exactly one colour and c has that of
    // another side.
    a->GetVisual()->SetColorPreset(Side(1)->GetQuogColorPreset());
    b->GetVisual()->SetColorPreset(Side(1)->GetQuogColorPreset());
    c->GetVisual()->SetColorPreset(Side(0)->GetQuogColorPreset());
    a->Kill();
    b->Kill();
    EXPECT_EQ(pool->cachedGradientCount(), before + 1);
    // Both effects are still in the used list because no frame has run since the two kills.
    EXPECT_EQ(pool->UsedElements[0]->colorOverLifetime, pool->UsedElements[1]->colorOverLifetime);
    c->Kill();
    EXPECT_EQ(pool->cachedGradientCount(), before + 2);
}

TEST_F(EffectPoolTest, RecolouringKeepsWhiteAndBlackAndTheAlphaKeys) {
    const Color player{0.2f, 0.6f, 0.9f, 1};
    // Four colour keys cover the cases: white at 0, red at 0.3, mid grey at 0.6 and black at 1.
    // Red and grey both turn into the player's colour, so a grey is not spared for lacking a hue;
    // the two ends stay as they are. Key times and the separate alpha keys must come through
    // unchanged.
    const Gradient source({{{1, 1, 1, 1}, 0}, {{1, 0, 0, 1}, 0.3f}, {{0.5f, 0.5f, 0.5f, 1}, 0.6f}, {{0, 0, 0, 1}, 1}},
                          {{1, 0}, {0.25f, 1}});
    const Gradient recoloured = ParticleEmitterPool::Recolor(source, player);
    ASSERT_EQ(recoloured.colorKeys().size(), 4u);
    const Color expected[] = {{1, 1, 1, 1}, player, player, {0, 0, 0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectColor(recoloured.colorKeys()[i].color, expected[i]);
        EXPECT_FLOAT_EQ(recoloured.colorKeys()[i].time, source.colorKeys()[i].time);
    }
    EXPECT_EQ(recoloured.alphaKeys(), source.alphaKeys());
    // The death effect's own keys are white, a colour and black.
    StartQuietMatch();
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    engine::ParticleSystem* played = DeathPool()->PlayAt(spot->transform(), player);
    ASSERT_TRUE(played->colorOverLifetime.has_value());
    const auto& keys = played->colorOverLifetime->colorKeys();
    ExpectColor(keys.front().color, {1, 1, 1, 1});
    ExpectColor(keys.back().color, {0, 0, 0, 1});
    // The middle key shows that PlayAt applies the same recolouring to the real effect, not only
    // the static function to a made-up gradient.
    ExpectColor(keys[1].color, player);
}

TEST_F(EffectPoolTest, BirthEffectPlaysForEveryNewUnit) {
    StartQuietMatch();
    ParticleEmitterPool* births = PoolLocator::Find()->QuogBirthEffectPool.Get();
    ASSERT_NE(births, nullptr);
    // Counted before the unit is made, so birth effects already playing don't upset the check.
    const size_t used = births->UsedElements.size();
    UnitAt(0, {1, 1});
    Frame();
    EXPECT_EQ(births->UsedElements.size(), used + 1);
}

TEST_F(EffectPoolTest, OneShotEffectStopsEmittingThenGoesTenSecondsLater) {
    StartQuietMatch();
    engine::GameObject* effect = EffectTemplates::Build("ParticleEffect");
    engine::ParticleSystem* system = effect->GetComponent<engine::ParticleSystem>();
    // Looping keeps the system emitting by itself, so only the timer can account for the stop.
    system->looping = true;
    system->rateOverTime = 20;
    system->Play();
    // The reference turns false once the object is destroyed, which makes it possible to ask about
    // the object after it has gone.
    engine::Ref<engine::GameObject> kept(effect);
    effect->AddComponent<HaltParticleSystemAfter>()->Setup(1);
    // With Setup(1) the stop is due at frame 50: frame 45 still emits and frame 55 doesn't.
    // Removal is due ten seconds after the stop, at about frame 550, so the object is there at
    // frame 505 and gone at 565.
    Frame(45);
    EXPECT_TRUE(system->isEmitting());
    Frame(10);
    EXPECT_FALSE(system->isEmitting());
    Frame(50 * 9);
    EXPECT_TRUE(kept);
    Frame(60);
    EXPECT_FALSE(kept);
}

// Pools build copies whenever they run dry: each copy takes the asset as read, and an asset
// whose content changed is read again.
TEST_F(EffectPoolTest, CopiesTakeTheAssetAsReadAndAChangedAssetIsReadAgain) {
    const std::filesystem::path shipped = engine::Resources::DataDir();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "effect-recipe";
    // An output stream doesn't create folders, so without this the recipe would silently not be
    // written.
    std::filesystem::create_directories(dir / "Battle/Effects");
    const auto write = [&](const char* text) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the cache is cleared and the next Build reads it.
        std::ofstream(dir / "Battle/Effects/Probe.json") << text;
        engine::Resources::ClearCache();
    };
    engine::Resources::SetDataDir(dir);
    write(R"({"duration": 2, "maxParticles": 7, "bursts": [{"time": 0.5, "count": 3}], "sortingOrder": 4, "scale": 2})");
    engine::GameObject* first = EffectTemplates::Build("Probe");
    engine::GameObject* second = EffectTemplates::Build("Probe");
    write(R"({"duration": 3, "maxParticles": 9})");
    engine::GameObject* changed = EffectTemplates::Build("Probe");
    // Restored before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise keep later tests on the temporary folder.
    engine::Resources::SetDataDir(shipped);
    engine::Resources::ClearCache();

    for (engine::GameObject* copy : {first, second}) {
        const auto* system = copy->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(system->duration, 2);
        EXPECT_EQ(system->maxParticles, 7);
        ASSERT_EQ(system->bursts.size(), 1u);
        EXPECT_EQ(system->bursts[0].count, 3);
        EXPECT_EQ(copy->GetComponent<engine::ParticleRenderer>()->sortingOrder(), 4);
        EXPECT_EQ(copy->transform().localScale().x, 2);
    }
    const auto* system = changed->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(system->duration, 3);
    EXPECT_EQ(system->maxParticles, 9);
    // The second recipe leaves out bursts, sorting order and scale, so these must be the defaults,
    // with nothing carried over from the first recipe.
    EXPECT_TRUE(system->bursts.empty());
    EXPECT_EQ(changed->GetComponent<engine::ParticleRenderer>()->sortingOrder(), 0);
    EXPECT_EQ(changed->transform().localScale().x, 1);
}

// The shipped art of the area spells: the explosion, fog and mirror effects play as they are
// made; fog emits until its stop timer ends it, faint when the human cast it.
TEST_F(EffectPoolTest, TheAreaSpellsShowTheirShippedEffects) {
    StartQuietMatch();
    EffectTemplates::RegisterAll();
    for (std::string_view name : EffectTemplates::kSpellEffects) {
        const std::string path = EffectTemplates::TemplatePath(name);
        ASSERT_TRUE(engine::Resources::HasTemplate(path)) << path;
        engine::GameObject* effect = engine::Resources::Instantiate(path);
        ASSERT_NE(effect, nullptr) << path;
        auto* system = effect->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr) << path;
        // The attract spell plays its own effect.
        EXPECT_EQ(system->isEmitting(), name != "ParticleEffectAttract") << path;
        // Among these effects only fog carries the stop timer, which is why the search further
        // down can find the cloud by that component.
        EXPECT_EQ(effect->GetComponent<HaltParticleSystemAfter>() != nullptr, name == "ParticleEffectFog") << path;
        // Removes the fog effect made here too; its timer would otherwise be counted beside the
        // cast spell's cloud.
        engine::Destroy(effect);
    }
    FogSpell fog;
    fog.Cast({}, {0, 3}, 1, true);
    Frame(30);
    const auto clouds = engine::FindObjectsOfType<HaltParticleSystemAfter>();
    ASSERT_EQ(clouds.size(), 1u);
    auto* particles = clouds[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(particles->particleCount(), 0);
    EXPECT_FLOAT_EQ(particles->startColor.a.a, fog.playerAlpha);
    // Together with the 30 frames already run, this passes the end of timeAlive even though the
    // cast drops a fraction of a frame. The object outlives its emission by ten seconds, so the
    // pointer can still be read.
    Frame(static_cast<int>(fog.timeAlive * 50));
    EXPECT_FALSE(particles->isEmitting());
}

} // namespace
} // namespace Tarvik::BattleTests
