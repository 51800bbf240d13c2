/*
 * Exercises the lazily made singleton and the growing object pool inside a real World. The fixture
 * resets the World around each test, so the object counts start from zero and no instance is
 * carried over. Small subclasses count their Awake and Create calls, which shows when the base
 * classes make something new and when they reuse it.
 */
#include <gtest/gtest.h>

#include "core/util/BaseObjectPool.h"
#include "core/util/Singleton.h"
#include "engine/core/Log.h"

namespace Tarvik {
class SampleManager : public Singleton<SampleManager> {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class IntPool : public BaseObjectPool<int> {
public:
    int made = 0;

protected:
    // Returns 1, 2, 3 and so on, so an element's value also tells when it was made.
    int Create() override { return ++made; }
};
} // namespace Tarvik

using namespace Tarvik;

class SingletonPoolTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
};

TEST_F(SingletonPoolTest, SingletonMakesOneNamedPersistentObjectAndRemakesAfterDestruction) {
    SampleManager* first = SampleManager::Instance();
    EXPECT_EQ(SampleManager::Instance(), first);
    // Instance() has run twice by now, but the object woke only once.
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->gameObject()->name(), "Tarvik.SampleManager");
    EXPECT_EQ(first->gameObject()->sceneHandle(), engine::World::kPersistentScene);
    EXPECT_EQ(engine::World::Get().ObjectCount(), 1u);

    engine::Destroy(first->gameObject());
    // The check for a missing instance comes after a frame has run, which gives the destruction
    // requested above time to take effect.
    engine::World::Get().Frame(0.01f);
    EXPECT_EQ(SampleManager::Existing(), nullptr);
    SampleManager* second = SampleManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::World::Get().ObjectCount(), 1u);
}

TEST_F(SingletonPoolTest, PoolGrowsByIncrementAndReusesReturnedLast) {
    auto* pool = engine::GameObject::Create()->AddComponent<IntPool>();
    pool->Init(10, 5);
    EXPECT_EQ(pool->FreeElements.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pool->GetFreeElement(), i + 1);
    EXPECT_EQ(pool->GetFreeElement(), 11); // the eleventh makes five more
    // Elements 11 to 15 were made and 11 was handed out, which leaves four.
    EXPECT_EQ(pool->FreeElements.size(), 4u);
    EXPECT_EQ(pool->made, 15);
    pool->ReturnElement(3);
    pool->ReturnElement(99); // not handed out: still becomes free, as the pool keeps no other check
    // Eleven were in use. Returning 3 makes it ten, and 99 was never among them, so it takes
    // nothing away.
    EXPECT_EQ(pool->UsedElements.size(), 10u);
    // Older free elements come first, then the returned ones in order.
    for (int expected : {12, 13, 14, 15, 3, 99}) EXPECT_EQ(pool->GetFreeElement(), expected);
}

TEST_F(SingletonPoolTest, BasePoolCreateLogsAndGivesDefault) {
    engine::LogCapture log;
    auto* pool = engine::GameObject::Create()->AddComponent<BaseObjectPool<int>>();
    pool->Init(1, 1);
    // The base Create still yields an element, the default int 0, besides logging the error.
    EXPECT_EQ(pool->FreeElements, std::vector<int>{0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Create method not implemneted!"));
}
