// The drawn unit: its sprites follow the colour preset and the arena's leaves colour, the
// teamless and infected looks, selection, effects and the birth-and-idle sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/visuals/VisualsTestSupport.h"
#include "battle/units/QuogVisual.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace Tarvik::BattleTests {
namespace {

// Plays matches with drawn units and reads the results off the sprites, materials, particle
// systems and the animator's current clip. The fixture starts a match in which the two sides have
// clearly different colours, this preset being the rival's, so a sprite coloured from the wrong
// side is noticed. Tests then call the visual's event methods or run frames of 0.02 s and compare
// what is shown. The last test switches the visuals off and expects the same calls to pass
// quietly.
const QuogColorPreset kRivalPreset{{0.9f, 0.2f, 0.1f, 1}, {0.95f, 0.9f, 0.3f, 1}, {0.2f, 0.05f, 0.3f, 1}};

class QuogVisualTest : public VisualsTest {
protected:
    // The presets are put on the participants before the match starts, because the first units
    // take their colours when they are created. Reproduction is then turned off on both sides, so
    // no births disturb the scene.
    GameManager* StartColouredMatch(QuogRaceID rivalRace = QuogRaceID::Spike) {
        auto human = Participant(0);
        human->quogColorPreset = {{0.2f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}};
        auto rival = Participant(1, rivalRace);
        rival->quogColorPreset = kRivalPreset;
        GameManager* match = StartMatch({human, rival});
        for (PlayerManager* player : match->PlayerManagers()) player->reproductionActive = false;
        return match;
    }
    // Returns null for a unit without drawn art, which is the case when the visuals are switched
    // off.
    static engine::Animator* Clips(const Quog& unit) {
        engine::GameObject* art = ChildNamed(unit.transform(), "Art");
        return art ? art->GetComponent<engine::Animator>() : nullptr;
    }
    // Needs a unit that has its art, since the animator is used without a check.
    static std::string Clip(const Quog& unit) { return Clips(unit)->GetCurrentStateInfo().name; }
};

TEST_F(QuogVisualTest, SpritesTakeThePresetColoursAndAccentsThePaleBodyColour) {
    StartColouredMatch();
    Quog* unit = FirstUnit(1);
    QuogVisual* visual = unit->GetVisual();
    ASSERT_TRUE(visual->hasParts());
    ExpectColor(ArtSprite(*unit, "Body")->color(), kRivalPreset.bodyColor);
    ExpectColor(ArtSprite(*unit, "Eyelid")->color(), kRivalPreset.bodyColor);
    ExpectColor(ArtSprite(*unit, "Eyes")->color(), kRivalPreset.eyeColor);
    ExpectColor(ArtSprite(*unit, "Iris")->color(), kRivalPreset.irisColor);
    // The spike kind's ring of spikes is an additional image.
    engine::SpriteRenderer* spikes = ArtSprite(*unit, "Accent Spikes");
    ASSERT_NE(spikes, nullptr);
    // The accent takes the pale form of the body colour, not the body colour itself.
    ExpectColor(spikes->color(), visual->PaleColor());
    EXPECT_EQ(ArtSprite(*FirstUnit(0), "Accent Spikes"), nullptr) << "the plain kind has no accents";

    // The body material is the creature type's, by name.
    ASSERT_NE(ArtSprite(*unit, "Body")->material(), nullptr);
    // Compares the material object and not just its look, so the unit must use the very one
    // registered under that name.
    EXPECT_EQ(ArtSprite(*unit, "Body")->material(), engine::Materials::Find("QuogBodySpike"));

    // A new preset (takeover, offspring) recolours every layer.
    visual->SetColorPreset(Side(0)->GetQuogColorPreset());
    // The other side's preset differs in every colour, so a layer that was not repainted would
    // still show the rival's.
    ExpectColor(ArtSprite(*unit, "Body")->color(), Side(0)->GetQuogColorPreset().bodyColor);
    ExpectColor(ArtSprite(*unit, "Iris")->color(), Side(0)->GetQuogColorPreset().irisColor);
}

TEST_F(QuogVisualTest, PaleColourScalesSaturationAndValue) {
    struct Case {
        engine::Color body;
        float saturation, brightness;
        engine::Color pale;
    };
    // Saturation and value are multiplied while the hue stays. Red at half saturation becomes {1,
    // 0.5, 0.5}. Green with saturation 0 becomes a grey at its old value of 0.8. Grey has no
    // saturation to scale, and its value of 0.4 times 3 is cut from 1.2 to 1, which gives white.
    // Factors of 1 must return the same colour, which checks the conversion there and back.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0.5f, 1, {1, 0.5f, 0.5f, 1}},
        {{0, 0.5f, 1, 0.3f}, 1, 0.5f, {0, 0.25f, 0.5f, 1}}, // alpha always 1
        {{0.2f, 0.8f, 0.2f, 1}, 0, 1, {0.8f, 0.8f, 0.8f, 1}},
        {{0.4f, 0.4f, 0.4f, 1}, 2, 3, {1, 1, 1, 1}},        // value clamped at 1
        {{0.5f, 0.25f, 0.5f, 1}, 1, 1, {0.5f, 0.25f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body.r << "," << c.body.g << "," << c.body.b);
        ExpectColor(QuogVisual::PaleColor(c.body, c.saturation, c.brightness), c.pale, 1e-3f);
    }
}

TEST_F(QuogVisualTest, LeavesTakeTheArenasLeavesColour) {
    StartColouredMatch();
    const engine::Color leaves{0.3f, 0.7f, 0.2f, 1};
    Arena::Instance()->m_leavesColor = leaves;
    // Spawned after the arena's colour was changed, because a unit picks the colour up when it is
    // created.
    Quog* unit = UnitAt(0, {3, 1});
    ExpectColor(unit->GetVisual()->leavesColor(), leaves);
    ExpectColor(ArtSprite(*unit, "Sprout")->color(), leaves);
    const auto* systems = unit->GetVisual()->GetEffectParticles(QuogEffectNames::ParticleEffectLeafs);
    // The lookup gives null when the effect has no particle systems at all, so this comes before
    // the list is used.
    ASSERT_NE(systems, nullptr);
    ASSERT_FALSE(systems->empty());
    for (const engine::ParticleSystem* system : *systems) {
        ExpectColor(system->startColor.a, leaves);
        ExpectColor(system->startColor.b, leaves);
    }
}

TEST_F(QuogVisualTest, UnteamedUnitSleepsInTheDisabledLook) {
    StartColouredMatch();
    Quog* unit = UnitAt(1, {3, 1});
    unit->Unteam();
    Frame();
    // Every layer is checked, since each sprite has its own material and one left out would stay
    // in colour.
    for (const char* part : {"Body", "Eyes", "Iris", "Eyelid", "Expression"}) {
        SCOPED_TRACE(part);
        ASSERT_NE(ArtSprite(*unit, part)->material(), nullptr);
        EXPECT_FLOAT_EQ(ArtSprite(*unit, part)->material()->GetFloat(engine::Material::kGrayscale), 1);
    }
    EXPECT_TRUE(ArtSprite(*unit, "Eyelid")->enabled()) << "its eyes stay shut";
    ExpectColor(ArtSprite(*unit, "Body")->color(), {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(QuogVisualTest, InfectionShowsTheInfectingSidesEyesAndAScaredFace) {
    StartColouredMatch();
    Quog* unit = FirstUnit(0);
    // The argument is the index of the infecting side, whose eye colour the unit then shows in
    // place of its own.
    unit->GetVisual()->OnInfected(1);
    Frame();
    ExpectColor(ArtSprite(*unit, "Eyes")->color(), kRivalPreset.eyeColor);
    EXPECT_EQ(unit->GetVisual()->expression(), QuogVisual::Expression::Scared);
    EXPECT_EQ(ArtSprite(*unit, "Expression")->sprite(), "Sprites/Quog/Expressions/Scared");
    EXPECT_TRUE(ArtSprite(*unit, "Eyelid")->enabled());
    EXPECT_EQ(Clip(*unit), "unit_poisoned");
    // An index without a side changes no colour.
    Quog* other = UnitAt(0, {4, 1});
    const engine::Color eyes = ArtSprite(*other, "Eyes")->color();
    // Only two sides exist, so index 7 finds none. The colour was read beforehand to show that it
    // stays as it was.
    other->GetVisual()->OnInfected(7);
    ExpectColor(ArtSprite(*other, "Eyes")->color(), eyes);
}

TEST_F(QuogVisualTest, SelectionPausesTheSequenceAndHighlightsUntilDeselected) {
    StartColouredMatch();
    Quog* unit = FirstUnit(0);
    QuogVisual* visual = unit->GetVisual();
    engine::SpriteRenderer* highlight = ArtSprite(*unit, "Highlight");
    EXPECT_FALSE(highlight->enabled());
    visual->OnSelected();
    EXPECT_EQ(Clip(*unit), "unit_select");
    // Gives the select clip 0.4 s to bring up the highlight and change the face.
    Frame(20);
    EXPECT_TRUE(highlight->enabled());
    EXPECT_NEAR(highlight->color().a, 0.9f, 1e-4f);
    EXPECT_EQ(visual->expression(), QuogVisual::Expression::Angry);
    // Paused: no idle clip while selected, however long.
    Frame(60 * 6);
    EXPECT_EQ(Clip(*unit), "unit_select");

    visual->OnDeselected();
    EXPECT_EQ(Clip(*unit), "unit_deselect");
    Frame(20);
    EXPECT_FALSE(highlight->enabled());
    EXPECT_EQ(visual->expression(), QuogVisual::Expression::Neutral);
}

// Every clip the game plays by name is in the shipped animations (the tutorial's angry unit too).
TEST_F(QuogVisualTest, EveryClipPlayedByNameExists) {
    StartColouredMatch();
    QuogVisual* visual = FirstUnit(0)->GetVisual();
    // The capture spans the whole loop, so one missing clip among them is enough to fail the check
    // at the end.
    engine::LogCapture log;
    for (const char* clip : {"unit_default", "unit_idle_1", "unit_idle_2", "unit_idle_3", "unit_idle_4", "unit_select",
                             "unit_deselect", "unit_poisoned", "unit_grow", "unit_eat", "unit_angry"}) {
        visual->PlayAnimation(clip, 0);
        Frame();
        EXPECT_EQ(Clip(*FirstUnit(0)), clip);
    }
    // Relies on the angry clip being the last in the list, as each clip may set a face of its own.
    EXPECT_EQ(visual->expression(), QuogVisual::Expression::Angry) << "the angry clip shows the angry face";
    EXPECT_FALSE(log.Contains("has no state")) << "every clip is a state of the unit's animator";
}

TEST_F(QuogVisualTest, IdleLoopWaitsFourSecondsThenAlternatesDefaultAndIdleClips) {
    StartColouredMatch();
    // Born in play, so its first frame is known.
    Quog* unit = UnitAt(0, {3, 1});
    // This is frame 1 of the unit's life, which is why the loop below starts counting at 2.
    Frame();
    ASSERT_TRUE(unit->GetVisual()->IsAnimating());
    // Clip changes as (frames since birth, clip); the sequence is followed for 40 s.
    std::vector<std::pair<int, std::string>> changes;
    std::string last = Clip(*unit);
    for (int frame = 2; frame <= 50 * 40; ++frame) {
        Frame();
        const std::string now = Clip(*unit);
        // Only changes are recorded, so the time a clip was held is the difference between two
        // neighbouring entries.
        if (now != last) changes.emplace_back(frame, now);
        last = now;
    }
    // Even when the default clip is held for its longest, 9 s, changes come at about 4, 13, 17 and
    // 26 s, so 40 s of play always holds four.
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0].second, "unit_default");
    EXPECT_NEAR(changes[0].first * engine::Time::kFixedDeltaTime, 4.0f, 0.05f);
    // The last entry is left out because the recording ends before its clip does, so its length is
    // not known.
    for (size_t i = 0; i + 1 < changes.size(); ++i) {
        const float held = static_cast<float>(changes[i + 1].first - changes[i].first) * engine::Time::kFixedDeltaTime;
        SCOPED_TRACE(changes[i].second + " held " + std::to_string(held));
        if (changes[i].second == "unit_default") {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the name begins with this prefix.
            EXPECT_EQ(changes[i + 1].second.rfind("unit_idle_", 0), 0u);
            // The clip's number is the last character of its name, turned into an integer. For
            // unit_idle_3 this gives 3.
            const int idle = changes[i + 1].second.back() - '0';
            EXPECT_TRUE(idle >= 1 && idle <= 4);
            // The tolerance of 0.05 s is two and a half frames, which allows for a change being
            // seen only at the end of a frame.
            EXPECT_GE(held, 5.0f - 0.05f);
            EXPECT_LE(held, 9.0f + 0.05f);
            EXPECT_NEAR(held, std::round(held), 0.05f) << "whole seconds";
        } else {
            EXPECT_EQ(changes[i + 1].second, "unit_default");
            EXPECT_NEAR(held, 4.0f, 0.05f);
        }
    }
}

TEST_F(QuogVisualTest, WithoutAHumanPlayerTheBirthPlaysButNoIdleClips) {
    auto first = Participant(0);
    // With this side played by the computer too, the match has no human player, and that alone is
    // what keeps the idle sequence from running.
    first->human = false;
    GameManager* match = StartMatch({first, Participant(1)});
    ASSERT_EQ(match->HumanPlayer(), nullptr);
    Quog* unit = FirstUnit(0);
    // The computer sides may cast: a grow pop may play, but it ends in stillness.
    for (int frame = 0; frame < 50 * 12; ++frame) {
        Frame();
        const std::string clip = Clip(*unit);
        // Checked on each of 600 frames, or 12 s, three times the wait after which the first
        // default clip would appear.
        ASSERT_TRUE(clip != "unit_default" && clip.rfind("unit_idle_", 0) != 0) << clip << " at frame " << frame;
    }
}

TEST_F(QuogVisualTest, EffectsKeepOrSetTheirScaleAndTurnWithTheUnitOnlyWhenAsked) {
    StartColouredMatch();
    Quog* unit = UnitAt(0, {3, 1});
    // A size of 2 and a turn of 30° make the unit's own scale and rotation visible in any effect
    // that wrongly takes them over.
    unit->SetSizeFactor(2);
    unit->transform().SetRotation(30);
    QuogVisual* visual = unit->GetVisual();
    const auto* grow = visual->GetEffectParticles(QuogEffectNames::ParticleEffectGrow);
    ASSERT_NE(grow, nullptr);
    engine::ParticleSystem* system = grow->front();
    // Both template values are read before the first play, since playing the effect changes the
    // system itself.
    const engine::Vector2 templateScale = system->transform().localScale();
    const engine::FloatRange templateRotation = system->startRotation;

    visual->PlayEffect(QuogEffectNames::ParticleEffectGrow, QuogVisual::kTemplateScale, false);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->transform().localScale(), templateScale);
    // Without the turning flag, the unit's 30° are taken off the template's start rotation.
    EXPECT_FLOAT_EQ(system->startRotation.min, templateRotation.min - 30);

    // The particles are stopped and cleared so that the second play starts from nothing.
    system->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    visual->PlayEffect(QuogEffectNames::ParticleEffectGrow, 1.5f, true);
    // The local scale has to make up for the unit's size of 2, or the effect would appear at 3
    // instead of 1.5.
    EXPECT_NEAR(system->transform().lossyScale().x, 1.5f, 1e-4f) << "its own size, not the unit's times it";
    // The rotation is worked out from the template each time. If it built on the previous play,
    // the 30° taken off above would still be missing.
    EXPECT_FLOAT_EQ(system->startRotation.min, templateRotation.min);
    EXPECT_FLOAT_EQ(system->startRotation.max, templateRotation.max);
}

TEST_F(QuogVisualTest, WithVisualsOffUnitsHaveNoPartsAndEffectsDoNothing) {
    // Has to come before the match starts, because units build their parts, or leave them out,
    // when they are created.
    BattleVisuals::SetEnabled(false);
    StartColouredMatch();
    Quog* unit = FirstUnit(0);
    QuogVisual* visual = unit->GetVisual();
    EXPECT_FALSE(visual->hasParts());
    EXPECT_EQ(ChildNamed(unit->transform(), "Art"), nullptr);
    EXPECT_EQ(visual->GetEffectParticles(QuogEffectNames::ParticleEffectGrow), nullptr);
    // With no particle system to play, this call must simply return.
    visual->PlayEffect(QuogEffectNames::ParticleEffectGrow, 1, true);
    visual->OnSelected();
    // The selected flag and the colour preset are kept even with nothing drawn, so code that asks
    // for them gets the same answers.
    EXPECT_TRUE(visual->isSelected());
    EXPECT_EQ(visual->colorPreset(), Side(0)->GetQuogColorPreset());
}

} // namespace
} // namespace Tarvik::BattleTests
