/*
 * Draws one motionless particle and reads pixels of the finished frame to check its shape, size,
 * colour, rotation and sorting. The fixture prepares an effect that gives out a single particle, a
 * test adjusts it, and Emit creates the particle before RenderSystem draws. Start values must
 * therefore be set before Emit, while tint and sorting can change between frames.
 */
#include "RenderTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Display;
using engine::GameObject;
using engine::Vector2;
using render_test::Near;

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

Color At(Vector2 screen) { return Display::ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
} // namespace

// One still particle of size 1 (20 pixels across) at the effect's object.
class ParticleRendererTest : public render_test::HeadlessRenderTest {
protected:
    void SetUp() override {
        HeadlessRenderTest::SetUp();
        effect = GameObject::Create("effect");
        effect->transform().SetPosition({1, 2}); // screen (70, 140)
        system = effect->AddComponent<engine::ParticleSystem>();
        system->shape.type = engine::ParticleShapeType::Point;
        system->startSpeed = 0;
        system->startLifetime = 100;
        system->rateOverTime = 0;
        // One particle at time 0. With the rate at 0 this burst is the only source, so the count
        // stays at exactly one.
        system->bursts = {{0, 1}};
        system->startColor = kGreen;
        renderer = effect->AddComponent<engine::ParticleRenderer>();
    }
    // A failed ASSERT in here returns from Emit only; the calling test still runs on.
    void Emit() {
        system->Play();
        system->Simulate(0.01f);
        ASSERT_EQ(system->particleCount(), 1);
    }

    GameObject* effect = nullptr;
    engine::ParticleSystem* system = nullptr;
    engine::ParticleRenderer* renderer = nullptr;
    // Must match the position set in SetUp: at 20 pixels per unit from the middle (50, 100), the
    // point (1, 2) lands on (50 + 20, 100 + 40).
    const Vector2 centre{70, 140};
};

TEST_F(ParticleRendererTest, ParticlesDrawAsCirclesOfTheirSizeAndColour) {
    Emit();
    engine::RenderSystem::RenderFrame();
    EXPECT_TRUE(Near(At(centre), kGreen));
    EXPECT_TRUE(Near(At(centre + Vector2{8, 0}), kGreen));
    EXPECT_TRUE(Near(At(centre + Vector2{12, 0}), kBlack));
    EXPECT_TRUE(Near(At(centre + Vector2{7, 7}), kBlack)); // round, not square

    // In local space the object's scale grows the particle; the renderer's colour tints it.
    effect->transform().SetLocalScale({2, 2});
    system->startColor = Color{1, 1, 1, 1};
    // Clearing matters because the first particle lives 100 seconds: left alive, it would make two
    // and fail the count in Emit.
    system->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    Emit();
    renderer->SetColor(kBlue);
    engine::RenderSystem::RenderFrame();
    // Scale 2 doubles the radius from 10 to 20 pixels, so 15 is now inside and 22 outside. White
    // times blue leaves blue.
    EXPECT_TRUE(Near(At(centre + Vector2{15, 0}), kBlue));
    EXPECT_TRUE(Near(At(centre + Vector2{22, 0}), kBlack));
}

TEST_F(ParticleRendererTest, SpriteParticlesTurnWithTheParticle) {
    renderer->SetSprite("split"); // red left half, blue right half
    system->startColor = Color{1, 1, 1, 1};
    system->startRotation = 180;
    Emit();
    engine::RenderSystem::RenderFrame();
    EXPECT_TRUE(Near(At(centre + Vector2{-5, 0}), kBlue, 0.05f));
    EXPECT_TRUE(Near(At(centre + Vector2{5, 0}), kRed, 0.05f));
    EXPECT_TRUE(Near(At(centre + Vector2{12, 0}), kBlack));
}

TEST_F(ParticleRendererTest, ParticlesSortWithTheRestOfTheScene) {
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    auto* cover = GameObject::Create("cover");
    cover->transform().SetPosition({1, 2});
    auto* sprite = cover->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("white");
    sprite->SetColor(kRed);
    // Reaches 20 pixels either way, so the probe at 15 lies on the cover but outside the
    // particle's radius of 10.
    sprite->SetSize({2, 2});
    Emit();

    struct Case {
        const char* layer;
        int order;
        Color expected;
    };
    const Case cases[] = {{"Front", 0, kGreen}, {"Back", 0, kRed}, {"Default", 1, kGreen}, {"Default", -1, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.order));
        renderer->SetSortingLayerName(c.layer);
        renderer->SetSortingOrder(c.order);
        engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Near(At(centre), c.expected));
        EXPECT_TRUE(Near(At(centre + Vector2{15, 0}), kRed)); // the cover around it
    }
}

TEST_F(ParticleRendererTest, ARendererWithoutAnEffectSaysSoOnce) {
    engine::LogCapture log;
    GameObject::Create("lonely")->AddComponent<engine::ParticleRenderer>();
    // Two frames, so that a message repeated per frame would be counted twice.
    engine::RenderSystem::RenderFrame();
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(log.Count("has no ParticleSystem"), 1);
}
