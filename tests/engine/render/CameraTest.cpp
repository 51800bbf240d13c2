/*
 * Checks how the camera maps between screen pixels and world units, and which camera counts as the
 * main one. The first test resizes the display, sets size, position and rotation, then compares
 * both directions with known points and with each other. The second removes the tag and then
 * disables the fixture's camera to see the choice move on.
 */
#include "RenderTestSupport.h"

using engine::Vector2;

namespace {
void ExpectNear(Vector2 a, Vector2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
} // namespace

class CameraTest : public render_test::HeadlessRenderTest {};

TEST_F(CameraTest, ScreenAndWorldRoundTripAcrossResizes) {
    struct Case {
        int width, height;
        float size;
        Vector2 position;
        float rotation;
        Vector2 screen;     // a screen point
        Vector2 world;      // where it lands
    };
    // Half the visible height is the size, half the width is size times aspect. In the fourth row
    // that is 5 * 0.5 = 2.5, so the right edge lies at 3 + 2.5 = 5.5.
    const std::vector<Case> cases = {
        {100, 200, 5, {0, 0}, 0, {50, 100}, {0, 0}},    // the centre is the camera's position
        {100, 200, 5, {0, 0}, 0, {50, 200}, {0, 5}},    // the top edge is size units up
        {100, 200, 5, {0, 0}, 0, {0, 0}, {-2.5f, -5}},  // the bottom-left corner
        {100, 200, 5, {3, -1}, 0, {100, 100}, {5.5f, -1}},
        {200, 200, 5, {0, 0}, 0, {200, 100}, {5, 0}},   // wider window, same height: more to the sides
        {200, 100, 2, {1, 1}, 0, {0, 100}, {-3, 3}},
        {540, 960, 7, {10, 2}, 90, {270, 960}, {3, 2}}, // turned a quarter: screen up is world left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " size " << c.size << " rot " << c.rotation);
        engine::Display::Resize(c.width, c.height);
        ASSERT_EQ(engine::Display::width(), c.width);
        ASSERT_EQ(engine::Display::height(), c.height);
        camera->SetOrthographicSize(c.size);
        camera->transform().SetPosition(c.position);
        camera->transform().SetRotation(c.rotation);
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.width) / static_cast<float>(c.height));
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        // The second point lies outside the windows above; the mapping must not clamp.
        for (Vector2 p : {Vector2{13, 7}, Vector2{-40, 555}, Vector2{0.5f, 0.25f}})
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p)), p);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSizeMustBePositive) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), camera);
    camera->gameObject()->SetTag("Untagged");
    EXPECT_EQ(engine::Camera::main(), camera); // the first camera without a tagged one
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), other);

    engine::LogCapture log;
    other->SetOrthographicSize(0);
    other->SetOrthographicSize(-2);
    // No valid size was set on this camera, so 5 is its starting value, kept through both rejected
    // calls.
    EXPECT_FLOAT_EQ(other->orthographicSize(), 5);
    EXPECT_EQ(log.Count("orthographic size must be above zero"), 2);
}
