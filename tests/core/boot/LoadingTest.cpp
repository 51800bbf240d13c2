#include <gtest/gtest.h>

#include "core/boot/LoadingController.h"
#include "engine/core/Time.h"

using namespace Tarvik;

TEST(LoadingTest, RelayRunsLoadActionShowsLoadingForOneSecondThenAfterLoad) {
    engine::World::Reset();
    // The loading screen as the game's scene table registers it, and an empty target.
    engine::SceneManager::Register("Loading", [] { engine::GameObject::Create("Loading")->AddComponent<Loading>(); });
    engine::SceneManager::Register("StageSelectScene", [] {});
    int loads = 0;
    float afterLoadAt = -1;
    LoadingController::Instance().SetLoadAction([&] { ++loads; });
    LoadingController::Instance().SetAfterLoadAction([&] {
        afterLoadAt = engine::Time::time();
        engine::SceneManager::LoadScene("StageSelectScene");
    });
    LoadingController::Instance().Load();
    EXPECT_EQ(loads, 1);
    auto& world = engine::World::Get();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading");
    for (int i = 0; i < 70 && afterLoadAt < 0; ++i) world.Frame(1.0f / 60.0f);
    // "Loading" starts on frame 2 (at 2/60 s) and waits a whole second of game time.
    EXPECT_GE(afterLoadAt, 2.0f / 60.0f + 1.0f - 1e-4f);
    EXPECT_LE(afterLoadAt, 3.0f / 60.0f + 1.0f + 1e-4f);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageSelectScene");
    LoadingController::Instance().SetLoadAction(nullptr);
    LoadingController::Instance().SetAfterLoadAction(nullptr);
    engine::World::Reset();
}
