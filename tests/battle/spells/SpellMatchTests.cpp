// A whole match in which every side keeps casting every spell on its own units, with the
// effect art present, and the same seed still plays the same match.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "SpellKindsSupport.h"
#include "TableCases.h"
#include "battle/spells/kinds/AttractSpell.h"
#include "battle/spells/kinds/ExplosionSpell.h"
#include "battle/spells/kinds/FogSpell.h"
#include "battle/spells/kinds/MirrorSpell.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/particles/ParticleSystem.h"

namespace Tarvik::BattleTests {
namespace {

// Plays a three-sided match twice from one seed and compares the two results. Play builds the
// scene afresh, gives each side the whole set of spells, then steps frames and lets each side try
// one cast every 20 frames. Accepted casts, the frame count and a final transform hash are
// gathered in one record. The test first wants at least one accepted cast for each pair of side
// and spell, then plays again and compares whole records. Settings, seed and effect templates are
// in place before the scene is built, so both runs start alike.
constexpr size_t kSides = 3;
constexpr size_t kSpells = 12;

// Equality is the defaulted one, so two runs match only if hash, accepted counts and frame count
// all agree.
struct Played {
    uint64_t hash = 0;
    std::array<std::array<int, kSpells>, kSides> accepted{};
    int frames = 0;
    bool operator==(const Played&) const = default;
};

class SpellMatchTest : public Tests::FreshRuns<SpellKindsTest> {
protected:
    void DressWithParticles() {
        for (const char* path : {ExplosionSpell::kEffect, AttractSpell::kEffect, FogSpell::kEffect, MirrorSpell::kEffect})
            RegisterEffect(path, [](engine::GameObject* go) {
                engine::GameObject* child = engine::GameObject::Create("particles");
                child->transform().SetParent(&go->transform(), false);
                child->AddComponent<engine::ParticleSystem>()->Play();
            });
    }

    Played Play(uint64_t seed) {
        const auto run = FreshRun("seed " + std::to_string(seed));
        SetFloat(Keys::Game::Quog::maximumHealthPoints, 12);
        SetInt(Keys::Game::quogsVictoryAmount, 400); // the win rules must not end it early
        // Seeded before the scene is built, so random draws made while building also belong to the
        // repeated sequence.
        engine::Random::Seed(seed);
        DressWithParticles();
        MatchInfo::instance().playersInfos = {Participant(0, QuogRaceID::Origin), Participant(1, QuogRaceID::Origin),
                                              Participant(2, QuogRaceID::Origin)};
        GameManager* match = GameplayScene::Build([] { return BuildBoxArena({}); });
        Frame();
        for (PlayerManager* side : match->PlayerManagers()) HoldEverySpell(side);

        Played played;
        constexpr float kHeadlessFrame = 1.0f / 60.0f;
        constexpr int kCastEvery = 20;
        int round = 0;
        const std::vector<SpellID> spells = engine::EnumValues<SpellID>();
        // At most 1800 frames, 30 seconds at 60 a second. A round every 20 frames makes 90 rounds,
        // so in a match of full length each spell comes up at least seven times for a side.
        while (!match->gameHasEnded() && played.frames < 60 * 30) {
            engine::World::Get().Frame(kHeadlessFrame);
            ++played.frames;
            if (played.frames % kCastEvery != 0) continue;
            for (size_t s = 0; s < kSides; ++s) {
                PlayerManager* side = Side(static_cast<int>(s));
                // The offset of 4 keeps the sides on different spells: round 0 takes entries 0, 4
                // and 8, round 5 takes 5, 9 and 1. Twelve rounds lead a side through the whole
                // list.
                const SpellID spell = spells[(static_cast<size_t>(round) + 4 * s) % kSpells];
                // Set before the units are chosen, because SpellValidatesQuog is handed only the
                // unit and not the spell.
                side->beingCastedSpell = spell;
                side->ActiveSpellQuogs.clear();
                engine::Vector2 centre;
                for (const engine::Ref<Quog>& unit : side->AliveQuogs)
                    if (unit && side->SpellValidatesQuog(*unit) && side->ActiveSpellQuogs.size() < 5) {
                        side->ActiveSpellQuogs.push_back(unit);
                        centre += unit->transform().position();
                    }
                // With no unit chosen the sum is left undivided, which avoids dividing by zero;
                // the cast is still tried with an empty list.
                if (!side->ActiveSpellQuogs.empty()) centre = centre / static_cast<float>(side->ActiveSpellQuogs.size());
                side->SetManaPoints(10);
                if (side->CastSpell(spell, centre, 1.5f)) ++played.accepted[s][static_cast<size_t>(spell)];
            }
            ++round;
        }
        for (PlayerManager* side : match->PlayerManagers()) {
            int alive = 0;
            for (const engine::Ref<Quog>& unit : side->AliveQuogs)
                if (unit) ++alive;
            EXPECT_EQ(side->QuogsCount(), alive) << "side " << side->index() << " kept its count";
        }
        played.hash = match->TransformHash();
        return played;
    }
};

TEST_F(SpellMatchTest, EverySideCastsEverySpellAndTheSameSeedPlaysTheSameMatch) {
    const Played first = Play(11);
    for (size_t s = 0; s < kSides; ++s)
        for (size_t spell = 0; spell < kSpells; ++spell)
            EXPECT_GT(first.accepted[s][spell], 0)
                << "side " << s << " never cast " << engine::EnumName(static_cast<SpellID>(spell));
    EXPECT_EQ(Play(11), first) << "hash " << std::hex << first.hash;
}

} // namespace
} // namespace Tarvik::BattleTests
