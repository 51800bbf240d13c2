/*
 * Keeps the program's frame time in one shared State, which BeginFrame moves on once per call and
 * the getters read back. While SetInFixedStep is on, both delta getters answer the fixed step
 * instead of the frame's own delta.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
struct State {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1;
    long frame = 0;
    bool inFixed = false;
};
State g;
const auto g_start = std::chrono::steady_clock::now();
} // namespace

float Time::deltaTime() { return g.inFixed ? kFixedDeltaTime : g.delta; }
float Time::unscaledDeltaTime() { return g.inFixed ? kFixedDeltaTime : g.unscaledDelta; }
float Time::time() { return g.time; }
float Time::unscaledTime() { return g.unscaledTime; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = std::max(0.0f, scale); }
long Time::frameCount() { return g.frame; }
bool Time::inFixedTimeStep() { return g.inFixed; }

void Time::BeginFrame(float unscaledDelta) {
    ++g.frame;
    // A negative delta counts as 0, so time can't run backwards. With 0.1 passed and a scale of
    // 0.5, delta becomes 0.05.
    g.unscaledDelta = std::max(0.0f, unscaledDelta);
    g.delta = g.unscaledDelta * g.scale;
    g.time += g.delta;
    g.unscaledTime += g.unscaledDelta;
}

void Time::SetInFixedStep(bool inStep) { g.inFixed = inStep; }
void Time::Reset() { g = State{}; }

} // namespace engine
