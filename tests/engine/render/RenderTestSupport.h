/*
 * Builds a headless rendering world around each test and takes it down again, so that a test can
 * draw and read pixels back. SetUp gives known values to state shared by the whole process: the
 * world, data directory, sprite cache, sorting layers and display. TearDown resets these and puts
 * the old data directory back, so a derived fixture that overrides either method must call the
 * base one.
 */
#pragma once
// A headless display with a camera at the origin: 100 x 200 pixels, orthographic size 5, so
// 20 pixels per world unit and world (0, 0) at screen (50, 100).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprites.h"

namespace render_test {

// Found from the path of this header as compiled, not from the working directory.
inline std::filesystem::path FixtureDir() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        m_previousDataDir = engine::Resources::DataDir();
        engine::Resources::SetDataDir(FixtureDir());
        // Cleared after the directory changes, so that no sprite loaded from another directory is
        // reused under the same name.
        engine::Sprites::ClearCache();
        engine::SortingLayers::Set({"Default"});
        engine::DisplayOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 200;
        ASSERT_TRUE(engine::Display::Open(o));
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Display::Close();
        engine::Sprites::ClearCache();
        engine::SortingLayers::Set({"Default"});
        engine::Resources::SetDataDir(m_previousDataDir);
    }

    engine::Camera* camera = nullptr;

private:
    std::filesystem::path m_previousDataDir;
};

// Within two steps of 8 bits per channel (blending rounds).
inline ::testing::AssertionResult Near(engine::Color actual, engine::Color expected, float tolerance = 2.5f / 255) {
    const float d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    // One channel out of tolerance, alpha included, fails the whole colour. With the default, a
    // difference of 2/255 passes and 3/255 fails.
    for (float x : d)
        if (x > tolerance || x < -tolerance)
            return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                                 << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                                 << ", " << expected.a << ")";
    return ::testing::AssertionSuccess();
}

} // namespace render_test
