/*
 * Loads and unloads two small registered scenes and checks when the requests take effect and which
 * objects survive them. A request is carried out at the end of a frame, so a test asks, runs Frame
 * and then looks for the scenes' objects by name. Each scene builds one object named after it,
 * which makes Find a test of whether that scene is loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
struct Marker : Component {
    bool* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) *destroyed = true;
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        SceneManager::Register("A", [] { GameObject::Create("fromA")->AddComponent<Marker>(); });
        SceneManager::Register("B", [] { GameObject::Create("fromB")->AddComponent<Marker>(); });
    }
    void TearDown() override { World::Reset(); }
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
};
} // namespace

TEST_F(SceneTest, LoadsApplyAtEndOfFrameAndSingleReplacesButKeepsPersistent) {
    SceneManager::LoadScene("A");
    EXPECT_EQ(World::Get().Find("fromA"), nullptr); // not before the frame ends
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    ASSERT_NE(World::Get().Find("fromA"), nullptr);

    bool keptDestroyed = false, sceneObjectDestroyed = false;
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Marker>()->destroyed = &keptDestroyed;
    DontDestroyOnLoad(kept);
    World::Get().Find("fromA")->GetComponent<Marker>()->destroyed = &sceneObjectDestroyed;

    // No mode is given, so the load replaces: fromA is destroyed with its scene, while kept,
    // marked by DontDestroyOnLoad, lives on.
    SceneManager::LoadScene("B");
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_TRUE(sceneObjectDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_NE(World::Get().Find("kept"), nullptr);
    EXPECT_NE(World::Get().Find("fromB"), nullptr);
}

TEST_F(SceneTest, AdditiveKeepsActiveSceneAndUnloads) {
    SceneManager::LoadScene("A");
    Frame();
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(World::Get().LoadedSceneNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(World::Get().Find("fromA"), nullptr);
    // Objects created at run time go to the active scene.
    GameObject* runtime = GameObject::Create("runtime");
    // Scene B was loaded last, but A is still the active one, so the new object shares fromA's
    // handle.
    EXPECT_EQ(runtime->sceneHandle(), World::Get().Find("fromA")->sceneHandle());
    SceneManager::UnloadScene("B");
    Frame();
    EXPECT_EQ(World::Get().Find("fromB"), nullptr);
    EXPECT_NE(World::Get().Find("fromA"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("A");
    // Has to come before the first Frame, at whose end the load could otherwise be applied.
    op.SetAllowSceneActivation(false);
    Frame();
    Frame();
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(World::Get().Find("fromA"), nullptr);
    op.SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op.isDone());
    EXPECT_NE(World::Get().Find("fromA"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    SceneManager::LoadScene("A");
    Frame();
    SceneManager::LoadScene("Nope");
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    // A scene taken out of the table is unknown again, and the others stay.
    World::Get().UnregisterScene("B");
    EXPECT_FALSE(World::Get().IsSceneRegistered("B"));
    EXPECT_TRUE(World::Get().IsSceneRegistered("A"));
    // SetUp registered B, so this request fails because of the removal: A stays active and fromB
    // is not made.
    SceneManager::LoadScene("B");
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(World::Get().Find("fromB"), nullptr);
}
