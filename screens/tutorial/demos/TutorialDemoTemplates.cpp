/*
 * Builds the three demonstrations and registers their builders as templates. BuildStage makes the
 * common part, which is the backdrop, ground, world view and colliders; the builder for a
 * demonstration then adds its script, fills in the unit template names and places the spawn
 * points. Two scales meet here: UI rectangles are measured in canvas units, while spawn points and
 * colliders are in world units from the centre, and CanvasUnitsPerWorldUnit converts between them.
 */
#include "screens/tutorial/demos/TutorialDemoTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLayerView.h"
#include "screens/tutorial/demos/TutoriaVictoryConditionsScript.h"
#include "screens/tutorial/demos/TutorialAnimationEatingScript.h"
#include "screens/tutorial/demos/TutorialAnimationInheritanceScript.h"
#include "screens/tutorial/demos/TutorialDemoUnits.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"

namespace Tarvik {
namespace {

using engine::ui::RectTransform;
using engine::Vector2;

constexpr engine::Color kSky{0.78f, 0.9f, 0.97f, 1};
constexpr engine::Color kGround{0.42f, 0.72f, 0.35f, 1};
// Matches the visible width: 800 canvas units at 80 to the world unit show 10 world units, 5 on
// either side. A change to kSize or kViewSize moves the view's edges but not the walls.
constexpr float kHalfWidth = 5; // world units from the centre to each wall

// The view shows kViewSize above and below the centre, so the full height covers twice that: 520 /
// (2 * 3.25) = 80 canvas units to one world unit.
float CanvasUnitsPerWorldUnit() { return TutorialDemoTemplates::kSize.y / (2 * TutorialDemoTemplates::kViewSize); }

// A plain object in world units from the demonstration's centre.
engine::GameObject* Point(const std::string& name, RectTransform* demo, Vector2 at) {
    engine::GameObject* point = engine::GameObject::Create(name);
    point->transform().SetParent(&demo->transform(), false);
    // Set after parenting, so that the position counts from the demonstration's centre and not
    // from the scene's origin.
    point->transform().SetLocalPosition(at);
    return point;
}

void AddWall(const std::string& name, RectTransform* demo, Vector2 centre, Vector2 size) {
    engine::GameObject* wall = Point(name, demo, centre);
    // The units' layer meets only itself, so a wall left on another layer would let them pass
    // through.
    wall->SetLayer(TutorialDemoUnits::kLayer);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

// The rectangle with its backdrop, ground, world view and the colliders that hold the units.
RectTransform* BuildStage(const std::string& name) {
    // Makes the unit templates available even when a stage is built without RegisterAll having
    // run.
    TutorialDemoUnits::RegisterTemplates();
    RectTransform* demo = UIBuilder::Place(name, nullptr, {0.5f, 0.5f}, {}, TutorialDemoTemplates::kSize);
    demo->SetPivot({0.5f, 0.5f});
    UIBuilder::AddImage(UIBuilder::Stretch("Sky", demo), UIStyle::kButtonSprite, kSky);
    // From the bottom of the view up to the ground's top: (-2.2 + 3.25) * 80 = 84 canvas units.
    // The painted ground therefore ends where the floor collider's top lies.
    const float groundHeight = (TutorialDemoTemplates::kGroundTop + TutorialDemoTemplates::kViewSize) * CanvasUnitsPerWorldUnit();
    RectTransform* ground = RectTransform::Create("Ground", demo);
    // Anchored along the whole bottom edge, so the zero width in the size delta below means the
    // full width of the demonstration.
    ground->SetAnchors({0, 0}, {1, 0});
    ground->SetPivot({0.5f, 0});
    ground->SetSizeDelta({0, groundHeight});
    UIBuilder::AddImage(ground, UIStyle::kButtonSprite, kGround);
    // The view is stretched over the demonstration and shares its centre.
    RectTransform* window = UIBuilder::Stretch("View", demo);
    // Created after the sky and the ground, so the units are drawn over both.
    auto* view = window->gameObject()->AddComponent<engine::ui::WorldLayerView>();
    view->SetLayerMask(engine::ui::WorldLayerView::LayerBit(TutorialDemoUnits::kLayer));
    view->SetOrthographicSize(TutorialDemoTemplates::kViewSize);

    // The collider is centred half its thickness below the ground's top: centre -2.7 and height 1
    // put its upper face at -2.2. Its width of 12 reaches one unit past the inner face of either
    // wall, which leaves no gap in the corners.
    AddWall("Floor", demo, {0, TutorialDemoTemplates::kGroundTop - 0.5f}, {2 * kHalfWidth + 2, 1});
    // Shifted outwards by half its thickness, so the inner face stands exactly at -5. The height
    // of 20 spans -10 to 10, far beyond the visible 3.25, to hold units thrown above the view;
    // there is no ceiling.
    AddWall("LeftWall", demo, {-kHalfWidth - 0.5f, 0}, {1, 20});
    AddWall("RightWall", demo, {kHalfWidth + 0.5f, 0}, {1, 20});
    return demo;
}

engine::GameObject* BuildVictoryConditions() {
    RectTransform* demo = BuildStage("VictoryConditionsDemo");
    auto* script = demo->gameObject()->AddComponent<TutoriaVictoryConditionsScript>();
    script->m_blueBoxTemplate = TutorialDemoUnits::kBlueTemplate;
    script->m_pinkBoxTemplate = TutorialDemoUnits::kPinkTemplate;
    script->m_redBoxTemplate = TutorialDemoUnits::kRedTemplate;
    script->m_battleBlueSpawn = Point("BattleBlueSpawn", demo, {-2.3f, 0});
    script->m_battlePinkSpawn = Point("BattlePinkSpawn", demo, {0.3f, -1.4f});
    script->m_battleRedSpawn = Point("BattleRedSpawn", demo, {1.4f, -1.4f});
    script->m_reproductorBlueSpawn = Point("ReproductorBlueSpawn", demo, {3.4f, -1.5f});
    script->m_winWithNumbersSpawn = Point("WinWithNumbersSpawn", demo, {3.4f, -0.6f});
    const float scale = CanvasUnitsPerWorldUnit();
    // Place works in canvas units, unlike Point, so the world position is scaled: (3.2, 2.2)
    // becomes (256, 176) from the centre.
    RectTransform* label = UIBuilder::Place("X300", demo, {0.5f, 0.5f}, {3.2f * scale, 2.2f * scale}, {240, 90});
    label->SetPivot({0.5f, 0.5f});
    UIBuilder::AddText(label, "x300", UIStyle::kHeadingSize, engine::ui::TextAnchor::MiddleCenter);
    // The label starts hidden; the script is handed its object below.
    label->gameObject()->SetActive(false);
    script->m_X300Text = label->gameObject();
    return demo->gameObject();
}

engine::GameObject* BuildEating() {
    RectTransform* demo = BuildStage("EatingDemo");
    auto* script = demo->gameObject()->AddComponent<TutorialAnimationEatingScript>();
    script->m_blueBoxTemplate = TutorialDemoUnits::kBlueTemplate;
    script->m_pinkBoxTemplate = TutorialDemoUnits::kPinkTemplate;
    script->m_blueSpawn = Point("BlueSpawn", demo, {-1.6f, -1});
    script->m_pinkSpawn = Point("PinkSpawn", demo, {1.4f, -1});
    return demo->gameObject();
}

engine::GameObject* BuildInheritance() {
    RectTransform* demo = BuildStage("InheritanceDemo");
    auto* script = demo->gameObject()->AddComponent<TutorialAnimationInheritanceScript>();
    // Loop spawns from these fields in its first step, so they have to be filled before Start
    // runs.
    script->m_blueBoxTemplate = TutorialDemoUnits::kBlueTemplate;
    script->m_blueSpawn = Point("BlueSpawn", demo, {0, -1.2f});
    return demo->gameObject();
}

} // namespace

void TutorialDemoTemplates::RegisterAll() {
    TutorialDemoUnits::RegisterTemplates();
    // The function itself is registered, not a finished object, so the template can be built anew
    // for each popup.
    engine::Resources::RegisterTemplate(kVictoryConditions, BuildVictoryConditions);
    engine::Resources::RegisterTemplate(kEating, BuildEating);
    engine::Resources::RegisterTemplate(kInheritance, BuildInheritance);
}

} // namespace Tarvik
