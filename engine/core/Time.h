#pragma once
// Frame time. Scaled time follows the time scale; unscaled and real time do not.
namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Inside a physics-step callback these answer the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();          // scaled seconds since start
    static float unscaledTime();  // unscaled seconds since start
    static double realtimeSinceStartup(); // wall seconds, independent of frames
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    static void SetTimeScale(float scale); // negative values are clamped to 0
    static long frameCount();
    static bool inFixedTimeStep();

    // Driven by the world's frame loop.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inStep);
    static void Reset();
};

} // namespace engine
