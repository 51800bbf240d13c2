// One drawn frame of a crowded battle: 1,200 units alive with their bodies, eyes and
// expressions, the arena's scenery and the HUD, drawn by the software renderer offscreen
// on the game's portrait display, as `quogs --headless --screenshot` draws. Each iteration
// plays one frame (input poll, UI pass, world) untimed, then times the drawing alone.
// Counters: the slowest drawn frame, and the whole frame (play + draw) on average and at
// its slowest.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "battle/visuals/BattleVisuals.h"
#include "bench/BenchMatch.h"
#include "app/GameMain.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"

namespace {

using namespace Tarvik;
using namespace bench_match;

enum class View { Game, WholeCrowd };

// range(0): units wanted; range(1): 0 the match's own camera, 1 a camera showing the whole crowd.
void BM_DrawnCrowdedFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    const View view = state.range(1) ? View::WholeCrowd : View::Game;
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    engine::DisplayOptions offscreen;
    offscreen.headless = true;
    if (!engine::Display::Open(offscreen)) {
        state.SkipWithError("no offscreen display");
        return;
    }
    engine::Sprites::ClearCache();
    engine::Presentation::Install();
    RegisterTextIcons();
    BattleVisuals::SetEnabled(true);
    GameManager* match = StartMatch(5);
    if (!match) {
        state.SkipWithError("no match controller");
        engine::Display::Close();
        return;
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
    ResetWorld();
    engine::Presentation::Uninstall();
    engine::Display::Close();
    engine::Sprites::ClearCache();
}
BENCHMARK(BM_DrawnCrowdedFrame)
    ->ArgNames({"units", "whole_view"})
    ->Args({1200, 0})
    ->Args({1200, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
