#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleDataSupport.h"
#include "battle/camera/ParallaxCameraFollow.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Tarvik {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace BattleTests;

// Moves its object by a set step in every Update, as the camera controller does.
class Mover : public engine::Component {
public:
    Vector2 step;

protected:
    void Update() override { transform().Translate(step); }
};

class ParallaxCameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScene(); }
    void TearDown() override { ResetScene(); }
    static void Frame() { engine::World::Get().Frame(engine::Time::kFixedDeltaTime); }
};

TEST_F(ParallaxCameraFollowTest, LayersFollowTheCamerasMotionAtTheirFactor) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({-4, 1});
    // A layer is created after the camera but moves in the same frame, so it must follow late.
    auto* mover = cameraObject->AddComponent<Mover>();

    struct Layer {
        float factor;
        Vector2 start;
        ParallaxCameraFollow* follow = nullptr;
    };
    std::vector<Layer> layers = {{0, {1, 1}}, {0.25f, {0, 0}}, {0.5f, {-3, 2}}, {1, {5, -5}}, {-0.5f, {0, 0}}};
    for (Layer& layer : layers) {
        auto* object = GameObject::Create("Layer " + std::to_string(layer.factor));
        object->transform().SetPosition(layer.start);
        layer.follow = object->AddComponent<ParallaxCameraFollow>();
        layer.follow->m_parallaxFactor = layer.factor;
    }

    // The first frame starts from where the camera stood, so nothing jumps.
    Frame();
    for (const Layer& layer : layers) EXPECT_EQ(layer.follow->transform().position(), layer.start);

    mover->step = {2, 0.5f};
    Frame();
    Frame();
    for (const Layer& layer : layers) {
        SCOPED_TRACE("factor " + std::to_string(layer.factor));
        const Vector2 expected = layer.start + Vector2{4, 1} * layer.factor;
        EXPECT_FLOAT_EQ(layer.follow->transform().position().x, expected.x);
        EXPECT_FLOAT_EQ(layer.follow->transform().position().y, expected.y);
    }

    // A camera placed elsewhere between frames carries the layers with it too.
    mover->step = {};
    cameraObject->transform().SetPosition(cameraObject->transform().position() + Vector2{-8, 0});
    Frame();
    Frame();
    for (const Layer& layer : layers)
        EXPECT_FLOAT_EQ(layer.follow->transform().position().x, layer.start.x + (4 - 8) * layer.factor);
}

TEST_F(ParallaxCameraFollowTest, WithoutACameraTheLayerStaysAndSaysSo) {
    engine::LogCapture log;
    auto* object = GameObject::Create("Sky");
    object->transform().SetPosition({1, 2});
    object->AddComponent<ParallaxCameraFollow>();
    Frame();
    EXPECT_EQ(CountAtLeast(log, engine::LogLevel::Warning), 1);

    // A camera that appears later or is destroyed never moves it.
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({10, 10});
    Frame();
    EXPECT_EQ(object->transform().position(), Vector2(1, 2));
}

TEST_F(ParallaxCameraFollowTest, ALayerStopsWhenItsCameraIsDestroyed) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    auto* object = GameObject::Create("Hills");
    object->AddComponent<ParallaxCameraFollow>()->m_parallaxFactor = 0.5f;
    Frame();
    cameraObject->transform().SetPosition({2, 0});
    Frame();
    ASSERT_EQ(object->transform().position(), Vector2(1, 0)) << "the layer follows the camera first";
    engine::Destroy(cameraObject);
    Frame();
    // A new main camera elsewhere is not the one the layer followed.
    auto* another = GameObject::Create("Main Camera");
    another->SetTag(engine::Camera::kMainCameraTag);
    another->AddComponent<engine::Camera>();
    another->transform().SetPosition({-6, 0});
    Frame();
    another->transform().SetPosition({-9, 0});
    Frame();
    EXPECT_EQ(object->transform().position(), Vector2(1, 0));
}

} // namespace
} // namespace Tarvik
