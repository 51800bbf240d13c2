// Moving an object among its siblings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::Transform;

class SiblingOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        parent = GameObject::Create("Parent");
        for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name)->transform().SetParent(&parent->transform());
    }
    void TearDown() override { engine::World::Reset(); }
    std::string Order() const {
        std::string out;
        for (const Transform* t : parent->transform().children()) out += t->gameObject()->name();
        return out;
    }
    // Looks up by current position, so the same index can mean another child after a move.
    Transform& Child(int i) const { return *parent->transform().GetChild(i); }

    GameObject* parent = nullptr;
};

TEST_F(SiblingOrderTest, FirstLastAndIndexMoveOnlyTheOneChild) {
    EXPECT_EQ(Order(), "abcd");
    Child(2).SetAsFirstSibling();
    EXPECT_EQ(Order(), "cabd");
    // Child(0) is now c, moved to the front a moment ago; sent to the end, it turns cabd into
    // abdc.
    Child(0).SetAsLastSibling();
    EXPECT_EQ(Order(), "abdc");
    Child(3).SetSiblingIndex(1);
    EXPECT_EQ(Order(), "acbd");
    EXPECT_EQ(Child(1).gameObject()->name(), "c");
    EXPECT_EQ(Child(1).GetSiblingIndex(), 1);
    Child(3).SetAsLastSibling();
    EXPECT_EQ(Order(), "acbd") << "the last stays last";
}

TEST_F(SiblingOrderTest, OutOfRangeIndicesClampAndRootsAreLeftAlone) {
    // -5 is taken as 0, so b goes to the front; the 99 below is taken as the last place, turning
    // bacd into acdb.
    Child(1).SetSiblingIndex(-5);
    EXPECT_EQ(Order(), "bacd");
    Child(0).SetSiblingIndex(99);
    EXPECT_EQ(Order(), "acdb");
    Transform& root = parent->transform();
    EXPECT_EQ(root.GetSiblingIndex(), 0);
    // With no parent there are no siblings to move among: both calls leave the root's parent and
    // children as they were.
    root.SetAsLastSibling();
    root.SetSiblingIndex(3);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(parent->transform().childCount(), 4);
}

TEST_F(SiblingOrderTest, PlacesAndPosesStayWhenTheOrderChanges) {
    Child(0).SetLocalPosition({3, 4});
    Child(0).SetAsLastSibling();
    // The child that was first is looked up at its new index 3 and has kept its local position.
    EXPECT_EQ(Child(3).localPosition(), (engine::Vector2{3, 4}));
    EXPECT_EQ(Child(3).parent(), &parent->transform());
}

} // namespace
