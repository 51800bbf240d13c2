#pragma once
// Haptic impacts. Phones vibrate; on the desktop a connected gamepad's rumble plays them, and
// without one (or without a window) they do nothing. Each impact played is counted, so tests
// see what would have been felt.
#include <array>
#include <cstddef>

namespace engine {

enum class HapticImpact { Light = 0, Medium = 1, Heavy = 2 };

class HapticsClient {
public:
    static HapticsClient& Instance();

    // Opens the game-controller support once a window is open; headless there is no gamepad.
    void Initialize();
    bool initialized() const { return m_initialized; }
    void Play(HapticImpact impact);
    // Impacts asked for, by kind (whether or not a gamepad felt them).
    int played(HapticImpact impact) const { return m_played[static_cast<size_t>(impact)]; }

    // Closes the gamepad support it opened and forgets the counts.
    void Reset();

private:
    std::array<int, 3> m_played{};
    bool m_initialized = false;
    bool m_openedControllers = false;
};

} // namespace engine
