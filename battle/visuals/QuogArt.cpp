/*
 * Assembles the drawn body of a unit: a child object with an animator and one sprite per part,
 * sized from the unit's collider and handed to QuogVisual as a set of parts. Race accents and
 * tuning factors come from one data asset, with built-in values when it is missing. The animator
 * controller is made on first use and shared by the units built here. Colliders must be on the
 * unit and effect templates registered before Build, which looks at both only while it runs.
 */
#include "battle/visuals/QuogArt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/QuogVisual.h"
#include "battle/visuals/BattleSorting.h"
#include "battle/visuals/EffectTemplates.h"
#include "core/settings/AssetJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik {
namespace {

using Json = AssetJson::Json;

// The body's centre sits 2 pixels below the canvas centre.
constexpr engine::Vector2 kCanvasPivot{0.5f, 62.0f / 128.0f};
// From the body's centre to its top, in body widths (42 of 88 pixels).
constexpr float kBodyTop = 42.0f / 88.0f;
// Both are fractions of the body's width, so the sprout grows with the unit; the sink lowers its
// foot a little below the top of the body.
constexpr float kSproutWidth = 0.42f;
constexpr float kSproutSink = 0.05f;

// Entry 0 is the face a unit starts with, and QuogVisual receives the list in this order.
const char* const kExpressionSprites[] = {"Sprites/Quog/Expressions/Neutral", "Sprites/Quog/Expressions/Happy",
                                          "Sprites/Quog/Expressions/Angry", "Sprites/Quog/Expressions/Scared",
                                          "Sprites/Quog/Expressions/Eating"};

// The collider's width; a unit without one is drawn one unit wide.
float BodyWidth(const engine::GameObject& unit) {
    for (const engine::Collider2D* collider : unit.GetComponents<engine::Collider2D>()) {
        // Triggers are passed over so that a sensing area does not set the drawn size. The first
        // solid collider of a known shape decides; a circle of radius 0.5 gives a width of 1.
        if (collider->isTrigger()) continue;
        if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider)) return 2 * circle->radius();
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(collider)) return box->size().x;
        if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(collider)) {
            const std::vector<engine::Vector2> points = polygon->points();
            // With no points there is no leftmost or rightmost one to dereference, so the search
            // moves on to the next collider.
            if (points.empty()) continue;
            const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                                      [](engine::Vector2 a, engine::Vector2 b) { return a.x < b.x; });
            // Points reaching from x = -0.4 to x = 0.6 give a width of 1.
            return hi->x - lo->x;
        }
    }
    return 1;
}

using Accent = QuogArt::Accent;

// A missing asset, accents object or race entry gives an empty list, and the unit is then drawn
// without accents.
std::vector<Accent> ReadAccents(const Json* json, QuogRaceID race) {
    std::vector<Accent> accents;
    if (!json) return accents;
    const std::string asset = QuogArt::kDataPath;
    const Json* all = AssetJson::ReadObject(*json, "accents", asset);
    if (!all) return accents;
    const Json* list = AssetJson::ReadArray(*all, engine::EnumName(race), asset + ".accents");
    if (!list) return accents;
    for (const Json& entry : *list) {
        if (!entry.is_object()) {
            AssetJson::LogBadField(asset, "accents." + engine::EnumName(race), "a list of accents");
            continue;
        }
        Accent accent;
        accent.sprite = AssetJson::ReadString(entry, "sprite", "", asset);
        const std::string place = AssetJson::ReadString(entry, "place", "behind", asset);
        if (place != "behind" && place != "over")
            AssetJson::LogBadField(asset, "accents." + engine::EnumName(race) + ".place", "\"behind\" or \"over\"");
        // Only "over" puts an accent in front of the body. An unknown word has been logged above
        // and the accent is still kept, drawn behind.
        accent.behind = place != "over";
        accent.tinted = AssetJson::ReadBool(entry, "tinted", true, asset);
        if (!accent.sprite.empty()) accents.push_back(std::move(accent));
    }
    return accents;
}

// A missing asset or field gives 1, which leaves a multiplied value unchanged.
float ReadFactor(const char* field) {
    const Json* json = AssetJson::LoadAsset(QuogArt::kDataPath);
    return json ? AssetJson::ReadFloat(*json, field, 1, QuogArt::kDataPath) : 1;
}

} // namespace

std::vector<QuogArt::Accent> QuogArt::Accents(QuogRaceID race) { return ReadAccents(AssetJson::LoadAsset(kDataPath), race); }
float QuogArt::SaturationMultiplier() { return ReadFactor("saturationMultiplier"); }
float QuogArt::BrightnessMultiplier() { return ReadFactor("brightnessMultiplier"); }

