#pragma once
// Helpers for the spell kind tests: sides that hold every spell for free, casting on a chosen
// set of units, and a still arena whose start units are parked out of the way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../BattleTestSupport.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "battle/spells/kinds/SpellKinds.h"
#include "battle/units/QuogPhysics.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik::BattleTests {

class SpellKindsTest : public BattleTest {
protected:
    // A quiet match of a human and one computer side, both holding every spell at no cost.
    void StartSpellMatch(QuogRaceID humanRace = QuogRaceID::Origin, QuogRaceID rivalRace = QuogRaceID::Origin) {
        StartQuietMatch(humanRace, rivalRace);
        for (PlayerManager* side : GameManager::Instance()->PlayerManagers()) HoldEverySpell(side);
        ParkStartUnits();
    }

    // Every spell with cost 0, radius 1 and the given multiplier.
    static void HoldEverySpell(PlayerManager* side, float multiplier = 1) {
        side->playerConfiguration = std::make_unique<PlayerConfiguration>();
        for (SpellID id : engine::EnumValues<SpellID>()) {
            SpellData data;
            data.castRadius = 1;
            data.multiplier = multiplier;
            side->playerConfiguration->AddSpellData(id, data);
        }
        side->SetupSpells();
    }

    // The units the match began with go to the left corner, one beside the other.
    static void ParkStartUnits() {
        float x = -18;
        for (PlayerManager* side : GameManager::Instance()->PlayerManagers())
            for (const engine::Ref<Quog>& unit : side->AliveQuogs)
                if (unit) {
                    unit->transform().SetPosition({x, 0.5f});
                    unit->SetVelocity({});
                    x += 1.5f;
                }
        Frame();
    }

    void TearDown() override {
        // Templates outlive the test: leave the effect paths building nothing, which the
        // spells treat as no art.
        for (const std::string& path : m_effectPaths) engine::Resources::RegisterTemplate(path, [] {
            return static_cast<engine::GameObject*>(nullptr);
        });
        m_effectPaths.clear();
        BattleTest::TearDown();
    }

    // An effect template for this test only; every object it builds is kept in the answer.
    using Made = std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>>;
    Made RegisterEffect(const std::string& path, std::function<void(engine::GameObject*)> dress = {}) {
        auto made = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
        engine::Resources::RegisterTemplate(path, [made, path, dress] {
            engine::GameObject* go = engine::GameObject::Create(path);
            if (dress) dress(go);
            made->emplace_back(go);
            return go;
        });
        m_effectPaths.push_back(path);
        return made;
    }

    static void NoGravity() { engine::Physics2D::SetGravity({0, 0}); }

    static bool Cast(int side, SpellID spell, const std::vector<Quog*>& units, engine::Vector2 centre,
                     float scale = 1) {
        PlayerManager* player = Side(side);
        player->ActiveSpellQuogs.clear();
        for (Quog* unit : units) player->ActiveSpellQuogs.emplace_back(unit);
        player->SetManaPoints(10);
        return player->CastSpell(spell, centre, scale);
    }

    static engine::Vector2 Velocity(const Quog* unit) { return unit->GetRigidbody()->velocity(); }
    static engine::Vector2 Position(const Quog* unit) { return unit->transform().position(); }

private:
    std::vector<std::string> m_effectPaths;
};

} // namespace Tarvik::BattleTests
