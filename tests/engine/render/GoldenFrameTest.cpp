// One drawn frame of the game's own art compared with a stored picture: a sky, a terrain
// polygon, a crowd of tinted, turned and greyed blobs with eyes, an ellipse and outlined text.
// Set QUOGS_UPDATE_GOLDEN=1 to write the picture again after a deliberate change of the look.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using engine::Color;
using engine::Vector2;

// Both the comparison and the update run use this path, so an update overwrites the stored fixture
// itself.
const std::filesystem::path kGolden = render_test::FixtureDir() / "golden-frame.png";

class GoldenFrameTest : public render_test::HeadlessRenderTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the camera used below comes from it. The display
        // is then opened again at 270 by 480, the size the stored picture must have.
        HeadlessRenderTest::SetUp();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::DisplayOptions o;
        o.headless = true;
        o.width = 270;
        o.height = 480;
        ASSERT_TRUE(engine::Display::Open(o));
        // Shows world y from -3 to 9 and x from -3.375 to 3.375, so the 8 by 13 sky centred on the
        // camera reaches past the frame on each side.
        camera->SetOrthographicSize(6);
        camera->transform().SetPosition({0, 3});
    }

    static engine::SpriteRenderer* Sprite(const std::string& path, Vector2 at, Vector2 size, int order) {
        auto* r = engine::GameObject::Create(path)->AddComponent<engine::SpriteRenderer>();
        r->transform().SetPosition(at);
        r->SetSprite(path);
        r->SetSize(size);
        r->SetSortingOrder(order);
        return r;
    }

    static void BuildScene() {
        Sprite("Sprites/Scenery/Sky", {0, 3}, {8, 13}, 0);
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::PolygonRenderer>();
        ground->SetPoints({{-4, -3}, {4, -3}, {4, 0.5f}, {1, -0.5f}, {-1, 0.2f}, {-4, 1}});
        ground->SetColor(Color{0.48f, 0.35f, 0.21f, 1});
        ground->SetSortingOrder(1);
        auto grey = std::make_shared<engine::Material>("Grey");
        grey->SetFloat(engine::Material::kGrayscale, 1);
        // Enough blobs that the crowd is drawn in parallel bands.
        for (int i = 0; i < 48; ++i) {
            // Eight columns and six rows: x runs from -3.2 to 3.1 and y from 1.2 to 5.7.
            const Vector2 at{-3.2f + 0.9f * static_cast<float>(i % 8), 1.2f + 0.9f * static_cast<float>(i / 8)};
            const float size = 0.6f + 0.05f * static_cast<float>(i % 5);
            // Bodies take even orders and eyes the odd one just above, so each pair stays together
            // where blobs overlap. The last pair has 96 and 97, below the sun at 200.
            auto* body = Sprite("Sprites/Quog/Body", at, {size, size}, 2 + 2 * i);
            // The red and green steps repeat after 7 and 6 blobs, so 42 blobs pass before a colour
            // pair comes back.
            body->SetColor(Color{0.3f + 0.1f * static_cast<float>(i % 7), 0.9f - 0.1f * static_cast<float>(i % 6), 0.4f, 1});
            body->transform().SetRotation(static_cast<float>(i) * 17.0f);
            // Ten bodies share this one material, so plain and greyed sprites alternate within the
            // sorted crowd.
            if (i % 5 == 0) body->SetMaterial(grey);
            // The eyes are objects of their own and do not turn with the body.
            Sprite("Sprites/Quog/Eyes", at + Vector2{0, 0.08f}, {size * 0.6f, size * 0.3f}, 3 + 2 * i);
        }
        auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::EllipseRenderer>();
        sun->transform().SetPosition({2.8f, 8});
        sun->SetRadii({0.7f, 0.5f});
        sun->SetColor(Color{1, 0.9f, 0.3f, 0.8f});
        sun->SetSortingOrder(200);
        auto* text = engine::GameObject::Create("Label")->AddComponent<engine::TextRenderer>();
        text->transform().SetPosition({0, -1.8f});
        text->SetText("Quogs 42");
        text->SetFontSize(0.8f);
        text->SetBold(true);
        text->SetColor(Color{1, 1, 1, 1});
        text->SetOutline(Color{0, 0, 0, 1}, 0.06f);
        text->SetSortingOrder(201);
    }
};

TEST_F(GoldenFrameTest, ADrawnFrameMatchesTheStoredPicture) {
    BuildScene();
    engine::RenderSystem::RenderFrame();
    const engine::RgbImage frame = engine::RgbImage::FromFrame();
    ASSERT_FALSE(frame.empty());
    // The variable just has to exist; even 0 triggers the rewrite. Skipping afterwards keeps a run
    // that wrote the picture from counting as a passed comparison.
    if (std::getenv("QUOGS_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::Display::SaveScreenshot(kGolden.string()));
        GTEST_SKIP() << "wrote " << kGolden;
    }
    const engine::RgbImage golden = engine::RgbImage::FromPng(kGolden.string());
    ASSERT_FALSE(golden.empty()) << kGolden;
    // With equal sizes both pixel arrays have the same length, which the loop below relies on when
    // it indexes golden by the frame's count.
    ASSERT_EQ(golden.width, frame.width);
    ASSERT_EQ(golden.height, frame.height);
    // Rounding may move an edge by a level or two; a changed look moves many pixels far.
    long far = 0;
    double total = 0;
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // Widened to int first, so the difference can go below zero before abs.
        const int d = std::abs(static_cast<int>(frame.pixels[i]) - static_cast<int>(golden.pixels[i]));
        total += d;
        far += d > 24;
    }
    const double channels = static_cast<double>(frame.pixels.size());
    // The two limits catch different changes: the mean notices a slight shift over the whole
    // picture, the share a strong change in a small area. With 270 * 480 * 3 = 388800 channels, at
    // most 777 may be far off.
    EXPECT_LT(total / channels, 0.5) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(far) / channels, 0.002) << "share of channels off by more than 24 levels";
}

// The stored picture is not blank: the test above compares something.
TEST_F(GoldenFrameTest, TheStoredPictureShowsTheScene) {
    const engine::RgbImage golden = engine::RgbImage::FromPng(kGolden.string());
    ASSERT_FALSE(golden.empty());
    const auto at = [&](int x, int y) {
        // Three channels per pixel, row by row from the top, unlike the screen coordinates used
        // for drawing.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(golden.width) + static_cast<size_t>(x)) * 3;
        return std::array<int, 3>{golden.pixels[i], golden.pixels[i + 1], golden.pixels[i + 2]};
    };
    // Ten pixels above the bottom is about world y -2.75, inside the ground polygon and below the
    // label. Its colour 0.48, 0.35, 0.21 times 255 gives 122, 89 and 54.
    const auto ground = at(golden.width / 2, golden.height - 10);
    EXPECT_NEAR(ground[0], 122, 3);
    EXPECT_NEAR(ground[1], 89, 3);
    EXPECT_NEAR(ground[2], 54, 3);
    const auto sky = at(5, 5);
    EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";
}

} // namespace
