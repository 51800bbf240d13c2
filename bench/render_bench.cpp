// One drawn frame of a crowded battle: 1,200 units alive with their bodies, eyes and
// expressions, the arena's scenery and the HUD, drawn by the software renderer offscreen
// on the game's portrait display, as `quogs --headless --screenshot` draws. Each iteration
// plays one frame (input poll, UI pass, world) untimed, then times the drawing alone.
// Counters: the slowest drawn frame, and the whole frame (play + draw) on average and at
// its slowest. BM_DrawnVersusBareSdl: the same crowd held still, drawn by the engine and, in
// alternating blocks, by bare SDL from the list of sprites the engine drew (one textured quad
// each through SDL_RenderGeometry, in one pass); ratio_min and ratio_median over the blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "battle/visuals/BattleVisuals.h"
#include "bench/BenchMatch.h"
#include "bench/SideBySide.h"
#include "app/GameMain.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/internal/RenderBackend.h"

namespace {

using namespace Tarvik;
using namespace bench_match;

enum class View { Game, WholeCrowd };

// range(0): units wanted; range(1): 0 the match's own camera, 1 a camera showing the whole crowd.
// The offscreen display and a match with the crowd settled, seen through `view`; null (and
// the benchmark skipped) when either cannot be had.
GameManager* OpenCrowd(benchmark::State& state, int wanted, View view) {
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    engine::DisplayOptions offscreen;
    offscreen.headless = true;
    if (!engine::Display::Open(offscreen)) {
        state.SkipWithError("no offscreen display");
        return nullptr;
    }
    engine::Sprites::ClearCache();
    engine::Presentation::Install();
    RegisterTextIcons();
    BattleVisuals::SetEnabled(true);
    GameManager* match = StartMatch(5);
    if (!match) {
        state.SkipWithError("no match controller");
        engine::Display::Close();
        return nullptr;
    }
    PlaceCrowd(*match, wanted, 180);
    if (view == View::WholeCrowd) {
        // The grid spans x -23.5..24.5 and the settled crowd lies on the ground: a portrait
        // view 50 units wide.
        engine::Camera* camera = engine::Camera::main();
        camera->transform().SetPosition({0.5f, 4});
        camera->SetOrthographicSize(25.0f * static_cast<float>(engine::Display::height()) /
                                    static_cast<float>(engine::Display::width()));
    }
    return match;
}

void CloseCrowd() {
    ResetWorld();
    engine::Presentation::Uninstall();
    engine::Display::Close();
    engine::Sprites::ClearCache();
}

// range(0): units wanted; range(1): 0 the match's own camera, 1 a camera showing the whole crowd.
void BM_DrawnCrowdedFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    const View view = state.range(1) ? View::WholeCrowd : View::Game;
    GameManager* match = OpenCrowd(state, wanted, view);
    if (!match) return;
    // One drawn frame first: sprites load and rasterise once, as in any run.
    engine::RenderSystem::RenderFrame();
    const int unitsBefore = AliveUnits(*match);

    double renderSlowest = 0, fullTotal = 0, fullSlowest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::Presentation::Update(kHeadlessFrame);
        const Clock::time_point played = Clock::now();
        engine::RenderSystem::RenderFrame();
        const Clock::time_point drawn = Clock::now();
        const double render = Milliseconds(drawn - played), full = Milliseconds(drawn - start);
        state.SetIterationTime(render / 1000.0);
        renderSlowest = std::max(renderSlowest, render);
        fullSlowest = std::max(fullSlowest, full);
        fullTotal += full;
    }
    state.counters["units_alive"] = (unitsBefore + AliveUnits(*match)) / 2.0;
    state.counters["renderers"] = static_cast<double>(engine::RenderSystem::DrawOrder().size());
    state.counters["render_slowest_ms"] = renderSlowest;
    state.counters["full_frame_mean_ms"] = fullTotal / static_cast<double>(state.iterations());
    state.counters["full_frame_slowest_ms"] = fullSlowest;
    CloseCrowd();
}
BENCHMARK(BM_DrawnCrowdedFrame)
    ->ArgNames({"units", "whole_view"})
    ->Args({1200, 0})
    ->Args({1200, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();


// One sprite as bare SDL draws a turned, scaled, tinted quad: two textured triangles.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const engine::SpriteDraw& d, SDL_Color color, float height) {
    const float r = d.rotation * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    const float x0 = -d.pivot.x * d.size.x, y0 = -d.pivot.y * d.size.y, x1 = x0 + d.size.x, y1 = y0 + d.size.y;
    const float u0 = d.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = d.flipY ? 0.0f : 1.0f, v1 = 1 - v0;
    const auto corner = [&](float x, float y, float u, float v) {
        return SDL_Vertex{{d.position.x + x * c - y * s, height - (d.position.y + x * s + y * c)}, color, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(x0, y0, u0, v0), corner(x1, y0, u1, v0), corner(x1, y1, u1, v1), corner(x0, y1, u0, v1)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, kIndices, 6);
}

// range(0): units wanted; range(1) as in BM_DrawnCrowdedFrame.
void BM_DrawnVersusBareSdl(benchmark::State& state) {
    using namespace engine::render_internal;
    const int wanted = static_cast<int>(state.range(0));
    const View view = state.range(1) ? View::WholeCrowd : View::Game;
    GameManager* match = OpenCrowd(state, wanted, view);
    if (!match) return;
    engine::RenderSystem::RenderFrame();
    FlushSprites();
    // The sprites of one frame, as the engine drew them.
    std::vector<SpriteRecord> sprites;
    SetSpriteLog(&sprites);
    engine::RenderSystem::RenderFrame();
    FlushSprites();
    SetSpriteLog(nullptr);
    SDL_Renderer* renderer = Renderer();
    std::map<const SDL_Surface*, SDL_Texture*> textures;
    for (const SpriteRecord& r : sprites)
        if (!textures.count(r.surface))
            textures[r.surface] = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(r.surface));
    const float h = static_cast<float>(OutputHeight());
    const auto bare = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SpriteRecord& r : sprites) {
            SDL_Texture* t = textures[r.surface];
            SDL_SetTextureBlendMode(t, r.blend);
            DrawQuad(renderer, t, r.draw, r.color, h);
        }
        SDL_RenderFlush(renderer);
    };
    const auto drawn = [] {
        engine::RenderSystem::RenderFrame();
        FlushSprites();
    };
    std::vector<double> ratios;
    double engineTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        double times[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const bool engineTurn = (turn == 0) == (ratios.size() % 2 == 0);
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < 2; ++i) engineTurn ? drawn() : bare();
            times[engineTurn ? 0 : 1] = Milliseconds(Clock::now() - start) / 2;
        }
        state.SetIterationTime(times[0] / 1000.0);
        ratios.push_back(times[0] / times[1]);
        engineTotal += times[0];
        bareTotal += times[1];
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = bench_side::Median(ratios);
    state.counters["engine_ms"] = engineTotal / n;
    state.counters["bare_ms"] = bareTotal / n;
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["renderers"] = static_cast<double>(engine::RenderSystem::DrawOrder().size());
    for (auto& [surface, texture] : textures) SDL_DestroyTexture(texture);
    CloseCrowd();
}
BENCHMARK(BM_DrawnVersusBareSdl)
    ->ArgNames({"units", "whole_view"})
    ->Args({1200, 0})
    ->Args({1200, 1})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
