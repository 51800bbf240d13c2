/*
 * Renders small scenes of circles, polygons and sprites and compares chosen pixels with the
 * colours they should have. Most tests build objects with Circle or Sprite, call RenderFrame, and
 * probe the result through At, which maps world points to pixels by way of the main camera. Where
 * a table rebuilds the scene for each case, it resets the world and must make a new camera before
 * drawing. Other checks look past the pixels, at the draw order list, log counts, sprite sizes, a
 * saved screenshot and the triangles made from a polygon.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "RenderTestSupport.h"
#include "WindowTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Display;
using engine::GameObject;
using engine::Vector2;
using render_test::Near;

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1}, kBlack{0, 0, 0, 1};

// Creation order counts: between circles of equal layer, order and depth, the one made later is
// drawn on top. The returned renderer lets a test change its sorting or state between frames.
engine::EllipseRenderer* Circle(Vector2 at, float radius, Color c, const char* layer = "Default", int order = 0) {
    auto* o = GameObject::Create("circle");
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<engine::EllipseRenderer>();
    r->SetRadius(radius);
    r->SetColor(c);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

// A size of {0, 0} leaves the sprite at the natural size of its picture. The path may be given
// with or without its extension, as both "white" and "white.svg" are used below.
engine::SpriteRenderer* Sprite(const std::string& path, Vector2 at, Vector2 size) {
    auto* o = GameObject::Create("sprite");
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(path);
    r->SetSize(size);
    return r;
}

// World point -> the pixel the camera fixture shows it at.
Color At(Vector2 world) {
    // Needs a main camera, so a test that resets the world has to create one before probing. In
    // the 100 x 200 view at 20 pixels per unit, (0, 0) reads pixel (50, 100) and (-1, 0) reads
    // (30, 100).
    const Vector2 s = engine::Camera::main()->WorldToScreenPoint(world);
    return Display::ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
}
} // namespace

class RenderTest : public render_test::HeadlessRenderTest {};

TEST_F(RenderTest, DrawOrderFollowsLayerThenOrderThenDepthThenCreation) {
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    // Order -100 on the last layer against 1000 on the first: the extreme values show that order
    // is compared only within a layer.
    auto* front = Circle({0, 0}, 1, kBlue, "Front", -100);
    auto* red = Circle({0, 0}, 1, kRed, "Default", 5);
    auto* green = Circle({0, 0}, 1, kGreen, "Default", 5);
    auto* ground = GameObject::Create("ground")->AddComponent<engine::PolygonRenderer>();
    ground->SetSortingLayerName("Back");
    ground->SetSortingOrder(1000);
    ground->SetColor(kYellow);
    ground->SetPoints({{-3, -3}, {3, -3}, {3, 0.5f}, {0, 2}, {-3, 0.5f}}); // concave top edge
    struct Step {
        const char* what;
        std::function<void()> change;
        Color centre;
    };
    // The steps build on each other and cannot be reordered: each changes the scene the previous
    // one left. Green can show in the second step only because front is disabled there, and it
    // stays disabled to the end. In the fourth, red goes back to order 5 to tie with green, and
    // green's depth of 1 puts it behind although it was made later.
    const std::vector<Step> steps = {
        {"a later layer wins over any order", [] {}, kBlue},
        {"same layer and order: the later made is on top", [&] { front->SetEnabled(false); }, kGreen},
        {"a higher order wins", [&] { red->SetSortingOrder(6); }, kRed},
        {"equal order: the nearer depth is on top", [&] { red->SetSortingOrder(5); green->transform().SetDepth(1); }, kRed},
        {"inactive objects are not drawn", [&] { red->gameObject()->SetActive(false); }, kGreen},
    };
    for (const Step& s : steps) {
        s.change();
        engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Near(At({0, 0}), s.centre)) << s.what;
        // This point is about 2.8 units from the centre, well outside the circles of radius 1, so
        // only the ground can colour it.
        EXPECT_TRUE(Near(At({-2, -2}), kYellow)) << "ground under everything: " << s.what;
        // At x = -2 the ground's top edge has risen from 0.5 to 1, so y = 1.8 lies above it.
        EXPECT_TRUE(Near(At({-2, 1.8f}), kBlack)) << "background above the ground: " << s.what;
    }
}

TEST_F(RenderTest, UnknownSortingLayerDrawsOnDefaultAndLogsOnce) {
    engine::SortingLayers::Set({"Back", "Default"});
    Circle({0, 0}, 1, kGreen, "Default", 0);
    auto* lost = Circle({0, 0}, 1, kRed, "Nowhere", 0); // made later, so on top within Default
    // Capturing starts after the layer name was set, so the one message counted below comes from
    // drawing, and the second frame must not repeat it.
    engine::LogCapture log;
    engine::RenderSystem::RenderFrame();
    engine::RenderSystem::RenderFrame();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    EXPECT_EQ(log.Count("Unknown sorting layer 'Nowhere'"), 1);
    lost->SetSortingLayerName("Back");
    engine::RenderSystem::RenderFrame();
    // On a known layer behind Default the same circle now falls under the green one, although it
    // was made later.
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(RenderTest, TintAlphaAndMaterialsColourSprites) {
    // split.svg: left half red, right half blue.
    const Color gray{54 / 255.0f, 54 / 255.0f, 54 / 255.0f, 1}; // red's luminance
    struct Case {
        const char* what;
        Color tint;
        std::function<void(engine::Material&)> material;
        Color left, right;
    };
    // Expected colours follow from mixing by strength. Half disabled red is 0.5 of red plus 0.5 of
    // grey 54, giving 0.5 + 27/255 in red and 27/255 in the others. Half colouring takes red (1,
    // 0, 0) midway to green, giving (0.5, 0.5, 0). The impurity colour halves only the red
    // channel, so the blue side stays as it was.
    const std::vector<Case> cases = {
        {"plain", {1, 1, 1, 1}, nullptr, kRed, kBlue},
        {"tint multiplies", {0.5f, 1, 1, 1}, nullptr, {0.5f, 0, 0, 1}, kBlue},
        {"alpha blends over the background", {1, 1, 1, 0.5f}, nullptr, {0.5f, 0, 0, 1}, {0, 0, 0.5f, 1}},
        {"disabled look is grey", {1, 1, 1, 1}, [](engine::Material& m) { m = engine::Material::Disabled(); }, gray,
         {19 / 255.0f, 19 / 255.0f, 19 / 255.0f, 1}},
        {"half disabled mixes picture and grey", {1, 1, 1, 1}, [](engine::Material& m) { m.SetFloat(engine::Material::kGrayscale, 0.5f); },
         {0.5f + 27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 1}, {9 / 255.0f, 9 / 255.0f, 0.5f + 9 / 255.0f, 1}},
        {"colouring moves toward its colour", {1, 1, 1, 1},
         [](engine::Material& m) {
             m.SetFloat(engine::Material::kColoringStrength, 0.5f);
             m.SetColor(engine::Material::kColoringColor, kGreen);
         },
         {0.5f, 0.5f, 0, 1}, {0, 0.5f, 0.5f, 1}},
        {"impurity multiplies after", {1, 1, 1, 1},
         [](engine::Material& m) {
             m.SetFloat(engine::Material::kImpurityStrength, 1);
             m.SetColor(engine::Material::kImpurityColor, {0.5f, 1, 1, 1});
         },
         {0.5f, 0, 0, 1}, kBlue},
        {"full colouring hides the picture but keeps its shape", {1, 1, 1, 1},
         [](engine::Material& m) {
             m.SetFloat(engine::Material::kColoringStrength, 1);
             m.SetColor(engine::Material::kColoringColor, kYellow);
         },
         kYellow, kYellow},
    };
    for (const Case& c : cases) {
        // Also removes the fixture's camera, which is why each case makes its own.
        engine::World::Reset();
        auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->SetBackgroundColor(kBlack);
        auto* s = Sprite("split", {0, 0}, {4, 4});
        s->SetColor(c.tint);
        // Cases without a callback draw with no material set, which covers the plain path as well.
        if (c.material) {
            auto m = std::make_shared<engine::Material>();
            c.material(*m);
            s->SetMaterial(m);
        }
        engine::RenderSystem::RenderFrame();
        // The 4 x 4 sprite spans -2 to 2, so x = -1 and 1 are the middles of its halves and y = 3
        // is a unit above it. The tolerance takes up rounding in the colour arithmetic.
        EXPECT_TRUE(Near(At({-1, 0}), c.left, 3.5f / 255)) << c.what;
        EXPECT_TRUE(Near(At({1, 0}), c.right, 3.5f / 255)) << c.what;
        EXPECT_TRUE(Near(At({0, 3}), kBlack)) << "nothing outside the sprite: " << c.what;
    }
}

TEST_F(RenderTest, SharedMaterialChangesShowOnEverySpriteUsingIt) {
    auto shared = std::make_shared<engine::Material>("shared");
    auto* a = Sprite("white.svg", {-1, 0}, {1, 1});
    auto* b = Sprite("white", {1, 0}, {1, 1});
    a->SetMaterial(shared);
    b->SetMaterial(shared);
    // Changed only after both sprites were given the material: they have to refer to the shared
    // object for the new values to reach them. At strength 1 the blue replaces the white entirely.
    shared->SetFloat(engine::Material::kColoringStrength, 1);
    shared->SetColor(engine::Material::kColoringColor, kBlue);
    engine::RenderSystem::RenderFrame();
    EXPECT_TRUE(Near(At({-1, 0}), kBlue));
    EXPECT_TRUE(Near(At({1, 0}), kBlue));
}

TEST_F(RenderTest, SpritesFlipTurnAndScaleWithTheirObject) {
    // topdot.svg: green top half, transparent bottom half; split.svg: red left, blue right.
    struct Case {
        const char* what;
        const char* sprite;
        bool flipX, flipY;
        float rotation;
        Vector2 scale;
        Vector2 probe;
        Color expected;
    };
    // Each sprite spans -2 to 2 before scaling. Positive rotation is counter-clockwise, so 90
    // degrees carries the top to the left. The stretch probe at y = 3 is inside only because a y
    // scale of 2 extends the sprite to 4.
    const std::vector<Case> cases = {
        {"upright", "topdot", false, false, 0, {1, 1}, {0, 1}, kGreen},
        {"upright bottom is empty", "topdot", false, false, 0, {1, 1}, {0, -1}, kBlack},
        {"flipY", "topdot", false, true, 0, {1, 1}, {0, -1}, kGreen},
        {"negative y scale mirrors too", "topdot", false, false, 0, {1, -1}, {0, -1}, kGreen},
        {"turned a quarter: top points left", "topdot", false, false, 90, {1, 1}, {-1, 0}, kGreen},
        {"flipX", "split", true, false, 0, {1, 1}, {-1, 0}, kBlue},
        {"scale stretches", "split", false, false, 0, {1, 2}, {-1, 3}, kRed},
    };
    for (const Case& c : cases) {
        engine::World::Reset();
        GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(kBlack);
        auto* s = Sprite(c.sprite, {0, 0}, {4, 4});
        s->SetFlipX(c.flipX);
        s->SetFlipY(c.flipY);
        s->transform().SetRotation(c.rotation);
        s->transform().SetLocalScale(c.scale);
        engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Near(At(c.probe), c.expected, 4.0f / 255)) << c.what;
    }
}

TEST_F(RenderTest, SpritesAcrossTheScreenEdgeDrawTheirVisiblePart) {
    // The fixture shows world x -2.5..2.5 and y -5..5; split.svg is red left, blue right.
    struct Case {
        const char* what;
        Vector2 at;
        float rotation;
        Vector2 probe;
        Color expected;
    };
    // Each probe sits in the part that is still visible. Centred on x = -2.5, the sprite spans
    // -4.5 to -0.5, and only its right, blue half shows. In the last case the half turn brings red
    // to the right, so x = 1 expects red.
    const std::vector<Case> cases = {
        {"left half off the screen", {-2.5f, 0}, 0, {-2.4f, 0}, kBlue},
        {"right half off the screen", {2.5f, 0}, 0, {2.4f, 0}, kRed},
        {"over the top edge", {0, 5}, 0, {-1, 4.5f}, kRed},
        {"turned, over the bottom edge", {0, -5}, 180, {1, -4.5f}, kRed},
    };
    for (const Case& c : cases) {
        engine::World::Reset();
        GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(kBlack);
        auto* s = Sprite("split", c.at, {4, 4});
        s->transform().SetRotation(c.rotation);
        // Drawn after the sprite under test, so any trace it left at the probe would show on top.
        Sprite("split", {40, 0}, {4, 4}); // wholly off the screen
        engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Near(At(c.probe), c.expected, 4.0f / 255)) << c.what;
    }
}

// In a window, SDL's renderer draws sprites itself; one much larger than the screen (a
// backdrop close up) takes another way there and must look the same: side, flip and turn.
TEST(WindowedSpriteTest, SpritesLargerThanTheScreenKeepTheirSidesFlipsAndTurns) {
    engine::World::Reset();
    // Kept so the end of the test can put it back; the data directory is global and this test has
    // no fixture to restore it.
    const std::filesystem::path previous = engine::Resources::DataDir();
    engine::Resources::SetDataDir(render_test::FixtureDir());
    engine::Sprites::ClearCache();
    engine::DisplayOptions o;
    o.width = 100;
    o.height = 200;
    ASSERT_TRUE(window_test::OpenWindow(o));
    ASSERT_EQ(Display::width(), 100);
    // split.svg: red left, blue right; topdot.svg: green top half, transparent bottom half.
    struct Case {
        const char* what;
        const char* sprite;
        float size; // world units; 20 pixels each
        bool flipX;
        float rotation;
        Vector2 probe;
        Color expected;
    };
    // At 20 pixels per unit, size 4 is 80 pixels and fits the 100 x 200 window, while size 40 is
    // 800 and exceeds it both ways. The small case is the reference: the huge sprite must show the
    // same side at the same probe.
    const Case cases[] = {
        {"small, left", "split", 4, false, 0, {-1, 0}, kRed},
        {"huge, left", "split", 40, false, 0, {-1, 0}, kRed},
        {"huge, right", "split", 40, false, 0, {1, 0}, kBlue},
        {"huge, flipped", "split", 40, true, 0, {-1, 0}, kBlue},
        {"huge, bottom is empty", "topdot", 40, false, 0, {0, -1}, kBlack},
        {"huge, turned a quarter: top points left", "topdot", 40, false, 90, {-1, 0}, kGreen},
        {"huge, turned a quarter: right is empty", "topdot", 40, false, 90, {1, 0}, kBlack},
    };
    for (const Case& c : cases) {
        engine::World::Reset();
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(kBlack);
        auto* sprite = Sprite(c.sprite, {0, 0}, {c.size, c.size});
        sprite->SetFlipX(c.flipX);
        sprite->transform().SetRotation(c.rotation);
        engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Near(At(c.probe), c.expected, 4.0f / 255)) << c.what;
    }
    // The scene is taken down while the window is still open, and the cache is emptied before the
    // data directory changes back, so sprites loaded from the fixture's directory are not found
    // under the old one.
    engine::World::Reset();
    window_test::CloseWindow();
    engine::Sprites::ClearCache();
    engine::Resources::SetDataDir(previous);
}

TEST_F(RenderTest, OnlyLiveActiveRenderersAreDrawn) {
    auto* shown = Circle({0, 0}, 1, kRed);
    auto* hidden = Circle({0, 0}, 1, kGreen);
    auto* destroyed = Circle({0, 0}, 1, kBlue);
    hidden->gameObject()->SetActive(false);
    // Only marks the object: it exists until the next World frame, yet DrawOrder must already
    // leave it out.
    engine::World::Get().Destroy(destroyed->gameObject());
    const auto pending = engine::RenderSystem::DrawOrder();
    EXPECT_EQ(pending, std::vector<engine::Renderer*>{shown}) << "inactive and dying objects are left out";
    engine::World::Get().Frame(0.0f); // the destruction happens
    hidden->gameObject()->SetActive(true);
    // Once active again, hidden takes its place by creation, after shown, and so ends up on top in
    // the frame below.
    EXPECT_EQ(engine::RenderSystem::DrawOrder(), (std::vector<engine::Renderer*>{shown, hidden}));
    engine::RenderSystem::RenderFrame();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(RenderTest, NaturalSizeComesFromThePixels) {
    // With no size set, DrawnSize has to fall back to the picture's own.
    auto* s = Sprite("split", {0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(s->DrawnSize().x, 0.64f);
    EXPECT_FLOAT_EQ(s->DrawnSize().y, 0.64f);
    EXPECT_EQ(engine::Sprites::PixelSize("white"), (Vector2{32, 32}));
}

TEST_F(RenderTest, MissingSpriteDrawsMagentaAndLogsOnce) {
    engine::LogCapture log;
    auto* s = Sprite("Sprites/DoesNotExist", {0, 0}, {2, 2});
    // A second sprite with the same missing path, drawn over two frames, must still produce a
    // single message.
    Sprite("Sprites/DoesNotExist", {3, 3}, {1, 1});
    engine::RenderSystem::RenderFrame();
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(log.Count("Sprite not found: 'Sprites/DoesNotExist'"), 1);
    // The 2 x 2 placeholder spans -1 to 1, so (0.5, 0.5) is inside and (0, 1.5) outside.
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), engine::Graphics::kMissingSpriteColor));
    EXPECT_TRUE(Near(At({0, 1.5f}), kBlack)); // the placeholder keeps the sprite's size
    EXPECT_FALSE(engine::Sprites::Exists("Sprites/DoesNotExist"));
    EXPECT_FLOAT_EQ(s->DrawnSize().x, 2);
}

TEST_F(RenderTest, ScreenshotIsThePngOfTheDrawnFrame) {
    Display::Resize(120, 80);
    // Half the height is 2 units, so 80 pixels cover 4 units and 120 cover 6: the view spans x -3
    // to 3 and y -2 to 2.
    camera->SetOrthographicSize(2); // 20 pixels per unit
    auto* left = GameObject::Create("left")->AddComponent<engine::PolygonRenderer>();
    left->SetColor(kRed);
    left->SetPoints({{-3, -2}, {0, -2}, {0, 0}, {-3, 0}}); // the bottom-left quarter
    Circle({1.5f, 1}, 0.5f, {0, 1, 0, 0.5f});
    engine::RenderSystem::RenderFrame();

    // Stored row by row, so pixel (x, y) is at y * 120 + x. Row 0 is the bottom one, which is why
    // (10, 10) falls in the red quarter.
    std::vector<Color> drawn;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) drawn.push_back(Display::ReadPixel(x, y));
    EXPECT_TRUE(Near(drawn[10 * 120 + 10], kRed));
    EXPECT_TRUE(Near(At({1.5f, 1}), {0, 0.5f, 0, 1})); // half-transparent green over black

    const auto file = std::filesystem::path(testing::TempDir()) / "quogs_render_screenshot.png";
    // A file left by an earlier run would make the existence check pass without a save.
    std::filesystem::remove(file);
    ASSERT_TRUE(Display::SaveScreenshot(file.string()));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine::Sprites::PixelSize(file.string()), (Vector2{120, 80}));

    // Drawn back pixel for pixel over a different background, the PNG gives the same frame.
    engine::World::Reset();
    // Blue appears nowhere in the first frame, so a pixel saved as transparent would let it
    // through and count as a mismatch.
    GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor({0, 0, 1, 1});
    engine::RenderSystem::RenderFrame();
    // Position and pivot at zero put the picture's lower-left corner on pixel (0, 0), and the size
    // equals the screen's, so nothing is scaled. A picture saved upside down would put the red
    // quarter at the top and fail. It is drawn after RenderFrame, which would otherwise clear it
    // with the background.
    engine::SpriteDraw whole;
    whole.position = {0, 0};
    whole.pivot = {0, 0};
    whole.size = {120, 80};
    engine::Graphics::DrawSprite(file.string(), whole);
    int mismatches = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (!Near(Display::ReadPixel(x, y), drawn[static_cast<size_t>(y * 120 + x)], 1.5f / 255)) ++mismatches;
    EXPECT_EQ(mismatches, 0);
    std::filesystem::remove(file);
}

TEST_F(RenderTest, NothingDrawsOrSavesWithoutADisplay) {
    Display::Close();
    Circle({0, 0}, 1, kRed);
    engine::RenderSystem::RenderFrame(); // must not crash
    // Capturing starts after the frame, so the error found below belongs to the save.
    engine::LogCapture log;
    EXPECT_FALSE(Display::SaveScreenshot((std::filesystem::path(testing::TempDir()) / "none.png").string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no display is open"));
    // With the display closed, the size falls back to the defaults instead of the last open size.
    EXPECT_EQ(Display::width(), Display::kDefaultWidth);
    EXPECT_EQ(Display::height(), Display::kDefaultHeight);
}

TEST(TriangulateTest, CoversConcaveAndDegeneratePolygons) {
    struct Case {
        std::vector<Vector2> points;
        size_t triangles;
    };
    // A simple polygon of n points splits into n - 2 triangles, so five points give 3 in either
    // winding. Too few points or points on one line give none.
    const std::vector<Case> cases = {
        {{{0, 0}, {1, 0}, {0, 1}}, 1},
        {{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, 3},       // concave, counter-clockwise
        {{{0, 2}, {1, 1}, {2, 2}, {2, 0}, {0, 0}}, 3},       // the same, clockwise
        {{{0, 0}, {1, 0}}, 0},                                // too few points
        {{{0, 0}, {1, 0}, {2, 0}}, 0},                        // no area
    };
    for (const Case& c : cases) {
        // The result is a flat list of indices into points, three for each triangle.
        const auto idx = engine::Graphics::Triangulate(c.points);
        EXPECT_EQ(idx.size(), c.triangles * 3);
        // The triangles cover exactly the polygon's area.
        float area = 0, polygon = 0;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vector2 a = c.points[static_cast<size_t>(idx[i])], b = c.points[static_cast<size_t>(idx[i + 1])],
                          d = c.points[static_cast<size_t>(idx[i + 2])];
            // The absolute value makes each triangle count whatever its winding, so overlapping or
            // spilling triangles push the sum above the polygon's area instead of cancelling out.
            area += std::abs(Vector2::Cross(b - a, d - a)) / 2;
        }
        // Sums the cross product over every edge, with j starting at the last point to include the
        // closing one. The sum is twice the signed area, negative when clockwise: the concave case
        // gives 6 or -6, and half its magnitude is 3, the 2 x 2 square less a notch of area 1.
        for (size_t i = 0, j = c.points.size() - 1; i < c.points.size(); j = i++) polygon += Vector2::Cross(c.points[j], c.points[i]);
        EXPECT_NEAR(area, std::abs(polygon) / 2, 1e-4f);
    }
}
