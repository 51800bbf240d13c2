#pragma once
// Process-wide facts and requests: build flavour, quit, frame rate and screen sleep.
#include <string>
#include <utility>

namespace engine {

class Application {
public:
    static bool isDebugBuild();
    static void SetDebugBuild(bool debug); // the command line and tests may override the build

    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ClearQuit() { s_quitRequested = false; }

    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    static bool screenNeverSleeps() { return s_neverSleep; }
    static void SetScreenNeverSleeps(bool never) { s_neverSleep = never; }

    static std::string productName() { return "Quogs"; }
    static std::string version();
    static std::string identifier() { return s_identifier; }
    // Tests stand in for another platform's report.
    static void SetIdentifier(std::string identifier) { s_identifier = std::move(identifier); }

private:
    static inline bool s_quitRequested = false;
    static inline int s_targetFrameRate = 60;
    static inline bool s_neverSleep = false;
    static inline std::string s_identifier = "com.tarvik.quogs";
};

} // namespace engine