std::shared_ptr<const engine::AnimatorController> QuogArt::Controller() {
    // Kept for the life of the program, so clips changed after the first call do not reach it. It
    // is assigned only at the end, once all states and transitions are in.
    static std::shared_ptr<const engine::AnimatorController> shared;
    if (shared) return shared;
    auto controller = std::make_shared<engine::AnimatorController>();
    // A still state first: a unit shows no clip until its sequence plays one.
    controller->AddState(kStillState, nullptr);
    controller->AddStates(engine::AnimationClip::Load(kClipsPath));
    // One-off clips end in the idle bob while the idle loop runs, else in stillness.
    controller->AddParameter(QuogVisual::kIdleParameter, engine::AnimatorParameterType::Bool, 0);
    // The transitions below lead back to this state, so without its clip none are added. States
    // have to be in the controller before FindState can find them, which is why the clips are
    // loaded first.
    if (controller->FindState("unit_default") >= 0) {
        for (const char* clip : {"unit_grow", "unit_eat", "unit_deselect", "unit_angry", "unit_idle_1", "unit_idle_2",
                                 "unit_idle_3", "unit_idle_4"}) {
            if (controller->FindState(clip) < 0) continue;
            // The two conditions are opposites on one bool, so only one of the clip's two
            // transitions can apply at a time. The parameter starts at 0, which selects the still
            // state.
            const engine::AnimatorCondition idle{QuogVisual::kIdleParameter, engine::AnimatorConditionMode::If, 0};
            const engine::AnimatorCondition still{QuogVisual::kIdleParameter, engine::AnimatorConditionMode::IfNot, 0};
            controller->AddTransition({clip, "unit_default", {idle}, true, 1.0f});
            controller->AddTransition({clip, kStillState, {still}, true, 1.0f});
        }
    }
    shared = controller;
    return shared;
}

void QuogArt::Build(engine::GameObject& unit, QuogRaceID race, QuogVisual& visual) {
    const Json* json = AssetJson::LoadAsset(kDataPath);
    const std::string asset = kDataPath;
    const float width = BodyWidth(unit);
    // Most parts are drawn as squares of the whole canvas, not of the body alone. Sharing one size
    // and pivot lets them line up without an offset for each part.
    const float side = width * kCanvasPerBody;

    engine::GameObject* art = engine::GameObject::Create(kArtName);
    art->transform().SetParent(&unit.transform(), false);
    auto* animator = art->AddComponent<engine::Animator>();
    animator->SetController(Controller());

    // Sprites are made back to front: on one layer and order, creation decides, so each unit
    // draws whole in front of the units made before it.
    const auto sprite = [&](const std::string& name, const std::string& path) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&art->transform(), false);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(path);
        renderer->SetSize({side, side});
        renderer->SetPivot(kCanvasPivot);
        renderer->SetSortingLayerName(std::string(BattleSorting::kUnits));
        return renderer;
    };

    QuogVisual::Parts parts;
    parts.animation = animator;
    if (json) {
        parts.saturationMultiplier = AssetJson::ReadFloat(*json, "saturationMultiplier", 1, asset);
        parts.brightnessMultiplier = AssetJson::ReadFloat(*json, "brightnessMultiplier", 1, asset);
    }
    const float highlightScale = json ? AssetJson::ReadFloat(*json, "highlightScale", 1.2f, asset) : 1.2f;
    // The highlight is the body sprite again, enlarged around the body's centre. Being made first
    // puts it behind everything else, so what shows is the edge reaching past the body.
    parts.highlight = sprite("Highlight", "Sprites/Quog/Body");
    parts.highlight->transform().SetLocalScale({highlightScale, highlightScale});

    const std::vector<Accent> accents = ReadAccents(json, race);
    // Called once before and once after the body is made, since creation order is what places an
    // accent behind or over it. Tinted and untinted accents go into separate lists for QuogVisual.
    const auto addAccents = [&](bool behind) {
        for (const Accent& accent : accents) {
            if (accent.behind != behind) continue;
            const std::string name = accent.sprite.substr(accent.sprite.find_last_of('/') + 1);
            engine::SpriteRenderer* renderer = sprite("Accent " + name, accent.sprite);
            (accent.tinted ? parts.additionalImages : parts.untintedImages).push_back(renderer);
        }
    };
    addAccents(true);
    parts.body = sprite("Body", "Sprites/Quog/Body");
    addAccents(false);
    parts.shine = sprite("Shine", "Sprites/Quog/Shine");
    parts.eye = sprite("Eyes", "Sprites/Quog/Eyes");
    parts.iris = sprite("Iris", "Sprites/Quog/Iris");
    parts.eyeGlint = sprite("EyeGlint", "Sprites/Quog/EyeGlint");
    parts.eyelid = sprite("Eyelid", "Sprites/Quog/Eyelid");
    parts.expression = sprite("Expression", kExpressionSprites[0]);
    parts.leaves = sprite("Sprout", "Sprites/Quog/Leaves");
    // The sprout replaces the canvas size and pivot set by the helper: it is 0.42 of the body's
    // width and hangs from its own bottom centre, so it stands on the head.
    parts.leaves->SetSize({width * kSproutWidth, width * kSproutWidth});
    parts.leaves->SetPivot({0.5f, 0});
    // For a width of 1 the foot sits at 0.477 - 0.05, about 0.427 above the body's centre.
    parts.leaves->transform().SetLocalPosition({0, width * (kBodyTop - kSproutSink)});
    parts.expressionSprites.assign(std::begin(kExpressionSprites), std::end(kExpressionSprites));

    for (QuogEffectNames effect : engine::EnumValues<QuogEffectNames>()) {
        const std::string path = EffectTemplates::TemplatePath(effect);
        // Effects without a registered template are left out of the parts, so units built before
        // EffectTemplates::RegisterAll would carry none of those it registers.
        if (!engine::Resources::HasTemplate(path)) continue;
        // Leaves burst from the top of the head, about 0.477 up for a width of 1; the other
        // effects sit at the body's centre.
        const engine::Vector2 at = effect == QuogEffectNames::ParticleEffectLeafs ? engine::Vector2{0, width * kBodyTop}
                                                                                 : engine::Vector2{};
        parts.effects.push_back({effect, path, at});
    }
    visual.SetupParts(parts);
}

} // namespace Tarvik
