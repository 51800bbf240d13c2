/*
 * Checks how arena assets become scene objects and whether the shipped ones can be played. Most
 * tests write small JSON assets to a temporary data directory, build them through `ArenaTemplates`
 * directly or by registering and instantiating, and inspect the resulting `Arena` and its
 * colliders. Some effects wait for a frame: gravity, the ground material and the removal of
 * destroyed objects. Because one arena at a time is the shared instance, a test that builds
 * several in turn must destroy each and run a frame before the next. The last test walks the real
 * world list and probes its arenas with physics queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleDataSupport.h"
#include "battle/arena/Arena.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/GameLayers.h"
#include "battle/plants/Tree.h"
#include "battle/suddendeath/SuddenDeathController.h"
#include "core/catalogues/WorldSettings.h"
#include "core/catalogues/WorldsDatabase.h"
#include "engine/core/Time.h"

namespace Tarvik {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Physics2D;
using engine::Vector2;
using namespace BattleTests;

// Resets the state the tests share: the scene, the settings store and the resource cache. Several
// tests write different assets to the same path, such as Arenas/Test/0, so what one loaded must
// not reach the next.
class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScene();
        // Points at the shipped data, which the last test reads as it is. Tests with their own
        // assets set up a `TempDataDir` afterwards.
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        ASSERT_TRUE(RegisterGameLayers());
    }
    void TearDown() override {
        ResetScene();
        ForgetStore();
        engine::Resources::ClearCache();
    }
    // One fixed step, enough for a new arena to run for the first time and for pending
    // destructions to take effect.
    static void Frame() { engine::World::Get().Frame(engine::Time::kFixedDeltaTime); }
};

// A valid arena that tests copy and then spoil or extend. The first ground is a cup with a floor
// from y −5 to 0 and walls 2 thick up to y 10; the second is a small triangle floating inside it,
// left without a name. The four start spots are exactly the number a match needs, so losing one is
// enough to trigger an error.
Json SmallArena(const std::string& id, Vector2 gravity = {0, -9.81f}) {
    return {{"arenaId", id},
            {"gravity", {gravity.x, gravity.y}},
            {"physicsMaterial", {{"friction", 0.9}, {"bounciness", 0.1}}},
            {"leavesColor", "#FF8000"},
            {"auxBottomCamLimitThreshold", 1.5},
            {"auxTopCamLimitThreshold", -2},
            {"auxRightCamLimitThreshold", 0.5},
            {"auxLeftCamLimitThreshold", 0.25},
            {"grounds", Json::array({{{"name", "Cup"},
                                      {"points", Json::array({{-12, -5}, {12, -5}, {12, 10}, {10, 10}, {10, 0},
                                                              {-10, 0}, {-10, 10}, {-12, 10}})}},
                                     {{"points", Json::array({{-2, 5}, {2, 5}, {0, 6}})}}})},
            {"startingSpots", Json::array({{-6, 1}, {-2, 1}, {2, 1}, {6, 1}})},
            {"startingSpotsTwoPlayer", Json::array({{-6, 1}, {6, 1}})}};
}

TEST_F(ArenaTest, TemplateBuildsEveryFieldFromItsAsset) {
    TempDataDir data;
    data.Write("Battle/Arenas/Test/0", SmallArena("Test_0", {0, -4}));
    // The registered name is the asset's data path without the leading "Battle/", and it is the
    // name `Instantiate` takes.
    EXPECT_EQ(ArenaTemplates::RegisterAll(), std::vector<std::string>{"Arenas/Test/0"});
    LogCapture log;
    GameObject* object = engine::Resources::Instantiate("Arenas/Test/0");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    Arena* arena = object->GetComponent<Arena>();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(Arena::Instance(), arena);
    EXPECT_EQ(arena->ArenaID(), "Test_0");
    // The green byte 80 in hexadecimal is 128, hence 128 / 255, and a colour given without alpha
    // becomes opaque.
    EXPECT_EQ(arena->leavesColor(), (engine::Color{1, 128.0f / 255.0f, 0, 1}));
    EXPECT_FLOAT_EQ(arena->AuxiliarBottomCamLimitThreshold(), 1.5f);
    EXPECT_FLOAT_EQ(arena->AuxiliarTopCamLimitThreshold(), -2);
    EXPECT_FLOAT_EQ(arena->AuxiliarRightCamLimitThreshold(), 0.5f);
    EXPECT_FLOAT_EQ(arena->AuxiliarLeftCamLimitThreshold(), 0.25f);
    EXPECT_EQ(arena->m_colliders.size(), 2u);
    EXPECT_EQ(arena->m_allGrounds.size(), 2u);
    EXPECT_EQ(arena->m_allGroundColliders.size(), 2u);
    for (const auto& ground : arena->m_allGroundColliders) EXPECT_EQ(ground->gameObject()->layer(), GameLayers::Terrain());
    ASSERT_TRUE(arena->Spots2P().has_value());
    EXPECT_EQ(arena->Spots2P()->size(), 2u);

    // The cup alone sets these bounds, since the triangle at y 5 to 6 lies within it.
    const engine::Bounds2D bounds = arena->ComputeArenaBounds();
    EXPECT_EQ(bounds.min, (Vector2{-12, -5}));
    EXPECT_EQ(bounds.max, (Vector2{12, 10}));

    // The cup is concave: its floor and walls are solid, the bowl is not.
    const auto* cup = arena->m_allGroundColliders[0].Get();
    // The points (0, 3) and (−9, 8) lie in the bowl, inside the outline's bounding box and its
    // convex hull. They would count as solid if the collider filled in the concave shape.
    for (const auto& [point, inside] : std::vector<std::pair<Vector2, bool>>{
             {{0, -1}, true}, {{-11, 8}, true}, {{11, 8}, true}, {{0, 3}, false}, {{-9, 8}, false}, {{0, 11}, false}}) {
        EXPECT_EQ(cup->OverlapPoint(point), inside) << point.x << "," << point.y;
    }

    // Gravity and the ground material apply when the arena first runs.
    EXPECT_EQ(cup->sharedMaterial(), nullptr);
    Frame();
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -4}));
    ASSERT_NE(cup->sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(cup->friction(), 0.9f);
    EXPECT_FLOAT_EQ(cup->bounciness(), 0.1f);
    // Comparing pointers shows that the grounds share one material object, so a change to it would
    // reach both.
    EXPECT_EQ(arena->m_allGroundColliders[1]->sharedMaterial(), cup->sharedMaterial());
}

// Four plants, of which two have a usable tag. The Bush at x 0 has none and must not be found, and
// the one at x 8 has a number for a tag, which is reported under its index 3 without stopping the
// build.
TEST_F(ArenaTest, PlantsCarryTheTagTheirEntryGives) {
    TempDataDir data;
    Json arena = SmallArena("Leaves");
    arena["plants"] = Json::array({{{"kind", "Tree"}, {"position", {-6, 0}}, {"tag", "TutorialLeaf"}},
                                   {{"kind", "Bush"}, {"position", {0, 0}}},
                                   {{"kind", "Bush"}, {"position", {6, 0}}, {"tag", "TutorialLeaf"}},
                                   {{"kind", "Bush"}, {"position", {8, 0}}, {"tag", 3}}});
    data.Write("Battle/Arenas/Test/0", arena);
    LogCapture log;
    ASSERT_NE(ArenaTemplates::Build("Battle/Arenas/Test/0"), nullptr);
    const std::vector<GameObject*> leaves = engine::World::Get().FindGameObjectsWithTag("TutorialLeaf");
    ASSERT_EQ(leaves.size(), 2u);
    // The root carries it: the object that goes when the plant is eaten up.
    for (GameObject* leaf : leaves) {
        EXPECT_EQ(leaf->transform().parent()->gameObject()->name(), "Plants");
        // Holds for the Bush as well as the Tree: both kinds carry a `Tree` component somewhere
        // below their root.
        EXPECT_NE(leaf->GetComponentInChildren<Tree>(), nullptr);
    }
    EXPECT_EQ(leaves[0]->transform().position(), (Vector2{-6, 0}));
    EXPECT_EQ(leaves[1]->transform().position(), (Vector2{6, 0}));
    EXPECT_EQ(log.Count("plants[3].tag"), 1) << "a tag that is no text is logged";
}

// Covers the three forms of the setting: left out, true and false. Leaving it out must behave like
// false.
TEST_F(ArenaTest, AnArenaCarriesTheShrinkingTargetOnlyWhenItsAssetAsks) {
    TempDataDir data;
    Json shrinking = SmallArena("Shrinking");
    shrinking["shrinkingTarget"] = true;
    Json off = SmallArena("Off");
    off["shrinkingTarget"] = false;
    data.Write("Battle/Arenas/Test/0", SmallArena("Plain"));
    data.Write("Battle/Arenas/Test/1", shrinking);
    data.Write("Battle/Arenas/Test/2", off);
    ArenaTemplates::RegisterAll();
    for (const auto& [path, carries] : std::vector<std::pair<std::string, bool>>{
             {"Arenas/Test/0", false}, {"Arenas/Test/1", true}, {"Arenas/Test/2", false}}) {
        // Captured anew for each asset, so a message is blamed on the path that caused it.
        LogCapture log;
        GameObject* object = engine::Resources::Instantiate(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_TRUE(log.Lines().empty()) << path;
        EXPECT_EQ(object->GetComponent<SimpleSuddenDeathController>() != nullptr, carries) << path;
        // The arena must be gone before the next one is built, or the next would be the surplus
        // arena and be discarded. Destruction only completes in the frame.
        engine::Destroy(object);
        Frame();
    }
}

TEST_F(ArenaTest, OnlyTheFirstArenaIsKeptAndItsDestructionClearsTheInstance) {
    TempDataDir data;
    data.Write("Battle/Arenas/Test/0", SmallArena("First", {0, -3}));
    data.Write("Battle/Arenas/Test/1", SmallArena("Second", {0, -20}));
    ArenaTemplates::RegisterAll();
    GameObject* first = engine::Resources::Instantiate("Arenas/Test/0");
    GameObject* second = engine::Resources::Instantiate("Arenas/Test/1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The duplicate is destroyed during the coming frame, after which the raw pointer would
    // dangle. The `Ref` turns false instead and can be tested.
    engine::Ref<GameObject> secondRef(second);
    EXPECT_EQ(Arena::Instance()->ArenaID(), "First");
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Arena::Instance()->ArenaID(), "First");
    // The second asset asks for −20, so a gravity of −3 shows that the duplicate never applied its
    // own.
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -3})) << "the discarded arena must not set gravity";

    engine::Destroy(first);
    Frame();
    EXPECT_EQ(Arena::Instance(), nullptr);
    // A new scene's arena becomes the instance again.
    ASSERT_NE(engine::Resources::Instantiate("Arenas/Test/1"), nullptr);
    EXPECT_EQ(Arena::Instance()->ArenaID(), "Second");
}

// Assembles the hierarchy by hand, without a template, to control which objects carry a collider,
// a renderer or children.
TEST_F(ArenaTest, SpotsAreAFreshDepthFirstListAndBoundsIgnoreTransforms) {
    GameObject* root = GameObject::Create("Arena");
    GameObject* spots = GameObject::Create("Spots");
    spots->transform().SetParent(&root->transform(), false);
    auto child = [](GameObject* parent, const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    };
    GameObject* a = child(spots, "a");
    // The nested spot tells the two walks apart: depth first gives a, a1, b, while breadth first
    // would give a, b, a1. The "Spots" object itself is not in the list.
    child(a, "a1");
    child(spots, "b");
    GameObject* ground = child(root, "ground");
    ground->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {4, 0}, {4, 1}});
    ground->AddComponent<engine::PolygonRenderer>();
    // The wall has a collider but no renderer, so it counts among the colliders and the bounds but
    // not among the grounds.
    GameObject* wall = child(root, "wall");
    wall->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-3, 2}, {-2, 2}, {-2, 7}});

    Arena* arena = root->AddComponent<Arena>();
    arena->m_startingSpotsTransform = spots;
    // Called by hand once the children exist, because it gathers the shapes found in the hierarchy
    // at that moment.
    arena->CollectShapes();
    EXPECT_EQ(arena->m_colliders.size(), 2u);
    EXPECT_EQ(arena->m_allGrounds.size(), 1u);
    EXPECT_EQ(arena->m_allGroundColliders.size(), 1u);
    EXPECT_FALSE(arena->Spots2P().has_value());

    std::vector<engine::Transform*> list = arena->Spots();
    std::vector<std::string> names;
    for (auto* t : list) names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));
    // Emptying the returned list must leave the arena's spots alone, as callers may use up their
    // copy.
    list.clear();
    EXPECT_EQ(arena->Spots().size(), 3u);

    // The move by 100 must not show in the result: the bounds are the union of the colliders' raw
    // points, x from −3 to 4 and y from 0 to 7.
    root->transform().SetPosition({100, 100});
    const engine::Bounds2D bounds = arena->ComputeArenaBounds();
    EXPECT_EQ(bounds.min, (Vector2{-3, 0}));
    EXPECT_EQ(bounds.max, (Vector2{4, 7}));
}

// Separates faults that are survived from those that are not. A bad ground, spot or gravity is
// logged and skipped and the arena is still built, while an asset without terrain, or none at all,
// gives a null pointer.
TEST_F(ArenaTest, BadArenaDataIsLogged) {
    TempDataDir data;
    Json sparse = SmallArena("Sparse");
    // Two points enclose no area. The entry is reported as index 2 because `SmallArena` already
    // has two grounds.
    sparse["grounds"].push_back({{"points", Json::array({{0, 0}, {1, 1}})}});
    // One of the two entries is readable, so the arena keeps a single spot and also logs that a
    // match needs four.
    sparse["startingSpots"] = Json::array({{0, 1}, "nowhere"});
    sparse["gravity"] = "down";
    data.Write("Battle/Arenas/Bad/Sparse", sparse);
    Json bare = SmallArena("Bare");
    bare["grounds"] = Json::array();
    data.Write("Battle/Arenas/Bad/Bare", bare);

    LogCapture log;
    GameObject* object = ArenaTemplates::Build("Battle/Arenas/Bad/Sparse");
    ASSERT_NE(object, nullptr);
    Arena* arena = object->GetComponent<Arena>();
    EXPECT_EQ(arena->m_colliders.size(), 2u);
    EXPECT_EQ(arena->Spots().size(), 1u);
    // The text replaced the asset's own vector, so this value is the arena's default.
    EXPECT_EQ(arena->m_gravity, (Vector2{0, -9.81f}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'grounds[2].points' is not at least three points"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'startingSpots[1]' is not a point"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'gravity' is not a vector"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has 1 start spots; a match needs 4"));

    EXPECT_EQ(ArenaTemplates::Build("Battle/Arenas/Bad/Bare"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Arena asset Battle/Arenas/Bad/Bare has no terrain"));
    EXPECT_EQ(ArenaTemplates::Build("Battle/Arenas/Bad/Missing"), nullptr);
    // A pure mapping of names: the path needs no asset behind it.
    EXPECT_EQ(ArenaTemplates::DataPathOf("Arenas/LevelOne/2"), "Battle/Arenas/LevelOne/2");
}

// Every arena a world lists exists and is playable: enough spots, each in the open above solid
// ground, with walls on both sides so units stay in.
TEST_F(ArenaTest, EveryShippedArenaIsPlayable) {
    // Keeps the full list of registered assets, to compare with what the worlds refer to.
    const auto registered = ArenaTemplates::RegisterAll();
    UseStoreLoadedBy([] { WorldsDatabase::Load("Settings/Worlds/WorldsDatabase"); });
    const engine::LayerMask terrain = engine::PhysicsLayers::MaskOf(GameLayers::Terrain());

    // Ids must be unique across all worlds, while `shapes` starts empty for each world and so only
    // compares arenas within it.
    std::set<std::string> ids;
    int arenas = 0;
    for (WorldID world : WorldSettings::GetWorldsIds()) {
        const int count = WorldSettings::GetArenasCount(world);
        EXPECT_GE(count, 2) << engine::EnumName(world);
        std::set<std::vector<float>> shapes;
        for (int i = 0; i < count; ++i) {
            const auto path = LocalSettings::GetObjectTemplate(WorldSettings::GetArenasArenaKey(world, i));
            ASSERT_NE(path, nullptr);
            SCOPED_TRACE(path->path);
            EXPECT_NE(std::find(registered.begin(), registered.end(), path->path), registered.end());
            LogCapture log;
            GameObject* object = engine::Resources::Instantiate(path->path);
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(log.Lines().empty());
            Arena* arena = object->GetComponent<Arena>();
            ASSERT_NE(arena, nullptr);
            ++arenas;
            EXPECT_TRUE(ids.insert(arena->ArenaID()).second) << "arena ids are unique";
            EXPECT_LT(arena->m_gravity.y, 0.0f);

            const engine::Bounds2D bounds = arena->ComputeArenaBounds();
            EXPECT_GE(bounds.size().x, 30.0f);
            EXPECT_LE(bounds.size().x, 64.0f);
            // Only the heights of the first ground's first path are compared, so two arenas that
            // differ in x alone would count as the same.
            std::vector<float> outline;
            for (const auto& p : arena->m_allGroundColliders.at(0)->GetPath(0)) outline.push_back(p.y);
            EXPECT_TRUE(shapes.insert(outline).second) << "arenas of one world differ";

            const auto spots = arena->Spots();
            EXPECT_GE(spots.size(), static_cast<size_t>(ArenaTemplates::kMinStartSpots));
            for (engine::Transform* spot : spots) {
                const Vector2 p = spot->position();
                // A spot inside solid ground would start a unit embedded in the terrain, so
                // nothing may overlap the point itself.
                EXPECT_EQ(Physics2D::OverlapPoint(p, terrain), nullptr) << "spot in the open at " << p.x << "," << p.y;
                const auto down = Physics2D::Raycast(p, Vector2::Down(), 5, terrain);
                EXPECT_TRUE(down) << "ground under " << p.x;
                EXPECT_TRUE(Physics2D::Raycast(p, Vector2::Left(), 100, terrain)) << "a wall left of " << p.x;
                EXPECT_TRUE(Physics2D::Raycast(p, Vector2::Right(), 100, terrain)) << "a wall right of " << p.x;
                if (down) {
                    // Probes 0.2 below the hit to show that the surface has solid ground beneath
                    // it and isn't a bare line or a thin sliver.
                    EXPECT_NE(Physics2D::OverlapPoint(down.point + Vector2{0, -0.2f}, terrain), nullptr);
                }
            }
            // Destroyed within the loop so that the next arena can become the instance and the
            // physics queries don't hit the walls of the previous one.
            engine::Destroy(object);
            Frame();
        }
    }
    // Without this, an empty world list would skip the loops and pass unnoticed.
    EXPECT_GT(arenas, 0);
    // Listed arenas were each found among the registered ones and have distinct ids, so equal
    // totals mean the two sets match.
    EXPECT_EQ(static_cast<int>(registered.size()), arenas) << "no arena asset is left unlisted";
}

} // namespace
} // namespace Tarvik
